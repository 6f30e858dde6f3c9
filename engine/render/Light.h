// Light: a light source as data for a later renderer; switching it off is its one behaviour the game uses.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Light : public Component {
public:
    enum class Type { Directional, Point, Spot };

    Type type = Type::Directional;
    Color color;
    float intensity = 1;
    float range = 10;  // point and spot lights
};

}  // namespace eng
