// ResizeUIWorld: keeps a world-space label readable at every zoom: its scale follows the camera's size,
// within [minSize, maxSize].
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class ResizeUIWorld : public eng::Component {
public:
    float maxSize = 1;
    float minSize = 0.4f;
    float maxOrthoSize = 30;  // the camera size at which the label has maxSize
    float myScale = 1;

    void Resize(float orthoSize);

    void onCreate() override;
    void onDestroy() override;

    template <class V>
    void fields(V& v) {
        v("maxSize", maxSize);
        v("minSize", minSize);
        v("maxOrthoSize", maxOrthoSize);
    }

private:
    eng::Subscription sizeChanged_;
};

}  // namespace game
