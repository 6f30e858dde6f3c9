// What the long-game screens ask of the tutorial that the production hooks do not carry: switching its
// trigger off while a screen covers the game, and on again after. The tutorial subscribes.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/StaticState.h"

namespace game {

struct TutorialSeam {
    static inline eng::Event<bool> ToggleTutorialTrigger;

private:
    static inline const bool resetRegistered =
        eng::StaticState::registerReset([] { ToggleTutorialTrigger.clear(); });
};

}  // namespace game
