// Library: look resources shared across the scene (the affordable and unaffordable colours and button
// backgrounds, the category icons of the item balloons, the item bounce curve). Filled from content.
#pragma once

#include <string>

#include "core/Singleton.h"
#include "engine/core/Math.h"
#include "engine/tween/Curve.h"

namespace game {

class Library : public Singleton<Library> {
public:
    eng::Color greyColor;
    eng::Color greenColor;    // an affordable upgrade
    std::string greenButton;  // sprite names
    std::string greyButton;
    std::string fire;    // fuel
    std::string coin;    // earnings
    std::string finger;  // power
    eng::Curve itemBounce;
};

}  // namespace game
