/*
 * Pans a camera rig and changes its field of view from touches and the pointer. onUpdate samples
 * the input into shared fields, and onLateUpdate turns them into Zoom or Pan, so it relies on
 * onUpdate having run first in the frame. Momentum lives in accelX and accelZ. One instance
 * registers itself, and a later one removes itself while the first is alive.
 */
#include "widgets/PinchAndZoomPerspective.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"

namespace game {

namespace {
constexpr float kGlideSeconds = 0.5f;
constexpr float kHeldDecay = 5;  // momentum fades this much faster while the finger is down

// Towards 0 by amount, never past it.
float decay(float value, float amount) {
    // With an amount of 2, 5 becomes 3, 1 becomes 0 and -5 becomes -3.
    if (value > 0) return std::max(0.0f, value - amount);
    return std::min(0.0f, value + amount);
}
}  // namespace

void PinchAndZoomPerspective::onCreate() {
    if (instance) {
        setEnabled(false);
        world().destroy(*this);
        return;
    }
    instance = this;
    // A view of 60 degrees gives 0.6 and one of 20 gives 0.2, so panning slows down as the view
    // narrows.
    if (cam) fovRelativeSpeed = cam->fieldOfView / 100;
}

void PinchAndZoomPerspective::onStart() {
    if (!cam) return;
    const eng::Vec3 center{eng::Screen::width() * 0.5f, eng::Screen::height() * 0.5f,
                           -10 * cam->transform().forward().z};
    // CenterAt adds this to its target so that the target, not the rig, ends up where the camera
    // looks.
    groundOffset = transform().position() - cam->screenToWorldPoint(center);
}

void PinchAndZoomPerspective::onUpdate() {
    eng::Engine& engine = world().engine();
    const eng::Input* input = engine.findSystem<eng::Input>();
    if (!input) return;
    if (input->touchCount() == 2) {
        const eng::Touch a = input->touch(0);
        const eng::Touch b = input->touch(1);
        // Taking back each finger's last movement gives the previous distance. With 200 pixels
        // before, 220 now and a zoomSpeed of 0.1, the view narrows by 2 degrees.
        oldDist = distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        currentDist = distance(a.position, b.position);
        lastScreenPos = a.position;
    } else if (isZooming && input->touchCount() == 1 && input->touch(0).phase == eng::TouchPhase::Ended) {
        isZooming = false;
    }

    if (input->pointerDown()) {
        const eng::UiSystem* ui = engine.findSystem<eng::UiSystem>();
        if (ui && ui->isPointerOverUI()) isInputOnUI = true;
        // A new press stops any glide, and starting lastScreenPos at the press keeps the first
        // step from jumping.
        accelX = accelZ = 0;
        lastScreenPos = input->pointerPosition();
        isPointerPressed = true;
    }
    if (input->pointerHeld()) currentScreenPos = input->pointerPosition();
    if (input->pointerUp()) {
        isInputOnUI = false;
        isPointerPressed = false;
    }
}

void PinchAndZoomPerspective::onLateUpdate() {
    const eng::Input* input = world().engine().findSystem<eng::Input>();
    const int touches = input ? input->touchCount() : 0;
    if (touches == 2) {
        Zoom((oldDist - currentDist) * zoomSpeed);
        isZooming = true;
    } else if (!isPointerPressed || touches > 1) {
        // A zero step lets leftover momentum carry the rig on and fade.
        Pan({0, 0});
    } else {
        // Previous minus current moves the rig against the drag, so the scene follows the finger.
        Pan(lastScreenPos - currentScreenPos);
        lastScreenPos = currentScreenPos;
    }
}

void PinchAndZoomPerspective::Zoom(float amount) {
    if (!isEnabled || isInputOnUI || !cam) return;
    cam->fieldOfView = eng::clamp(cam->fieldOfView + amount, minFOV, maxFOV);
    fovRelativeSpeed = cam->fieldOfView / 100;
}

void PinchAndZoomPerspective::Pan(eng::Vec2 step) {
    // After a pinch, panning waits for a lone touch to end, so the finger left on the screen does
    // not drag the view.
    if (!isEnabled || isZooming || isInputOnUI) return;
    if (!isPointerPressed && accelX == 0 && accelZ == 0) return;

    // With the default values a step of 19 pixels adds nothing, while one of 30 is cut to 5 at
    // once.
    if (std::abs(step.x) >= minPixelsToAccel) accelX = eng::clamp(accelX + step.x, -camMaxAccel, camMaxAccel);
    if (std::abs(step.y) >= minPixelsToAccel) accelZ = eng::clamp(accelZ + step.y, -camMaxAccel, camMaxAccel);

    const float dt = world().engine().time().deltaTime();
    const float fade = dt * disaccelSpeed * (isPointerPressed ? kHeldDecay : 1.0f);
    accelX = decay(accelX, fade);
    accelZ = decay(accelZ, fade);

    // The finger moves the rig directly; stored momentum takes over after release.
    const eng::Vec2 move = isPointerPressed ? step : eng::Vec2{accelX, accelZ};
    eng::Transform& rig = transform();
    eng::Vec3 p =
        rig.position() + (rig.forward() * move.y + rig.right() * move.x) * (dt * fovRelativeSpeed * speed);
    p.x = eng::clamp(p.x, minX, maxX);
    p.z = eng::clamp(p.z, minZ, maxZ);
    rig.setPosition(p);
}

// Takes control away from the player and does not give it back; that needs
// ToggleCameraControl(true). The rig keeps its height.
void PinchAndZoomPerspective::CenterAt(eng::Vec3 centerPos) {
    isEnabled = false;
    const eng::Vec3 p = transform().position();
    eng::tw::move(transform(), {centerPos.x + groundOffset.x, p.y, centerPos.z + groundOffset.z},
                  kGlideSeconds);
}

// Glides to the widest allowed view, not to the one the scene started with.
void PinchAndZoomPerspective::ResetCameraZoom() {
    if (cam) eng::tw::fieldOfView(*cam, maxFOV, kGlideSeconds);
}

void PinchAndZoomPerspective::ToggleCameraComponent(bool isActive) {
    if (cam) cam->setEnabled(isActive);
}

}  // namespace game
