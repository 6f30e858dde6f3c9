/*
 * Rescales its object whenever the camera controller announces a new size, from creation until
 * destruction.
 */
#include "widgets/ResizeUIWorld.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "widgets/CameraController.h"

namespace game {

void ResizeUIWorld::onCreate() {
    sizeChanged_ = CameraController::ChangingOrthoSize.subscribe([this](float size) { Resize(size); });
    myScale = maxSize;
}

void ResizeUIWorld::onDestroy() {
    sizeChanged_.reset();
}

void ResizeUIWorld::Resize(float orthoSize) {
    // With the defaults, size 15 gives 0.5, while 6 gives 0.2 and is raised to 0.4.
    const float s = eng::clamp(myScale * orthoSize / maxOrthoSize, minSize, maxSize);
    transform().setLocalScale({s, s, s});
}

}  // namespace game
