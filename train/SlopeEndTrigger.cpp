/*
 * Lets through only the train's collider while its movement is enabled, records the result on the
 * level controller if there is one, and switches its own object off.
 */
#include "train/SlopeEndTrigger.h"

#include "engine/core/World.h"
#include "train/LevelController.h"
#include "train/TrainMovement.h"

namespace game {

void SlopeEndTrigger::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag(kTrainTag)) return;
    TrainMovement* train = world().findObjectOfType<TrainMovement>();
    if (!train || !train->enableMovemet) return;
    LevelController* level = LevelController::Instance();
    if (!killZTrigger) {
        if (level) {
            level->levelClear = true;
            level->OnLevelComplete();
        }
        object().setActive(false);
    } else {
        // Recorded before the train is stopped, so whatever the stop sets off already finds the
        // run marked as failed.
        if (level) level->levelClear = false;
        object().setActive(false);
        train->DisableMovement();
    }
}

}  // namespace game
