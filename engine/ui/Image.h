// Image: a sprite drawn in its rectangle, optionally filled only in part (bars, clocks). The sprite is named;
// a renderer looks the name up in its atlas.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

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

inline constexpr std::array<std::string_view, 3> kImageTypeNames{"Simple", "Sliced", "Filled"};
inline constexpr std::array<std::string_view, 3> kFillMethodNames{"Horizontal", "Vertical", "Radial360"};
constexpr std::span<const std::string_view> enumNames(Image::Type) { return kImageTypeNames; }
constexpr std::span<const std::string_view> enumNames(Image::FillMethod) { return kFillMethodNames; }

}  // namespace eng
