// What the automation's "state" shows of the long game: XP and level, missions, perks and points, the
// running boost and the pickup in flight, the offline offer and the greeting after an ascension.
#pragma once

#include "engine/platform/Json.h"

namespace app {

// Null when the scene holds none of the long-game managers.
eng::Json describeLongGame();

}  // namespace app
