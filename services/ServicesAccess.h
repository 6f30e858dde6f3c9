// The outside services of the running engine, or null without a Platform (a bare test engine).
#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"

namespace game {

inline const eng::Services* CurrentServices() {
    eng::Engine* engine = eng::Engine::currentOrNull();
    const eng::Platform* platform = engine ? engine->findSystem<eng::Platform>() : nullptr;
    return platform ? &platform->services() : nullptr;
}

inline const eng::Settings& CurrentSettings() {
    static const eng::Settings none;
    const eng::Services* s = CurrentServices();
    return s && s->settings ? *s->settings : none;
}

}  // namespace game
