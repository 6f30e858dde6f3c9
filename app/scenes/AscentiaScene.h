// AscentiaScene: the game scene "Ascentia" (build index 0), made from the scene files in
// content/scenes/Ascentia (core managers and camera, the merge pool, the HUD, the data manager, the train and
// the level end screen) plus the level flow and its slopes (see AscentiaRun.h) and the
// templates the balloon and label pools copy, which are scene files of one object each in
// content/scenes/templates.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Template.h"

namespace eng {
class World;
}

namespace game {

// In creation order. The data manager's load places the pool's items in its creation hook; the train's file
// comes after it, so the train's body joins the physics world after those items, and a seeded game replays
// as it always has.
const std::vector<std::string>& ascentiaSceneFiles();

// Throws ContentError, naming the file, the object and the field, when the content cannot be used.
void buildAscentiaScene(eng::World& world, eng::Assets& assets = eng::Assets::shared());

// A template that builds the one object of a scene file and hands out its T. Throws ContentError when the
// file is broken or its object has no T.
template <class T>
eng::Template<T> templateFromFile(std::string file, eng::Assets& assets = eng::Assets::shared());

}  // namespace game
