#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace eng {

UiSystem* UiSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findSystem<UiSystem>() : nullptr;
}

std::vector<Graphic*> UiSystem::drawOrder() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::all())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        bool ao = a->mode == Canvas::Mode::Overlay, bo = b->mode == Canvas::Mode::Overlay;
        if (ao != bo) return bo;
        return a->sortOrder < b->sortOrder;
    });
    std::vector<Graphic*> out;
    for (Canvas* c : roots) {
        for (Graphic* g : c->object().getComponentsInChildren<Graphic>()) {
            if (g->isActiveAndEnabled() && g->raycastTarget && CanvasGroup::blocksRaycastsAt(g->object()))
                out.push_back(g);
        }
    }
    return out;
}

std::vector<Graphic*> UiSystem::raycastAll(Vec2 screen) const {
    std::vector<Graphic*> order = drawOrder();
    std::vector<Graphic*> hits;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        RectTransform* r = (*it)->rectTransform();
        if (r && r->containsScreenPoint(screen)) hits.push_back(*it);
    }
    return hits;
}

Graphic* UiSystem::raycast(Vec2 screen) const {
    std::vector<Graphic*> order = drawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        RectTransform* r = (*it)->rectTransform();
        if (r && r->containsScreenPoint(screen)) return *it;
    }
    return nullptr;
}

UiSystem::Record& UiSystem::record(int id) {
    for (Record& r : records_)
        if (r.id == id) return r;
    Record r;
    r.id = id;
    records_.push_back(r);
    return records_.back();
}

const UiSystem::Record* UiSystem::findRecord(int id) const {
    for (const Record& r : records_)
        if (r.id == id) return &r;
    return nullptr;
}

void UiSystem::press(Record& r) {
    r.pressed = true;
    r.pressPosition = r.position;
    r.button = nullptr;
    r.pager = nullptr;
    r.scroll = nullptr;
    Graphic* hit = raycast(r.position);
    if (!hit) return;
    // The nearest handler above the hit graphic takes the touch, interactable or not: a disabled button
    // still swallows it rather than passing it to a button behind.
    SceneObject& o = hit->object();
    r.button = o.getComponentInParent<Button>();
    r.pager = o.getComponentInParent<PageScroller>();
    r.scroll = o.getComponentInParent<ScrollRect>();
}

void UiSystem::release(Record& r, bool canceled) {
    if (!r.pressed) return;
    r.pressed = false;
    Vec2 delta = r.position - r.pressPosition;
    bool dragged = false;
    PageScroller* pager = r.pager.get();
    if (pager && pager->isActiveAndEnabled()) {
        dragged = delta.magnitude() > dragThreshold;
        if (!canceled) pager->swipe(delta);
    }
    ScrollRect* scroll = r.scroll.get();
    if (scroll && scroll->isActiveAndEnabled()) dragged = dragged || delta.magnitude() > dragThreshold;
    Button* pressed = r.button.get();
    r.button = nullptr;
    if (canceled || dragged || !pressed) return;
    Graphic* hit = raycast(r.position);
    Button* over = hit ? hit->object().getComponentInParent<Button>() : nullptr;
    if (over == pressed && pressed->isInteractable()) pressed->click();
}

void UiSystem::processPointer(const UiPointer& p) {
    Record& r = record(p.id);
    r.position = p.position;
    r.ended = false;
    if (p.down && !r.pressed) {
        applyLayout();
        press(r);
    }
    if (p.up) {
        r.ended = true;
        release(r, p.canceled);  // last use of r: a click handler may feed pointers and move the records
    }
}

void UiSystem::input() {
    // Fingers lifted last frame are forgotten now, so isPointerOverUI(id) answers in the frame of the release.
    std::erase_if(records_, [](const Record& r) { return r.ended && !r.pressed; });
    if (!input_) return;
    if (input_->touchCount() > 0) {
        // Touches also drive the simulated mouse pointer; dispatching both would click twice.
        for (int i = 0; i < input_->touchCount(); ++i) {
            Touch t = input_->touch(i);
            bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            processPointer({t.fingerId, t.position, t.phase == TouchPhase::Began, !ended, ended,
                            t.phase == TouchPhase::Canceled});
        }
        return;
    }
    if (input_->pointerDown() || input_->pointerHeld() || input_->pointerUp()) {
        processPointer({kMouse, input_->pointerPosition(), input_->pointerDown(), input_->pointerHeld(),
                        input_->pointerUp(), false});
    }
}

bool UiSystem::isPointerOverUI() const {
    if (input_) {
        bool active = input_->pointerDown() || input_->pointerHeld() || input_->pointerUp();
        return active && raycast(input_->pointerPosition()) != nullptr;
    }
    const Record* r = findRecord(kMouse);
    if (!r) {
        for (const Record& f : records_) {
            if (f.pressed || f.ended) {
                r = &f;
                break;
            }
        }
    }
    return r && raycast(r->position) != nullptr;
}

bool UiSystem::isPointerOverUI(int fingerId) const {
    if (input_) {
        for (int i = 0; i < input_->touchCount(); ++i) {
            Touch t = input_->touch(i);
            if (t.fingerId == fingerId) return raycast(t.position) != nullptr;
        }
        return false;
    }
    const Record* r = findRecord(fingerId);
    return r && (r->pressed || r->ended) && raycast(r->position) != nullptr;
}

void UiSystem::applyLayout() {
    for (LayoutGroup* g : LayoutGroup::all())
        if (g->isActiveAndEnabled()) g->apply();
}

}  // namespace eng
