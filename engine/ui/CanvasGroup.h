// CanvasGroup: fades and locks a whole subtree of the interface. Effective values combine every enabled group
// on the object and its ancestors: alphas multiply, interactable and blocksRaycasts must hold for all, up to
// and including a group that ignores its parents.
#pragma once

#include "engine/core/Component.h"

namespace eng {

class SceneObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;  // false: touches pass through to whatever lies below
    bool ignoreParentGroups = false;

    // Fully shown and touchable, or gone and let through.
    void setShown(bool shown) {
        alpha = shown ? 1.0f : 0.0f;
        interactable = shown;
        blocksRaycasts = shown;
    }

    float effectiveAlpha() const { return alphaAt(object()); }
    bool effectiveInteractable() const { return interactableAt(object()); }
    bool effectiveBlocksRaycasts() const { return blocksRaycastsAt(object()); }

    // As an element on that object sees the groups.
    static float alphaAt(const SceneObject& object);
    static bool interactableAt(const SceneObject& object);
    static bool blocksRaycastsAt(const SceneObject& object);
};

}  // namespace eng
