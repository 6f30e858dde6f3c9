#include "engine/input/PointerDispatch.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace eng {

namespace {
template <void (Component::*Hook)()>
void send(SceneObject& o, eng::Hook mask) {
    Ref<SceneObject> alive(&o);
    for (size_t i = 0; i < o.componentCount(); ++i) {
        if (!alive) return;
        Component& c = o.component(i);
        if (c.overrides(mask) && c.isActiveAndEnabled()) (c.*Hook)();
    }
}
}  // namespace

Collider* PointerDispatch::pickFromMainCamera(Engine& engine, Vec2 screenPoint) {
    Camera* camera = Camera::main();
    Physics* physics = engine.findSystem<Physics>();
    if (!camera || !physics) return nullptr;
    Ray ray = camera->screenPointToRay(screenPoint);
    uint32_t mask = camera->cullingMask & ~Layers::bit(Layers::kIgnoreRaycast);
    RaycastHit hit;
    float range = camera->farClip - camera->nearClip;
    if (!physics->raycast(ray, hit, range, mask, QueryTriggers::Ignore)) return nullptr;
    return hit.collider;
}

void PointerDispatch::run(Engine& engine, const Input& input) {
    if (input.pointerDown()) {
        Collider* c =
            picker_ ? picker_(input.pointerPosition()) : pickFromMainCamera(engine, input.pointerPosition());
        target_ = c ? Ref<SceneObject>(&c->object()) : Ref<SceneObject>();
        if (SceneObject* o = target_.get()) send<&Component::onPointerDown>(*o, kHookPointerDown);
        // A press and its release never share a frame (Input spreads them), so nothing more this frame.
        return;
    }
    SceneObject* o = target_.get();
    if (!o) return;
    if (input.pointerHeld()) {
        send<&Component::onPointerDrag>(*o, kHookPointerDrag);
    } else {
        // Released this frame (or the pointer stopped being held some other way): the hold ends either way.
        target_.reset();
        send<&Component::onPointerUp>(*o, kHookPointerUp);
    }
}

}  // namespace eng
