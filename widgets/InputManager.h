// InputManager: hands a finger that lands on a collider to the ITouchable on that object or above it. While
// it lives, touches no longer count as pointer presses and only one finger is reported, so a scene that
// drags items or pinches by finger must not hold one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
}

namespace game {

class InputManager : public eng::Component {
public:
    eng::Ref<eng::Camera> mainCamera;

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

    template <class V>
    void fields(V& v) {
        v("mainCamera", mainCamera);
    }

private:
    bool changedInput_ = false;
};

}  // namespace game
