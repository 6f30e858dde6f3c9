// The three currencies, stored as these numbers.
#pragma once

namespace game {

enum class ConsumableType { CleanMoney = 0, DirtyMoney = 1, Diamond = 2 };

}  // namespace game
