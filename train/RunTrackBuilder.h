// RunTrackBuilder: makes the run's scene objects from the designer data: one slope per level (a track mesh
// on the track layer with its end trigger and fall-out zone) wired into the level controller, and the train
// with its wheels, probes, animators, effects, cargo piles and looks. The HUD's fuel bar, fuel text and fire
// icon are the HUD's to wire.
#pragma once

#include "engine/core/World.h"
#include "merge/StackManager.h"
#include "train/LevelController.h"
#include "train/LevelListSO.h"
#include "train/TrainDesignSO.h"
#include "train/TrainMovement.h"
#include "train/TrainSkinChanger.h"

namespace game {

// Slopes "Slope0".. with children "EndTrigger" and "FallOut"; scenery objects by name, shared between levels.
// Fills the controller's levelSetups and exteriors; the slopes are shown by its Load.
void BuildLevels(eng::World& world, const LevelListSO& list, LevelController& controller);

// The train "Train" at the station, body tagged "Train".
TrainMovement& BuildTrain(eng::World& world, const TrainDesignSO& design, const LevelListSO& list);

// The wagons' piles under the train's body: a StackGroup per cargo entry with a Stack per anchor, listed in
// design order in a StackManager on the body.
StackManager& BuildCargo(eng::World& world, eng::Transform& train, const std::vector<CargoDesign>& cargo);

// The looks' boxes under the train's body, listed in a TrainSkinChanger on the body, which picks the shown
// look when it starts.
TrainSkinChanger& BuildLooks(eng::World& world, eng::Transform& train,
                             const std::vector<TrainLookDesign>& looks);

}  // namespace game
