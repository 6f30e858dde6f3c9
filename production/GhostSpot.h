// GhostSpot: on a spot's preview object; its renderers are tinted as the purchase preview.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace eng {
class Renderer;
}

namespace game {

class GhostSpot : public eng::Component {
public:
    std::vector<eng::Renderer*> objects;
    template <class V>
    void fields(V& v) {
        v("objects", objects);
    }
};

}  // namespace game
