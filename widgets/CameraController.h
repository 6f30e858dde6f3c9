// CameraController: moves the main camera by program. It glides to the train view and follows the train from
// then on (outside a run only until a centring sends it elsewhere), centres on points of interest (optionally
// coming back on its own), and zooms on real time so the zoom also runs while a tutorial step has paused the
// game. Every frame it publishes the camera's size for the world labels that scale with the zoom. The first
// controller of a scene is Instance; a later one removes its own component.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"

namespace eng {
class Camera;
class Transform;
}  // namespace eng

namespace game {

class CameraController : public eng::Component {
public:
    static CameraController* Instance() { return instance.get(); }
    // Set while the player drags or pinches the camera; nothing in the game raises them yet.
    static inline bool IsMoving = false;
    static inline bool IsZooming = false;
    static inline bool IsCentering = false;             // a centre-and-return move is running
    static inline eng::Event<float> ChangingOrthoSize;  // every frame, with the main camera's size

    eng::Ref<eng::Camera> cam;
    eng::Ref<eng::Camera> uiCam;  // keeps cam's size
    float maxSize = 30;           // restored by ResetCameraZoom
    float maxFOV = 60;
    bool isEnabled = true;  // camera control allowed; a centring move clears it
    eng::Vec3 initialPos;   // the train view
    eng::Vec3 initialRotation;
    float initialSize = 14;
    // What the camera follows once it is back at the train view: the train, the object GameManager's
    // upgradable names.
    eng::Ref<eng::Transform> followTarget;
    bool cameraShouldFollow = false;
    eng::Vec3 offset;  // camera minus target, taken when the train view is reached
    bool isAnimating = false;
    // Where the scene placed the camera (the pool view), taken when the controller is created.
    eng::Vec3 placedPos;
    eng::Vec3 placedRotation;

    static bool IsBeingControlled() { return IsMoving || IsZooming; }

    void InitialPos();
    void CenterAt(eng::Vec3 centerPos, bool centerAtTop, float delay = 0,
                  std::function<void()> onComplete = {});
    // As CenterAt; but taken from the train view outside a run, the camera goes back where the scene placed it.
    void CenterAtOrPlacedView(eng::Vec3 centerPos, bool centerAtTop, float delay = 0,
                              std::function<void()> onComplete = {});
    // On real time, at the train view's height raised by offsetY.
    void CenterAtTutorial(eng::Vec3 centerPos, bool centerAtTop, float offsetY, float delay, float duration,
                          std::function<void()> onComplete = {});
    // onComplete is accepted for the callers' sake and never called.
    void CenterAtAndReturn(eng::Vec3 centerPos, bool centerAtTop, float delay = 0,
                           std::function<void()> onComplete = {});
    void Zoom(float zoom, float duration, float delay = 0, std::function<void()> onComplete = {});
    void ResetCameraZoom();
    void ToggleCameraComponent(bool isActive);
    void ToggleCameraControl(bool isActive) { isEnabled = isActive; }
    void ChangeRenderLayer(int mask);

    void onCreate() override;
    void onUpdate() override;
    void onLateUpdate() override;

    template <class V>
    void fields(V& v) {
        v("cam", cam);
        v("uiCam", uiCam);
        v("maxSize", maxSize);
        v("maxFOV", maxFOV);
        v("isEnabled", isEnabled);
        v("initialPos", initialPos);
        v("initialRotation", initialRotation);
        v("initialSize", initialSize);
        v("followTarget", followTarget);
    }

private:
    bool StopFollowingOutsideRun();
    void moveToCentre(eng::Vec3 centerPos, bool centerAtTop, float delay, float height, eng::Vec3 f,
                      std::function<void()> onComplete);
    void copySizeToUiCam();
    eng::Vec3 cameraForward() const;

    static inline eng::Ref<CameraController> instance;
    static inline const bool resetRegistered = eng::StaticState::registerReset([] {
        instance.reset();
        IsMoving = IsZooming = IsCentering = false;
        ChangingOrthoSize.clear();
    });
};

}  // namespace game

// The follow runs after every other late hook, so it has the last word on the camera's position in a frame.
template <>
inline constexpr int eng::executionOrder<game::CameraController> = 900;
