// NamedEvents: game moments announced by name ("Merge", "Buy", "Tap") for content to react to. Lower folders
// raise them; bindings that designers place in scene files (a sound, an effect) subscribe by name, so no code
// has to know who listens. Handlers run in subscription order; a Subscription leaves when it dies.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/StaticState.h"

namespace eng {

class NamedEvents {
public:
    static Subscription subscribe(std::string_view name, std::function<void()> handler) {
        return slot(name).subscribe(std::move(handler));
    }
    // Nothing happens for a name nobody listens to.
    static void raise(std::string_view name) {
        for (auto& [key, event] : events())
            if (key == name) {
                event->raise();
                return;
            }
    }

private:
    using Slots = std::vector<std::pair<std::string, std::unique_ptr<Event<>>>>;
    static Slots& events() {
        static Slots slots;
        return slots;
    }
    static Event<>& slot(std::string_view name) {
        (void)resetRegistered;
        for (auto& [key, event] : events())
            if (key == name) return *event;
        events().emplace_back(std::string(name), std::make_unique<Event<>>());
        return *events().back().second;
    }
    static inline const bool resetRegistered = StaticState::registerReset([] {
        for (auto& [key, event] : events()) event->clear();
    });
};

}  // namespace eng
