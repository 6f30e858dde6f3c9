/*
 * Turns new touches into TouchBegan calls by casting a ray from the camera through each touch
 * position. onCreate switches two engine-wide input settings off and onDestroy switches them on
 * again. Moved and ended touches are not passed on.
 */
#include "widgets/InputManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "widgets/ITouchable.h"

namespace game {

void InputManager::onCreate() {
    if (eng::Input* input = world().engine().findSystem<eng::Input>()) {
        input->setSimulatePointerWithTouches(false);
        input->setMultiTouchEnabled(false);
        // Lets onDestroy leave the input alone when no input system was found here.
        changedInput_ = true;
    }
}

// The platform's defaults come back with the scene that no longer holds us.
void InputManager::onDestroy() {
    if (!changedInput_) return;
    if (eng::Input* input = world().engine().findSystem<eng::Input>()) {
        input->setSimulatePointerWithTouches(true);
        input->setMultiTouchEnabled(true);
    }
}

void InputManager::onUpdate() {
    eng::Engine& engine = world().engine();
    const eng::Input* input = engine.findSystem<eng::Input>();
    eng::Camera* camera = mainCamera.get();
    if (!input || !camera) return;
    for (int i = 0; i < input->touchCount(); ++i) {
        const eng::Touch touch = input->touch(i);
        // Only a touch's first phase counts, so a finger held down does not call its receiver
        // again.
        if (touch.phase != eng::TouchPhase::Began) continue;
        eng::RaycastHit hit;
        // One ray gives one hit: if that collider has no receiver, nothing behind it is tried.
        if (!eng::Physics::of(engine).raycast(camera->screenPointToRay(touch.position), hit)) continue;
        eng::SceneObject& hitObject = hit.collider->object();
        if (ITouchable* receiver = hitObject.getComponentInParent<ITouchable>()) {
            receiver->TouchBegan();
            if (eng::Transform* parent = hitObject.transform().parent())
                eng::Log::info(parent->object().name());
        }
    }
}

}  // namespace game
