// UIChecker: whether the player's finger (or the mouse) is over the interface, for the world's tap targets
// that must not react to a tap meant for a button. With no finger down it keeps its last answer, so a tap
// target reading it on release still sees where the touch was.
#pragma once

#include "core/Singleton.h"

namespace game {

class UIChecker : public Singleton<UIChecker> {
public:
    bool IsOverUI = false;

    void onUpdate() override;

    template <class V>
    void fields(V& v) {}
};

}  // namespace game
