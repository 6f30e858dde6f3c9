// FaceCamera: keeps a world label or sign turned the way the main camera looks.
#pragma once

#include "engine/core/Component.h"

namespace game {

class FaceCamera : public eng::Component {
public:
    void onFixedUpdate() override;

    template <class V>
    void fields(V& v) {}
};

}  // namespace game
