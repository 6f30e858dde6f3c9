// What the production layer asks of the interface widgets: whether the finger is over the interface, and the
// camera's centring moves.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "widgets/CameraController.h"
#include "widgets/UIChecker.h"

namespace game::UIOverlay {

inline bool PointerOverUI() {
    const UIChecker* checker = UIChecker::Instance();
    return checker && checker->IsOverUI;
}

inline bool CameraMoving() { return CameraController::IsMoving; }

// Centres the camera on a point, aligned at the top, and allows camera control again when the move ends.
inline void CenterCamera(eng::Vec3 position, std::function<void()> onComplete = {}) {
    CameraController* camera = CameraController::Instance();
    if (!camera) {
        if (onComplete) onComplete();
        return;
    }
    camera->CenterAt(position, true, 0, [onComplete] {
        if (CameraController* c = CameraController::Instance()) c->isEnabled = true;
        if (onComplete) onComplete();
    });
}

inline void CenterCameraAndReturn(eng::Vec3 position) {
    if (CameraController* camera = CameraController::Instance()) camera->CenterAtAndReturn(position, true, 0);
}

// What the camera draws and lets the finger touch: the viewed floor's render layers.
inline void SetCullingMask(uint32_t mask) {
    if (CameraController* camera = CameraController::Instance()) camera->ChangeRenderLayer(int(mask));
}

}  // namespace game::UIOverlay
