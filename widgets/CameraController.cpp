/*
 * Drives the camera's transform, size and field of view with tweens, and places it behind a moving
 * target between them. InitialPos glides to the train view and, on arrival, records the offset
 * that onLateUpdate then adds to the target's position each frame. The centring calls first end
 * that follow when no run is on, then replace the transform's tweens with a move of their own.
 * Callbacks made here hold a Ref to the controller and check it, since a tween may finish after
 * the controller has gone.
 */
#include "widgets/CameraController.h"

#include <utility>

#include "core/GameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {
constexpr float kInitialMoveSeconds = 0.7f;
constexpr float kInitialZoomSeconds = 0.3f;
constexpr float kCenterSeconds = 0.5f;
constexpr float kReturnDelay = 1.0f;
constexpr float kResetZoomSeconds = 0.5f;
}  // namespace

void CameraController::onCreate() {
    // Taken before anything moves the camera, as CenterAtOrPlacedView later returns to exactly
    // this pose.
    placedPos = transform().position();
    placedRotation = transform().localEulerAngles();
    if (!instance) {
        instance = this;
        return;
    }
    // A second controller would fight the first over the camera; it goes before its first frame.
    setEnabled(false);
    world().destroy(*this);
}

void CameraController::onUpdate() {
    if (ChangingOrthoSize.hasSubscribers() && cam) ChangingOrthoSize(cam->orthographicSize);
}

void CameraController::onLateUpdate() {
    eng::Transform* target = followTarget.get();
    // While the glide runs the follow stands back, or it would overwrite the tweened position
    // every frame.
    if (cameraShouldFollow && target && !isAnimating) transform().setPosition(target->position() + offset);
}

void CameraController::InitialPos() {
    isAnimating = true;
    eng::Ref<CameraController> self(this);
    eng::tw::move(transform(), initialPos, kInitialMoveSeconds).onComplete([self] {
        CameraController* c = self.get();
        if (!c) return;
        c->isAnimating = false;
        // Measured on arrival so the first followed frame doesn't jump: camera at x 5 and target
        // at x 2 give 3, and 2 + 3 is 5 again. Position alone is followed; the rotation stays as
        // the glide left it.
        if (eng::Transform* target = c->followTarget.get())
            c->offset = c->transform().position() - target->position();
        c->cameraShouldFollow = true;
    });
    eng::tw::localRotate(transform(), initialRotation, kInitialMoveSeconds);
    // The zoom is done after 0.3 s, while the move and turn take 0.7 s.
    Zoom(initialSize, kInitialZoomSeconds, 0);
    if (GameManager* gm = GameManager::Instance()) gm->isFocusOnPool = false;
}

eng::Vec3 CameraController::cameraForward() const {
    return cam ? cam->transform().forward() : transform().forward();
}

// Outside a run the camera goes where it is sent; following the train again is the train view's business.
// True when it was at (or on its way to) the train view.
bool CameraController::StopFollowingOutsideRun() {
    const GameManager* gm = GameManager::Instance();
    // During a run the follow is left on and the answer is false, so CenterAtOrPlacedView centres
    // as CenterAt does. A missing GameManager counts as outside a run.
    if (gm && gm->buttonPlayHit) return false;
    // Must be read before the flags are cleared below.
    const bool wasAtTrainView = cameraShouldFollow || isAnimating;
    cameraShouldFollow = false;
    // The callers kill the glide next, so its completion can't be counted on to clear this flag.
    isAnimating = false;
    return wasAtTrainView;
}

void CameraController::CenterAt(eng::Vec3 centerPos, bool centerAtTop, float delay,
                                std::function<void()> onComplete) {
    isEnabled = false;
    StopFollowingOutsideRun();
    moveToCentre(centerPos, centerAtTop, delay, transform().position().y, cameraForward(), std::move(onComplete));
}

void CameraController::CenterAtOrPlacedView(eng::Vec3 centerPos, bool centerAtTop, float delay,
                                            std::function<void()> onComplete) {
    isEnabled = false;
    // This call both stops the follow and picks the branch, so it must run once and before any new
    // move.
    if (!StopFollowingOutsideRun()) {
        moveToCentre(centerPos, centerAtTop, delay, transform().position().y, cameraForward(), std::move(onComplete));
        return;
    }
    // The train view looks side-on from low down: centred from there, the camera would look across the ground.
    eng::tw::killTweensOf(transform());
    eng::Tween move = eng::tw::move(transform(), placedPos, kCenterSeconds).delay(delay);
    if (onComplete) move.onComplete(std::move(onComplete));
    // The turn is needed here because the train view has its own rotation; plain centring changes
    // position alone.
    eng::tw::localRotate(transform(), placedRotation, kCenterSeconds).delay(delay);
}

void CameraController::moveToCentre(eng::Vec3 centerPos, bool centerAtTop, float delay, float height, eng::Vec3 f,
                                    std::function<void()> onComplete) {
    const int times = centerAtTop ? 2 : 1;
    // Steps back from the point against the view direction, in proportion to the height, and twice
    // as far with centerAtTop. With height 10, f.z 0.6 and centre z 20 the goal is z 14, or z 8 at
    // the top. The centre's own y is ignored and the camera keeps the height passed in.
    const eng::Vec3 goal{centerPos.x - times * f.x * height, height, centerPos.z - times * f.z * height};
    eng::tw::killTweensOf(transform());
    eng::Tween move = eng::tw::move(transform(), goal, kCenterSeconds).delay(delay);
    if (onComplete) move.onComplete(std::move(onComplete));
}

void CameraController::CenterAtTutorial(eng::Vec3 centerPos, bool centerAtTop, float offsetY, float delay,
                                        float duration, std::function<void()> onComplete) {
    isEnabled = false;
    StopFollowingOutsideRun();
    // The fixed train view height is used, not the current one, so the framing is the same
    // wherever the camera was. offsetY lifts the camera without changing the step back: height 10,
    // offsetY 2, f.z 0.6 and centre z 20 give y 12, z 14.
    const float h = initialPos.y;
    const eng::Vec3 f = cameraForward();
    const int times = centerAtTop ? 2 : 1;
    const eng::Vec3 goal{centerPos.x - times * f.x * h, h + offsetY, centerPos.z - times * f.z * h};
    eng::tw::killTweensOf(transform());
    eng::Tween move = eng::tw::move(transform(), goal, duration).delay(delay).realtime();
    if (onComplete) move.onComplete(std::move(onComplete));
}

void CameraController::CenterAtAndReturn(eng::Vec3 centerPos, bool centerAtTop, float delay,
                                         std::function<void()>) {
    IsCentering = true;
    const eng::Vec3 p = transform().position();
    const eng::Vec3 f = cameraForward();
    // Centring on this point with the same framing lands on p again.
    const eng::Vec3 back = p + f * p.y * (centerAtTop ? 2.0f : 1.0f);
    eng::Ref<CameraController> self(this);
    // The return is started from the first move's completion, since starting it sooner would kill
    // that move.
    CenterAt(centerPos, centerAtTop, delay, [self, back, centerAtTop] {
        if (CameraController* c = self.get())
            c->CenterAt(back, centerAtTop, kReturnDelay, [self] {
                IsCentering = false;
                // Both centring moves clear isEnabled, so control comes back only after the second
                // has ended.
                if (CameraController* c = self.get()) c->isEnabled = true;
            });
    });
}

void CameraController::copySizeToUiCam() {
    if (uiCam && cam) uiCam->orthographicSize = cam->orthographicSize;
}

void CameraController::Zoom(float zoom, float duration, float delay, std::function<void()> onComplete) {
    // Without a camera no tween starts, and onComplete is not called.
    if (!cam) return;
    eng::Ref<CameraController> self(this);
    // Copied on every step, not just at the end, so both cameras show the same size throughout.
    eng::Tween tween = eng::tw::orthoSize(*cam, zoom, duration).delay(delay).realtime().onUpdate([self] {
        if (CameraController* c = self.get()) c->copySizeToUiCam();
    });
    if (onComplete) tween.onComplete(std::move(onComplete));
}

void CameraController::ResetCameraZoom() {
    if (!cam) return;
    eng::Ref<CameraController> self(this);
    // Orthographic size has no effect on a perspective camera, so that kind is reset through its
    // field of view, again mirrored to uiCam.
    if (cam->orthographic) {
        eng::tw::orthoSize(*cam, maxSize, kResetZoomSeconds).onUpdate([self] {
            if (CameraController* c = self.get()) c->copySizeToUiCam();
        });
    } else {
        eng::tw::fieldOfView(*cam, maxFOV, kResetZoomSeconds).onUpdate([self] {
            CameraController* c = self.get();
            if (c && c->cam && c->uiCam) c->uiCam->fieldOfView = c->cam->fieldOfView;
        });
    }
}

void CameraController::ToggleCameraComponent(bool isActive) {
    if (cam) cam->setEnabled(isActive);
}

void CameraController::ChangeRenderLayer(int mask) {
    // The cast keeps the bit pattern: -1 becomes all 32 bits set, which is every layer.
    if (cam) cam->cullingMask = static_cast<uint32_t>(mask);
}

}  // namespace game
