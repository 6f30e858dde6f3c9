/*
 * Keeps a hand picture on its target: a world object's screen position or an interface element's
 * position, plus an offset. The Pass methods only store the target and onUpdate does the moving,
 * so the hand follows from the next update on.
 */
#include "widgets/Finger.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void Finger::onCreate() {
    animator = object().getComponent<eng::Animator>();
    if (myRect) initialPos = myRect->anchoredPosition;
}

void Finger::onUpdate() {
    if (!myRect) return;
    if (eng::Transform* world = targetWorld.get()) {
        if (eng::Camera* camera = eng::Camera::main()) {
            const eng::Vec3 screen = camera->worldToScreenPoint(world->position());
            myRect->setWorldPosition({screen.x + offset.x, screen.y + offset.y, 0});
        }
        // A world target shows the hand again every frame, without caption and animated, so hiding
        // it for good also needs Hide to drop the target.
        SetActive(true, false, true);
    } else if (eng::RectTransform* element = targetRect.get()) {
        // The offset is in canvas units, as the designer laid it out, whatever the screen's size.
        const eng::Canvas* canvas = myRect->canvas();
        // With a scale factor of 2, a rectOffset of 10 units puts the hand 20 away from the
        // element.
        const float scale = canvas ? canvas->effectiveScaleFactor() : 1.0f;
        myRect->setWorldPosition(element->worldPosition() + rectOffset * scale);
    }
}

void Finger::SetActive(bool active, bool showTapText, bool activeAnimtion) {
    if (animator) animator->setBool(kShowAnimation, activeAnimtion);
    transform().setLocalScale(active ? eng::Vec3::one() : eng::Vec3::zero());
    if (tapText) tapText->setEnabled(showTapText);
}

void Finger::PassTransform(eng::Transform& worldTransform, eng::Vec2 _offset) {
    targetWorld = &worldTransform;
    offset = _offset;
}

// A stored world target still comes first in onUpdate, so call Hide before switching from one to
// an element.
void Finger::PassRectTransform(eng::RectTransform& rectTransform, eng::Vec3 _offset) {
    targetRect = &rectTransform;
    rectOffset = _offset;
}

void Finger::Hide() {
    if (myRect) myRect->anchoredPosition = initialPos;
    targetWorld.reset();
    targetRect.reset();
}

}  // namespace game
