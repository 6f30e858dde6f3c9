/*
 * Plays a looping drag gesture between two Coal items on the screen. MergeAnimation starts the
 * routine Demonstrate, which waits, fixes two screen points and then launches a Cycle whenever the
 * previous one has set finish. The flag merging is the shared stop signal: Hide clears it, and the
 * routine sees that at its next check and ends itself.
 */
#include "merge/MergeFinger.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "merge/Item.h"
#include "merge/ItemsManager.h"

namespace game {

void MergeFinger::onCreate() {
    if (myRect) initialPos = myRect->anchoredPosition;
}

// A fade begun by a cycle can still be running after Hide, so the alpha is forced back to 0 on
// each update while no lesson runs.
void MergeFinger::onUpdate() {
    if (!merging && canvasGroup) canvasGroup->alpha = 0;
}

// Hides by scale rather than by deactivating, so the object itself stays active.
void MergeFinger::SetActive(bool active) {
    transform().setLocalScale(active ? eng::Vec3::one() : eng::Vec3::zero());
}

void MergeFinger::MergeAnimation(bool /*specialMerge*/) {
    merging = true;
    cycles = 0;
    SetActive(true);
    // An earlier routine must end first, or two loops would share finish and each start cycles.
    stopRoutine(running_);
    running_ = startRoutine(Demonstrate());
}

void MergeFinger::Hide() {
    merging = false;
    if (myRect) myRect->anchoredPosition = initialPos;
    targetWorld.reset();
    targetRect.reset();
}

namespace {
// The screen points of the first two Coal lying in the pool, in list order.
std::vector<eng::Vec3> coalOnScreen() {
    std::vector<eng::Vec3> out;
    const ItemsManager* items = ItemsManager::Instance();
    const eng::Camera* camera = eng::Camera::main();
    if (!items || !camera) return out;
    for (const eng::Ref<Item>& ref : items->itemsInScene) {
        const Item* item = ref.get();
        if (!item || item->itemType != ItemType::Coal) continue;
        const eng::Vec3 p = camera->worldToScreenPoint(item->transform().position());
        out.push_back({p.x, p.y, 0});
        if (out.size() == 2) break;
    }
    return out;
}
}  // namespace

eng::Routine MergeFinger::Demonstrate() {
    co_await eng::waitSeconds(kStartDelay);
    // With fewer than two Coal there is nothing to show yet: the hand waits, unseen, for the second.
    std::vector<eng::Vec3> ends = coalOnScreen();
    // Rereading merging each frame lets Hide end this wait even if a second Coal never appears.
    while (merging && ends.size() < 2) {
        co_await eng::nextFrame();
        ends = coalOnScreen();
    }
    if (!merging) {
        Hide();
        co_return;
    }
    // Both ends are read once, so later cycles repeat the same path even if the items have rolled
    // on.
    const eng::Vec3 a = ends[0], b = ends[1];
    if (myRect) myRect->setWorldPosition(a);
    while (true) {
        co_await eng::endOfFrame();
        if (!merging) {
            Hide();
            if (canvasGroup) canvasGroup->alpha = 0;
            co_return;
        }
        if (finish) Cycle(a, b);
    }
}

// Fade in at A, press, drag to B, release, fade out: 2.4 s, then the next cycle may start.
void MergeFinger::Cycle(eng::Vec3 a, eng::Vec3 b) {
    // Cleared before the tweens start, or the loop would launch another cycle a frame later.
    finish = false;
    ++cycles;
    eng::CanvasGroup* group = canvasGroup.get();
    eng::RectTransform* rect = myRect.get();
    if (!group || !rect) return;
    // The callbacks run later and look the component up again through this reference; if it is
    // gone, the chain stops.
    const eng::Ref<MergeFinger> self(this);
    rect->setWorldPosition(a);
    eng::tw::fade(*group, 1, kFadeSeconds);
    eng::tw::scale(transform(), kPressedScale, kPressSeconds).onComplete([self, a, b] {
        MergeFinger* f = self.get();
        if (!f || !f->myRect) return;
        const eng::Ref<eng::RectTransform> r = f->myRect;
        eng::tw::to([] { return 0.0f; },
                    [r, a, b](float t) {
                        // Linear path: from x 100 to x 300, t = 0.25 puts the hand at x 150.
                        if (r) r->setWorldPosition(a + (b - a) * t);
                    },
                    1.0f, kDragSeconds, f)
            .onComplete([self] {
                MergeFinger* g = self.get();
                if (!g) return;
                eng::tw::scale(g->transform(), 1.0f, kPressSeconds).onComplete([self] {
                    MergeFinger* h = self.get();
                    if (!h || !h->canvasGroup) return;
                    eng::tw::fade(*h->canvasGroup, 0, kFadeSeconds).onComplete([self] {
                        if (MergeFinger* k = self.get()) k->finish = true;
                    });
                });
            });
    });
}

}  // namespace game
