#include "app/Scenes.h"

#include "engine/core/SceneManager.h"

namespace app {

void registerScenes(eng::SceneManager& scenes) {
    // The game's managers join this scene as their subsystems are built.
    scenes.registerScene("Ascentia", 0, [](eng::World&) {});
}

}  // namespace app
