// Atmosphere: the sky behind the scene and the fog in front of it, as data for a later renderer. The first
// active one in the scene is used; without one the camera's background colour fills the window.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Atmosphere : public Component {
public:
    Color skyTop = Color::bytes(70, 130, 210, 255);
    Color skyHorizon = Color::bytes(190, 220, 240, 255);
    Color ground = Color::bytes(120, 150, 110, 255);  // below the horizon, where no scene covers it
    Color fog = Color::bytes(190, 220, 240, 255);
    float fogStart = 40;  // world units from the eye: clear before, fully fogged at fogEnd
    float fogEnd = 180;
};

}  // namespace eng
