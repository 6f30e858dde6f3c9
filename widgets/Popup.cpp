/*
 * Runs each transition as two tweens, the second delayed by the length of the first. Show fades
 * the background in, then grows the panel; Hide shrinks the panel, then fades the background out.
 * The completion callbacks change the state, so isOpen lags behind the calls and keeps its old
 * value while a transition runs.
 */
#include "widgets/Popup.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
constexpr float kShowStep = 0.1f;
constexpr float kHideStep = 0.08f;
}  // namespace

// A show arriving during a hide (or the other way round) takes over: the older half-run animation would
// otherwise finish later and undo it.
void Popup::Show() {
    if (eng::SceneObject* c = container.get()) c->setActive(true);
    if (popup) eng::tw::killTweensOf(*popup);
    if (background) eng::tw::killTweensOf(*background);

    // The callbacks run later, so they go through a Ref and test it before touching the popup.
    eng::Ref<Popup> self(this);
    if (background) {
        // The default 180 becomes an alpha of about 0.71.
        eng::tw::fade(*background, backgroundAlpha / 255.0f, kShowStep).onComplete([self] {
            if (Popup* p = self.get(); p && p->background) p->background->raycastTarget = true;
        });
    }
    if (popup) {
        eng::tw::scale(*popup, 1.0f, kShowStep).delay(kShowStep).ease(eng::Ease::OutBack).onComplete([self] {
            if (Popup* p = self.get()) p->isOpen = true;
        });
    }
}

void Popup::Hide() {
    if (popup) eng::tw::killTweensOf(*popup);
    if (background) eng::tw::killTweensOf(*background);

    eng::Ref<Popup> self(this);
    if (popup) {
        eng::tw::scale(*popup, 0.0f, kHideStep).onComplete([self] {
            if (Popup* p = self.get(); p && p->background) p->background->raycastTarget = false;
        });
    }
    if (background) {
        // Waits out the 0.08 s shrink; the container goes off after about 0.16 s.
        eng::tw::fade(*background, 0.0f, kHideStep).delay(kHideStep).onComplete([self] {
            Popup* p = self.get();
            if (!p) return;
            p->isOpen = false;
            if (eng::SceneObject* c = p->container.get()) c->setActive(false);
        });
    }
}

}  // namespace game
