#include "widgets/FaceCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

void FaceCamera::onFixedUpdate() {
    // Far along the view axis, so every label ends up parallel to the screen whatever its place.
    if (const eng::Camera* camera = eng::Camera::main())
        transform().lookAt(camera->transform().forward() * 999.0f);
}

}  // namespace game
