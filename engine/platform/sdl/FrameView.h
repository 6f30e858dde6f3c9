// FrameView: what the passes of one frame share: the camera and its matrices, the target size and the clocks.
#pragma once

#include "engine/core/Math.h"

namespace eng {

class Camera;

struct FrameView {
    Camera* camera = nullptr;  // null: no main camera, the scene is not drawn
    Mat4 view, projection, viewProjection;
    Vec3 eye;      // camera position
    Vec3 forward;  // view axis
    bool orthographic = false;
    int width = 0, height = 0;  // pixels
    float deltaTime = 0;        // game time of this frame (0 while paused)
    double time = 0;            // game time
};

}  // namespace eng
