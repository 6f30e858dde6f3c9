// RunTrackBuilder: makes the run's scene objects from the designer data: one slope per level (a track mesh
// on the track layer with its end trigger and fall-out zone) wired into the level controller, and the train
// with its wheels, probes, animators and effects. The HUD's fuel bar, fuel text and fire icon are the HUD's
// to wire.
#pragma once

#include "engine/core/World.h"
#include "train/LevelController.h"
#include "train/LevelListSO.h"
#include "train/TrainDesignSO.h"
#include "train/TrainMovement.h"

namespace game {

// Slopes "Slope0".. with children "EndTrigger" and "FallOut"; scenery objects by name, shared between levels.
// Fills the controller's levelSetups and exteriors; the slopes are shown by its Load.
void BuildLevels(eng::World& world, const LevelListSO& list, LevelController& controller);

// The train "Train" at the station, body tagged "Train".
TrainMovement& BuildTrain(eng::World& world, const TrainDesignSO& design, const LevelListSO& list);

}  // namespace game
