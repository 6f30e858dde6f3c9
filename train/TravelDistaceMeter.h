// TravelDistaceMeter: the run's progress bar and the best mark on the current level, both as world z between
// the train's start and the end of the slope. The best mark lives in the preference store ("HighScore") so it
// outlasts the reload after every run and a restart of the game; clearing a level sets it back to 0.
#pragma once

#include <string_view>

#include "engine/content/Fields.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"

namespace game {

// How far a run got, in world units from the train's start along the climb (world z), for the end screen.
struct RunProgress {
    float reached = 0;
    float length = 0;  // start to the end of the slope
    float best = 0;    // best on this level, this run included
    bool newBest = false;
    // 0..1 of the slope.
    float Share() const;
};

class TravelDistaceMeter : public Singleton<TravelDistaceMeter> {
public:
    static constexpr std::string_view kHighScoreKey = "HighScore";
    static constexpr std::string_view kEndTriggerTag = "EndTrigger";
    static constexpr float kFirstSearchDelay = 0.5f;  // after the meter starts
    static constexpr float kSearchWait = 0.25f;
    static constexpr float kPopSeconds = 0.25f;

    eng::Ref<eng::Transform> trainTransform;
    eng::Ref<eng::Slider> progressBar;    // [train z at set-up, end trigger z]
    eng::Ref<eng::Slider> checkPointBar;  // best progress on this level, same range

    // Class-level: found once, kept across reloads until forgotten (a destroyed trigger reads as none).
    static inline eng::Ref<eng::Transform> endLevelTrigger;
    static inline float oldValue = 1;  // best progress held in memory

    // Forgets the end trigger and sets the bars up again.
    void ResetMeter();
    // The run is over.
    void HideProgressBar();
    // The level was cleared: the next level's best mark starts from 0.
    void ResetHighScore();
    // Where this run stands against the slope and the level's best before it; zero until the bars are set up.
    // A train that reached the end trigger counts the whole slope, wherever the bar last read it.
    RunProgress Progress(bool reachedTheEnd = false) const;

    void onStart() override;
    void onUpdate() override;

    template <class V>
    void fields(V& v) {
        v("trainTransform", trainTransform);
        v("progressBar", progressBar);
        v("checkPointBar", checkPointBar);
    }

private:
    eng::Routine SetUp();

    eng::RoutineHandle setUp_;
    bool ready_ = false;
    float bestBefore_ = 0;  // the level's best when the bars were set up, as a distance from the start
    static inline const bool resetRegistered = eng::StaticState::registerReset([] {
        endLevelTrigger.reset();
        oldValue = 1;
    });
};

}  // namespace game
