// Quit: the phone's back key (escape on a desktop) leaves the game.
#pragma once

#include "engine/core/Component.h"

namespace game {

class Quit : public eng::Component {
public:
    void onUpdate() override;
};

}  // namespace game
