// Key: the few keys the game reads. Escape doubles as the phone's back key.
#pragma once

namespace eng {

enum class Key { Escape, UpArrow, DownArrow, LeftArrow, RightArrow, Count };

}  // namespace eng
