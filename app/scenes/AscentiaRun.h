// AscentiaRun: the run's level flow and its slopes, made from the level list (content/assets/train/
// levels.json): one slope per level, each with its track mesh, end trigger and fall-out zone. The train, the
// HUD and the level end screen come from the scene files.
#pragma once

#include <vector>

#include "engine/content/Assets.h"

namespace eng {
class SceneObject;
class World;
}  // namespace eng

namespace game {

// roots: what the scene files built; the level text is found among them. Throws ContentError when it is
// missing.
void buildAscentiaRun(eng::World& world, eng::Assets& assets, const std::vector<eng::SceneObject*>& roots);

}  // namespace game
