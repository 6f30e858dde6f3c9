#include "app/Scenes.h"

#include "content/scenes/GameScene.h"
#include "engine/core/SceneManager.h"

namespace app {

void registerScenes(eng::SceneManager& scenes) { scenes.registerScene("Ascentia", 0, game::buildGameScene); }

}  // namespace app
