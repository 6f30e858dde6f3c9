// How a number is turned into on-screen text: as a duration or as a shortened amount.
#pragma once

namespace game {

enum class NumberFormat { Time = 0, Value = 1 };

}  // namespace game
