// PointerDispatch: the pointer-on-collider hooks. When the primary pointer goes down, a pick finds the
// collider under it and that collider's object becomes the target: its enabled components get onPointerDown,
// then onPointerDrag every later frame while the pointer is held, then onPointerUp on release, wherever the
// pointer is by then. The UI does not block it; callers that care ask the UI model themselves.
//
// The default pick casts a ray from the main camera through the pointer, against the camera's culling mask
// minus the "IgnoreRaycast" layer, skipping triggers and disabled colliders.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {

class Collider;
class Engine;
class Input;

class PointerDispatch {
public:
    using Picker = std::function<Collider*(Vec2 screenPoint)>;

    // Null restores the camera pick.
    void setPicker(Picker picker) { picker_ = std::move(picker); }
    SceneObject* target() const { return target_.get(); }

    void run(Engine& engine, const Input& input);
    static Collider* pickFromMainCamera(Engine& engine, Vec2 screenPoint);

private:
    Picker picker_;
    Ref<SceneObject> target_;
};

}  // namespace eng
