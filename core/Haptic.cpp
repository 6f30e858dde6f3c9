/*
 * Sends a pulse once every check passes, and otherwise returns quietly, so callers need not test
 * for a record, an engine or a device themselves.
 */
#include "core/Haptic.h"

#include "core/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace game {

void PlayHaptic(eng::HapticKind kind) {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->Player_Data.hapticsOn) return;
    eng::Engine* engine = eng::Engine::currentOrNull();
    if (!engine) return;
    if (const eng::Platform* platform = engine->findSystem<eng::Platform>())
        if (eng::Haptics* haptics = platform->services().haptics) haptics->pulse(kind);
}

}  // namespace game
