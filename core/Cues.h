// Cues: moments the player should hear or feel, by name: "Tap", "Merge", "Buy", "Refuse", "CountdownBeat",
// "CountdownGo", "LevelCleared" and "LevelFailed". Raised where the moment happens; the game itself never
// decides anything on them. Content reacts through the engine's named events (sound bindings), the HUD through
// OnCue; each name's count since start shows in the automation state.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/NamedEvents.h"
#include "engine/core/StaticState.h"

namespace game {

struct Cues {
    static inline eng::Event<std::string_view> OnCue;
    static inline std::map<std::string, int, std::less<>> counts;

    static void Raise(std::string_view name) {
        auto it = counts.find(name);
        if (it == counts.end()) it = counts.emplace(std::string(name), 0).first;
        ++it->second;
        OnCue.raise(name);
        eng::NamedEvents::raise(name);
    }
    static int Count(std::string_view name) {
        auto it = counts.find(name);
        return it == counts.end() ? 0 : it->second;
    }

private:
    static inline const bool resetRegistered = eng::StaticState::registerReset([] {
        OnCue.clear();
        counts.clear();
    });
};

}  // namespace game
