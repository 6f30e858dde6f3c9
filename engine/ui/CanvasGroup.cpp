/*
 * Walks from an object up through its ancestors and folds the enabled groups it meets into one
 * alpha or one yes/no answer; with no group the start value stands, 1 or true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace eng {

namespace {
template <class F>
void eachGroup(const SceneObject& object, F&& f) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        const SceneObject& o = t->object();
        for (size_t i = 0; i < o.componentCount(); ++i) {
            auto* g = dynamic_cast<const CanvasGroup*>(&o.component(i));
            if (!g || !g->enabled()) continue;
            f(*g);
            // The walk stops only after the whole object is scanned, so groups beside an ignoring
            // one on the same object still count.
            stop |= g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::alphaAt(const SceneObject& object) {
    float a = 1;
    eachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::interactableAt(const SceneObject& object) {
    bool on = true;
    eachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::blocksRaycastsAt(const SceneObject& object) {
    bool on = true;
    eachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace eng
