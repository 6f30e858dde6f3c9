// Outline: a highlight drawn around an object's renderers; the component's enabled flag is "highlighted".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Outline : public Component {
public:
    Color color{1, 1, 1, 1};
    float width = 2;  // pixels

    bool highlighted() const { return isActiveAndEnabled(); }
};

}  // namespace eng
