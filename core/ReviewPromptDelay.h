// ReviewPromptDelay: the 5 s wait between a review prompt request and the prompt. The clear screen reloads
// the scene about 1.3 s after the request, which would end a wait hosted by DataManager, so the wait lives on
// its own object that survives scene loads and acts on whichever DataManager is current when it fires.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticState.h"

namespace eng {
class World;
}

namespace game {

class ReviewPromptDelay : public eng::Component {
public:
    static constexpr float kDelaySeconds = 5;
    // The wait is over and the flag set: the review prompt of the scene then current asks the platform.
    static inline eng::Event<> OnReviewPromptDue;

    // Starts the wait unless one is already running.
    static void Begin(eng::World& world);
    static bool Pending(const eng::World& world);

private:
    eng::Routine Wait();
    static inline const bool resetRegistered =
        eng::StaticState::registerReset([] { OnReviewPromptDue.clear(); });
};

}  // namespace game
