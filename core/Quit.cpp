/*
 * Polls the escape key on every update and asks the application to quit; without an Input system
 * nothing happens.
 */
#include "core/Quit.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace game {

void Quit::onUpdate() {
    eng::Engine& engine = eng::Engine::current();
    const eng::Input* input = engine.findSystem<eng::Input>();
    if (input && input->keyDown(eng::Key::Escape)) engine.app().quit();
}

}  // namespace game
