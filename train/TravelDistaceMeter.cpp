/*
 * Shows the train's world z on a slider that runs from the start to the end trigger, and keeps the
 * best z in the preference store. SetUp finds the trigger and sets the ranges, onUpdate follows
 * the train, and Progress reads the slider back as a distance from the start. bestBefore_ holds
 * the record as it stood at SetUp.
 */
#include "train/TravelDistaceMeter.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {
eng::PreferenceStore& prefs() {
    return eng::Platform::get().prefs();
}
}  // namespace

void TravelDistaceMeter::onStart() {
    if (!progressBar) return;
    progressBar->object().setActive(false);
    invokeAfter(kFirstSearchDelay, [this] { ResetMeter(); });
}

void TravelDistaceMeter::ResetMeter() {
    endLevelTrigger.reset();
    stopRoutine(setUp_);
    setUp_ = startRoutine(SetUp());
}

eng::Routine TravelDistaceMeter::SetUp() {
    // Tests the reference again after the wait and searches anew if it has gone empty. With no
    // tagged object the routine ends and the bars are not set up.
    while (!endLevelTrigger) {
        eng::SceneObject* trigger = world().findWithTag(kEndTriggerTag);
        if (!trigger) co_return;
        endLevelTrigger = &trigger->transform();
        co_await eng::waitSeconds(kSearchWait);
    }
    const float startZ = trainTransform ? trainTransform->position().z : 0;
    const float endZ = endLevelTrigger->position().z;
    for (eng::Slider* bar : {progressBar.get(), checkPointBar.get()}) {
        if (!bar) continue;
        bar->setMinValue(startZ);
        bar->setMaxValue(endZ);
    }
    bestBefore_ = 0;
    if (prefs().hasKey(kHighScoreKey)) {
        // The stored best is a world z, not a distance: with a start at 10 and an end at 110, 60
        // becomes 50 in bestBefore_.
        const float best = prefs().getFloat(kHighScoreKey);
        if (checkPointBar) checkPointBar->setValue(best);
        oldValue = best;
        // After a clear the stored 0 may lie behind the start.
        bestBefore_ = std::clamp(best - startZ, 0.0f, std::max(0.0f, endZ - startZ));
    }
    ready_ = true;
    if (eng::Slider* bar = progressBar.get(); bar && !bar->object().activeSelf()) {
        bar->object().setActive(true);
        bar->transform().setLocalScale(eng::Vec3::zero());
        eng::tw::scale(bar->transform(), 1.0f, kPopSeconds);
    }
}

void TravelDistaceMeter::onUpdate() {
    if (!endLevelTrigger || !trainTransform || !progressBar) return;
    const float z = trainTransform->position().z;
    progressBar->setValue(z);
    // Read back from the bar: it holds the value inside the slope, so the stored best never passes the end.
    const float progress = progressBar->value();
    eng::PreferenceStore& store = prefs();
    // Must come before the write below: once the new best is stored, progress no longer exceeds it
    // and the marker would stay behind.
    if (checkPointBar && (!store.hasKey(kHighScoreKey) || progress > store.getFloat(kHighScoreKey)))
        checkPointBar->setValue(z);
    if (progress > oldValue) {
        oldValue = progress;
        // Written as it grows but never flushed here: the record's next save takes it to disk.
        store.setFloat(kHighScoreKey, progress);
    }
}

void TravelDistaceMeter::HideProgressBar() {
    if (progressBar) progressBar->object().setActive(false);
}

// Without the trigger onUpdate returns at once, so it cannot overwrite the 0 until SetUp has found
// a trigger again. bestBefore_ is kept for Progress.
void TravelDistaceMeter::ResetHighScore() {
    HideProgressBar();
    endLevelTrigger.reset();
    prefs().setFloat(kHighScoreKey, 0);
}

}  // namespace game

namespace game {

float RunProgress::Share() const {
    return length > 0 ? std::clamp(reached / length, 0.0f, 1.0f) : 0;
}

RunProgress TravelDistaceMeter::Progress(bool reachedTheEnd) const {
    RunProgress p;
    const eng::Slider* bar = progressBar.get();
    if (!ready_ || !bar) return p;
    p.length = std::max(0.0f, bar->maxValue() - bar->minValue());
    p.reached = reachedTheEnd ? p.length : std::clamp(bar->value() - bar->minValue(), 0.0f, p.length);
    // Compared with bestBefore_, because onUpdate may already have raised the stored best during
    // the run. Reaching 60 after 50 is a new best, 50 again is not.
    p.newBest = p.reached > bestBefore_;
    p.best = std::max(p.reached, bestBefore_);
    return p;
}

}  // namespace game
