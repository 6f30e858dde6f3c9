// RunTrackBuilder: makes the run's slopes from the level list: one per level, a track mesh on the track
// layer with its end trigger and fall-out zone, wired into the level controller. The train is a scene file
// (content/scenes/Ascentia/train.json).
#pragma once

#include "engine/core/World.h"
#include "train/LevelController.h"
#include "train/LevelListSO.h"

namespace game {

// Slopes "Slope0".. with children "EndTrigger" and "FallOut"; scenery objects by name, shared between levels.
// Fills the controller's levelSetups and exteriors; the slopes are shown by its Load.
void BuildLevels(eng::World& world, const LevelListSO& list, LevelController& controller);

}  // namespace game
