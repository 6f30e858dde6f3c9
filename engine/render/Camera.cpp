#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"

namespace eng {

namespace {
std::vector<Camera*>& registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// A point exactly on the camera plane has no perspective projection; nudge it instead of dividing by zero.
float safeDepth(float z) {
    constexpr float kTiny = 1e-6f;
    if (std::fabs(z) >= kTiny) return z;
    return z < 0 ? -kTiny : kTiny;
}
}  // namespace

Camera::Camera() {
    registry().push_back(this);
}

Camera::~Camera() {
    std::erase(registry(), this);
}

const std::vector<Camera*>& Camera::all() {
    return registry();
}

Camera* Camera::main() {
    for (Camera* c : registry()) {
        if (c->isActiveAndEnabled() && c->object().compareTag(kMainCameraTag)) return c;
    }
    return nullptr;
}

float Camera::aspect() const {
    return Screen::aspect();
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Transform& t = transform();
    Vec3 local = t.rotation().inverse() * (world - t.position());
    float halfH, halfW;
    if (orthographic) {
        halfH = orthographicSize;
        halfW = halfH * aspect();
    } else {
        float z = safeDepth(local.z);
        halfH = std::tan(fieldOfView * 0.5f * kDeg2Rad) * z;
        halfW = halfH * aspect();
    }
    return {local.x / (2 * halfW) + 0.5f, local.y / (2 * halfH) + 0.5f, local.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDeg2Rad) * v.z;
    float halfW = halfH * aspect();
    Vec3 local{(v.x - 0.5f) * 2 * halfW, (v.y - 0.5f) * 2 * halfH, v.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vec3 Camera::screenToViewportPoint(Vec3 s) const {
    return {s.x / float(Screen::width()), s.y / float(Screen::height()), s.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 v) const {
    return {v.x * float(Screen::width()), v.y * float(Screen::height()), v.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
    return viewportToWorldPoint(screenToViewportPoint(s));
}

Ray Camera::viewportPointToRay(Vec2 v) const {
    Vec3 origin = viewportToWorldPoint(Vec3{v.x, v.y, nearClip});
    Vec3 dir = orthographic ? transform().forward() : (origin - transform().position()).normalized();
    return {origin, dir};
}

Ray Camera::screenPointToRay(Vec2 s) const {
    Vec3 v = screenToViewportPoint(Vec3{s.x, s.y, 0});
    return viewportPointToRay(v.xy());
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    return Mat4::trs(t.position(), t.rotation(), Vec3::one()).inverse();
}

Mat4 Camera::projectionMatrix() const {
    if (!orthographic) return Mat4::perspective(fieldOfView, aspect(), nearClip, farClip);
    float halfH = orthographicSize, halfW = halfH * aspect();
    return Mat4::ortho(-halfW, halfW, -halfH, halfH, nearClip, farClip);
}

}  // namespace eng
