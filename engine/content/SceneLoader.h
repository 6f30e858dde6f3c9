// SceneLoader: builds scene objects from scene files. A scene file is
//
//   {"type": "Scene", "name": "pool", "objects": [
//     {"id": "Pool", "tag": "Untagged", "layer": "Default", "active": true,
//      "pos": [0, 0, 0], "rot": [0, 0, 0], "scale": [1, 1, 1],          local pose, euler degrees
//      "components": [{"type": "ItemsManager", "fields": {"div": 25, "poolWall": "@Pool.Walls"}}],
//      "children": [{"id": "Walls", ...}]}]}
//
// Objects are made in file order; a component's fields may name any object or component of any file of the
// same build ("@Pool.Walls", "@Pool:ItemsManager"), and any asset. Every object is made first, then every
// component reads its fields, then the objects come alive, so hooks see finished objects and run in their
// classes' execution order. A build with any problem makes nothing and throws one ContentError listing them.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/ContentTypes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace eng {

class SceneLoader {
public:
    explicit SceneLoader(Assets& assets) : assets_(assets) {}

    // files: paths under the content root ("scenes/Ascentia/merge.json"). Returns the roots, in file order.
    std::vector<eng::SceneObject*> build(eng::World& world, const std::vector<std::string>& files);

private:
    Assets& assets_;
};

// A scene builder for the scene manager that builds these files; the assets are those of the shipped content
// unless told otherwise, and outlive every build.
eng::SceneBuilder sceneFromFiles(std::vector<std::string> files, Assets& assets = Assets::shared());

}  // namespace eng
