/*
 * Decides which graphic a screen point hits and turns pointer movement into clicks and page
 * swipes. input() reads touches or the mouse and feeds processPointer, which keeps one record per
 * pointer id: press() stores the handlers above the hit graphic, and release() chooses between
 * swipe, click and refusal. Hit tests go through drawOrder, so the press, the release and
 * isPointerOverUI agree on what can be touched. Each press applies the layouts first, so the test
 * sees current positions. Handlers run from within release() and may change the record list, so
 * references into it must not be used afterwards.
 */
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
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace eng {

UiSystem* UiSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findSystem<UiSystem>() : nullptr;
}

// Lists only what can take a touch, back to front, so hit tests walk it from the end. Nested
// canvases are not sorted separately: their graphics come with the root canvas.
std::vector<Graphic*> UiSystem::drawOrder() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::all())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        bool ao = a->mode == Canvas::Mode::Overlay, bo = b->mode == Canvas::Mode::Overlay;
        // World canvases sort before overlays whatever their sortOrder, so overlays are hit first.
        // The sort is stable: equal orders keep the order of Canvas::all().
        if (ao != bo) return bo;
        return a->sortOrder < b->sortOrder;
    });
    std::vector<Graphic*> out;
    for (Canvas* c : roots) {
        for (Graphic* g : c->object().getComponentsInChildren<Graphic>()) {
            if (g->isActiveAndEnabled() && g->raycastTarget && CanvasGroup::blocksRaycastsAt(g->object()) &&
                !RectMask::clips(*g))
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

// A new record may move the others, so the reference holds only until the next one is added or
// erased.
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
    // The handlers were cleared above, so a press on empty space does nothing on release.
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
    // Copied out first: page-change and click handlers may feed pointers themselves and move the records.
    r.pressed = false;
    Vec2 position = r.position;
    Vec2 delta = r.position - r.pressPosition;
    Button* pressed = r.button.get();
    PageScroller* pager = r.pager.get();
    ScrollRect* scroll = r.scroll.get();
    r.button = nullptr;

    // Movement cancels a click only under an enabled pager or scroll list. A long slide across a
    // plain button still clicks if it ends on that button.
    bool moved = delta.magnitude() > dragThreshold;
    bool dragged =
        (pager && pager->isActiveAndEnabled() && moved) || (scroll && scroll->isActiveAndEnabled() && moved);
    // Swiping comes before the click test and is given the whole movement; the pager applies its
    // own threshold.
    if (pager && pager->isActiveAndEnabled() && !canceled) pager->swipe(delta);
    if (canceled || dragged || !pressed) return;
    Graphic* hit = raycast(position);
    Button* over = hit ? hit->object().getComponentInParent<Button>() : nullptr;
    // A finger that slid off the pressed button, onto another or onto nothing, clicks neither.
    if (over != pressed) return;
    if (pressed->isInteractable())
        pressed->click();
    else if (pressed->isActiveAndEnabled())
        pressed->onRefused.raise();
}

void UiSystem::processPointer(const UiPointer& p) {
    Record& r = record(p.id);
    r.position = p.position;
    r.ended = false;
    // A repeated down for a pointer already pressed keeps the first press position and handlers.
    if (p.down && !r.pressed) {
        applyLayout();
        press(r);
    }
    if (p.up) {
        r.ended = true;
        release(r, p.canceled);  // last use of r: a click handler may feed pointers and move the records
    }
}

const Input* UiSystem::inputSource() const {
    if (input_) return input_;
    // Looked up again until one is found, then kept; a source set in input_ goes first.
    if (!found_ && engine_) found_ = engine_->findSystem<Input>();
    return found_;
}

void UiSystem::input() {
    // Fingers lifted last frame are forgotten now, so isPointerOverUI(id) answers in the frame of the
    // release.
    std::erase_if(records_, [](const Record& r) { return r.ended && !r.pressed; });
    const Input* in = inputSource();
    // With no source, pointers given directly to processPointer still work.
    if (!in) return;
    if (in->touchCount() > 0) {
        // Touches also drive the simulated mouse pointer; dispatching both would click twice.
        for (int i = 0; i < in->touchCount(); ++i) {
            Touch t = in->touch(i);
            bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            processPointer({t.fingerId, t.position, t.phase == TouchPhase::Began, !ended, ended,
                            t.phase == TouchPhase::Canceled});
        }
        return;
    }
    if (in->pointerDown() || in->pointerHeld() || in->pointerUp())
        processPointer(
            {kMouse, in->pointerPosition(), in->pointerDown(), in->pointerHeld(), in->pointerUp(), false});
}

bool UiSystem::isPointerOverUI() const {
    if (const Input* in = inputSource()) {
        bool active = in->pointerDown() || in->pointerHeld() || in->pointerUp();
        return active && raycast(in->pointerPosition()) != nullptr;
    }
    const Record* r = findRecord(kMouse);
    if (!r) {
        // Without a mouse record, the first pointer pressed or just released stands in for it.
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
    if (const Input* in = inputSource()) {
        for (int i = 0; i < in->touchCount(); ++i) {
            Touch t = in->touch(i);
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
