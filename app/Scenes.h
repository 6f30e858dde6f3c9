// The scenes of the game, registered by name and build index, and what the automation's "state" shows of
// them.
#pragma once

#include "engine/platform/Json.h"

namespace eng {
class SceneManager;
}

namespace app {

// Build index 0 is the game scene, "Ascentia".
void registerScenes(eng::SceneManager& scenes);

// Adds the game's state to an answer: the three currencies; the run flags (buttonPlayHit, trainMoving, gains,
// focusOnPool); the level index and levelClear; the train's runOn, travelDistance, fuel, maxFuel and
// position; levelEndScreen ("clear", "failed" or null); the pool's items (category, type, level, value,
// position) and every item type's unlock state, buy count and next price. Parts whose managers the scene
// lacks are left out.
void describeGame(eng::Json& answer);

}  // namespace app
