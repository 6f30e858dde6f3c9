// The scenes of the game, registered by name and build index.
#pragma once

namespace eng {
class SceneManager;
}

namespace app {

// Build index 0 is the game scene, "Ascentia".
void registerScenes(eng::SceneManager& scenes);

}  // namespace app
