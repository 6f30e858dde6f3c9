// PinchAndZoomPerspective: the player's own camera control for a perspective camera. One finger pans the rig
// (with momentum after a quick flick), two fingers pinch the field of view. The rig stays inside a rectangle
// and the view inside a range; a press that starts on the interface moves nothing until it is released.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"

namespace eng {
class Camera;
}

namespace game {

class PinchAndZoomPerspective : public eng::Component {
public:
    static PinchAndZoomPerspective* Instance() { return instance.get(); }

    eng::Ref<eng::Camera> cam;  // the component sits on its rig
    float speed = 1;
    float disaccelSpeed = 1;  // momentum lost per second
    float camMaxAccel = 5;
    float minPixelsToAccel = 20;  // a drag step at least this long adds momentum
    float zoomSpeed = 0.1f;       // degrees per pixel of pinch
    float minX = -50, maxX = 50, minZ = -50, maxZ = 50;
    float minFOV = 20, maxFOV = 60;

    eng::Vec2 lastScreenPos;
    eng::Vec2 currentScreenPos;
    eng::Vec3 groundOffset;  // rig minus the ground point at the screen centre
    float fovRelativeSpeed = 0.6f;
    float oldDist = 0, currentDist = 0;
    float accelX = 0, accelZ = 0;
    bool isEnabled = true;
    bool isZooming = false;
    bool isInputOnUI = false;
    bool isPointerPressed = false;

    void ToggleCameraControl(bool isActive) { isEnabled = isActive; }
    void ToggleCameraComponent(bool isActive);
    void CenterAt(eng::Vec3 centerPos);
    void ResetCameraZoom();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

    template <class V>
    void fields(V& v) {
        v("cam", cam);
        v("speed", speed);
        v("disaccelSpeed", disaccelSpeed);
        v("camMaxAccel", camMaxAccel);
        v("minPixelsToAccel", minPixelsToAccel);
        v("zoomSpeed", zoomSpeed);
        v("minX", minX);
        v("maxX", maxX);
        v("minZ", minZ);
        v("maxZ", maxZ);
        v("minFOV", minFOV);
        v("maxFOV", maxFOV);
        v("isEnabled", isEnabled);
    }

private:
    void Zoom(float amount);
    void Pan(eng::Vec2 step);

    static inline eng::Ref<PinchAndZoomPerspective> instance;
    static inline const bool resetRegistered = eng::StaticState::registerReset([] { instance.reset(); });
};

}  // namespace game
