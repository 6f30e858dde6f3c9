// Camera: how the scene is seen. Screen points are in pixels (origin bottom-left, y up; see Screen), viewport
// points in 0..1; the z of a screen or viewport point is the depth along the camera's view axis. The camera's
// own scale is ignored, so a scaled parent cannot skew the picture.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace eng {

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    bool orthographic = true;
    float orthographicSize = 5;  // half the view height in world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    uint32_t cullingMask = Layers::kEverything;
    int depth = 0;  // draw order among cameras, lower first
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    Camera();
    ~Camera() override;

    float aspect() const;  // the screen's
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewportXYDepth) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screenXYDepth) const;
    Vec3 screenToWorldPoint(float x, float y, float depth) const {
        return screenToWorldPoint(Vec3{x, y, depth});
    }
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;
    // Starts on the near plane; orthographic rays run along the view axis.
    Ray screenPointToRay(Vec2 screen) const;
    Ray viewportPointToRay(Vec2 viewport) const;

    // For a renderer: world to view (looking along +z) and view to clip.
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    // The first active, enabled camera whose object is tagged "MainCamera", in creation order; null if none.
    static Camera* main();
    // Every live camera, in creation order.
    static const std::vector<Camera*>& all();
};

}  // namespace eng
