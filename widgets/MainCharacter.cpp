/*
 * Shows and hides a presenter picture with its speech box and highlight frame. Show starts a
 * routine that waits, fades the picture in, opens the box, sets isShowing and calls back, in that
 * order. Hide closes the box and frame at once and clears isShowing when the fade out ends.
 */
#include "widgets/MainCharacter.h"

#include <utility>

#include "core/TutorialHooks.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "widgets/DialogueBox.h"
#include "widgets/Highlighter.h"

namespace game {

void MainCharacter::Show(const DialogueSetup& setup, const HighlighterSetup& highlighterSetup,
                         const eng::SpriteName& concierge, float delay, std::function<void()> onComplete) {
    // A second Show while one is still fading in replaces it: the newer text wins.
    stopRoutine(showing_);
    // The replaced routine stops wherever it was waiting, so its onComplete may never run.
    showing_ = startRoutine(ShowSequence(setup, highlighterSetup, concierge, delay, std::move(onComplete)));
}

// Parameters are taken by value because the routine outlives the call to Show, whose arguments may
// be gone after the first wait.
eng::Routine MainCharacter::ShowSequence(DialogueSetup setup, HighlighterSetup highlighterSetup,
                                         eng::SpriteName concierge, float delay,
                                         std::function<void()> onComplete) {
    if (delay > 0) co_await eng::waitRealtime(delay);
    if (eng::Image* icon = conciergeIcon.get()) {
        if (!concierge.name.empty()) icon->sprite = concierge.name;
        // Only the picture turns to face the other way; the speech box must stay readable.
        eng::Transform& t = icon->transform();
        // Taking the size without its sign keeps repeated calls from flipping the picture back: an
        // x of -2 becomes 2 for Left and -2 for any other side.
        const eng::Vec3 s = t.localScale();
        const float x = setup.characterSide == Side::Left ? 1.0f : -1.0f;
        t.setLocalScale({x * (s.x < 0 ? -s.x : s.x), s.y, s.z});
    }
    tween.kill();
    if (eng::CanvasGroup* group = canvasGroup.get()) {
        // Also stops a fade out begun by Hide, which is not held in tween and would otherwise work
        // against the fade in and clear isShowing.
        eng::tw::killTweensOf(*group);
        tween = eng::tw::fade(*group, 1.0f, kFadeSeconds).realtime().handle();
    }
    if (highlighterSetup.showHighlight)
        if (Highlighter* frame = highlighter.get()) frame->Show(highlighterSetup);
    // Without a canvas group no new tween was started, so this wait ends at once.
    co_await eng::waitUntil([this] { return !tween.active(); });
    if (eng::RectTransform* anchor = DialogueAnchor(setup.boxSide))
        if (DialogueBox* box = dialogueBox.get())
            box->Setup(setup.text, anchor->worldPosition(), setup.boxSide, 0);
    isShowing = true;
    if (onComplete) onComplete();
}

// DownRight ends in the default here: the base presenter then opens no box but still counts as
// shown and calls back.
eng::RectTransform* MainCharacter::DialogueAnchor(Side boxSide) const {
    switch (boxSide) {
        case Side::Left:
        case Side::Right:
            return dialoguePositionSide.get();
        case Side::UpRight:
            return dialoguePositionUpRight.get();
        case Side::UpLeft:
            return dialoguePositionUpLeft.get();
        default:
            return nullptr;
    }
}

eng::RectTransform* MainCharacter_Center::DialogueAnchor(Side boxSide) const {
    return boxSide == Side::DownRight ? dialoguePositionDownRight.get() : dialoguePositionDownLeft.get();
}

void MainCharacter::Hide() {
    // While isShowing is false, as during a first Show's delay or fade, the call is ignored and
    // the presenter still appears.
    if (!isShowing) return;
    tween.kill();
    // The finger stays only when a tutorial is running and its current sub-step shows it.
    if (!(TutorialHooks::IsDuringTutorial() && TutorialHooks::currentSubStepShowsFinger))
        TutorialHooks::HideFinger();
    if (eng::CanvasGroup* group = canvasGroup.get()) {
        eng::tw::killTweensOf(*group);
        const eng::Ref<MainCharacter> self(this);
        eng::tw::fade(*group, 0.0f, kFadeSeconds).realtime().onComplete([self] {
            if (MainCharacter* c = self.get()) c->isShowing = false;
        });
    } else {
        isShowing = false;
    }
    if (DialogueBox* box = dialogueBox.get()) box->Close();
    if (Highlighter* frame = highlighter.get()) frame->Hide();
}

}  // namespace game
