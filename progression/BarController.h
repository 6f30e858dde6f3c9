// BarController: the level bar of an upgrade entry. It shows progress inside the current group of five
// levels, so a level that is a multiple of five reads as an empty bar; the top level lights every slice.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class BarController : public eng::Component {
public:
    static constexpr int kGroup = 5;
    std::vector<eng::Ref<eng::Image>> slices;
    eng::Color lightColor{1, 0.85f, 0.2f, 1};
    eng::Color darktColor{0.25f, 0.25f, 0.3f, 1};

    void LightBarSlices(float level, bool isMaxLevel);
    void SetBarLevel(int) {}
    // Slices lit for that level: what LightBarSlices shows.
    static int LitSlices(float level, bool isMaxLevel, int sliceCount);

    template <class V>
    void fields(V& v) {
        v("slices", slices);
        v("lightColor", lightColor);
        v("darktColor", darktColor);
    }
};

}  // namespace game
