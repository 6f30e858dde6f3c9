// Image: a sprite drawn in its rectangle, optionally filled only in part (bars, clocks). The sprite is named;
// a renderer looks the name up in its atlas.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount) { fillAmount_ = clamp01(amount); }

private:
    float fillAmount_ = 1;
};

}  // namespace eng
