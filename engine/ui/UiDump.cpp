// UiSystem::dumpUi: the interface tree as JSON for the automation interface and for debugging.
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/platform/Json.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

Json element(const SceneObject& o) {
    Json e;
    e["name"] = o.name();
    e["active"] = o.activeInHierarchy();
    // Searched upward too, so a plain object reports the rectangle of the element above it. When
    // the corners cannot be had on screen the numbers are all zero.
    if (const RectTransform* r = o.getComponentInParent<RectTransform>(true)) {
        Rect s = r->screenRect();
        e["rect"] = Json::array({jsonFloat(s.x), jsonFloat(s.y), jsonFloat(s.width), jsonFloat(s.height)});
    }
    // What is seen is the product: a group alpha of 0.5 and a colour alpha of 0.8 give 0.4.
    float alpha = CanvasGroup::alphaAt(o);
    if (const Graphic* g = o.getComponent<Graphic>()) alpha *= g->color.a;
    e["alpha"] = jsonFloat(alpha);
    bool interactable = CanvasGroup::interactableAt(o);
    // A button's own flag can only take away: under a group that is not interactable the result
    // stays false.
    if (const Button* b = o.getComponent<Button>()) interactable = interactable && b->interactable;
    e["interactable"] = interactable;
    if (const Text* t = o.getComponent<Text>()) e["text"] = t->text;
    Json children = Json::array();
    // Recursion keeps sibling order and filters nothing, so inactive children appear with active
    // false.
    for (const Transform* c : o.transform().children()) children.push_back(element(c->object()));
    e["children"] = std::move(children);
    return e;
}

}  // namespace

std::string UiSystem::dumpUi() const {
    Json out;
    out["screen"] = Json::array({Screen::width(), Screen::height()});
    Json canvases = Json::array();
    for (Canvas* c : Canvas::all()) {
        // A nested canvas is already listed inside its root's tree; taking it here would show it
        // twice.
        if (!c->isRootCanvas()) continue;
        Json j;
        j["name"] = c->object().name();
        j["mode"] = c->mode == Canvas::Mode::Overlay ? "overlay" : "world";
        j["sortOrder"] = c->sortOrder;
        j["active"] = c->isActiveAndEnabled();
        j["root"] = element(c->object());
        canvases.push_back(std::move(j));
    }
    out["canvases"] = std::move(canvases);
    return dumpCompact(out);
}

}  // namespace eng
