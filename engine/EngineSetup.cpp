/*
 * Registers the standard systems one by one; the order of these calls matters, so a new system
 * must be placed where its phase belongs.
 */
#include "engine/EngineSetup.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void installStandardSystems(Engine& engine, std::unique_ptr<InputSource> input) {
    // Ownership of the source moves on here; input is empty afterwards.
    engine.addSystem<Input>(std::move(input));
    engine.addSystem<Physics>();
    engine.addSystem<UiSystem>();
    Tweens::of(engine);  // registers it unless a tween already did
    engine.addSystem<AudioSystem>();
}

}  // namespace eng
