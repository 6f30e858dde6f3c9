// AscentiaRun: the run half of the game scene, built from the train and level designs: the slopes and the
// train, the level flow, the HUD's run widgets (money, Play, switch, countdown, fuel, level, distance), the
// camera's train view and the level end screen with its two panels. Buttons get their actions here.
#pragma once

#include <vector>

#include "engine/content/Assets.h"

namespace eng {
class SceneObject;
class World;
}  // namespace eng

namespace game {

// roots: what the scene files built; the HUD canvas "HUD", the pool's buy panel, the managers and the
// camera are found among them. Throws ContentError when one is missing.
void buildAscentiaRun(eng::World& world, eng::Assets& assets, const std::vector<eng::SceneObject*>& roots);

}  // namespace game
