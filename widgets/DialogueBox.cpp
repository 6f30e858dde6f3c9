#include "widgets/DialogueBox.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
constexpr float kPopSeconds = 0.3f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kTiltDegrees = -30;
constexpr float kDropBelow = 70;       // canvas units below the element
constexpr float kWidthDivisor = 1.4f;  // how far beside the element, in box widths

void showImage(const eng::Ref<eng::Image>& image, bool on) {
    if (image) image->object().setActive(on);
}
}  // namespace

void DialogueBox::showArrows(Side side) {
    // The arrow points back at the element: a box to its left points right, a box above points down.
    const bool left = side == Side::Right;
    const bool right = side == Side::Left;
    const bool down = side == Side::UpRight || side == Side::UpLeft;
    const bool up = !left && !right && !down;
    showImage(leftArrow, left);
    showImage(rightArrow, right);
    showImage(downArrow, down);
    showImage(upArrow, up);
}

void DialogueBox::Setup(const std::string& tutorialText, eng::Vec3 elementPos, Side side, float delay) {
    // A closed box is switched off, so its tap button is neither seen nor pressable.
    if (!object().activeSelf()) object().setActive(true);
    if (dialogueText) dialogueText->text = tutorialText;
    showArrows(side);
    if (rect) {
        const float scale = canvas ? canvas->effectiveScaleFactor() : 1.0f;
        const float sign = side == Side::Left ? -1.0f : 1.0f;
        const float x = elementPos.x + sign * (rect->rect().width * scale / kWidthDivisor);
        const float y = elementPos.y - kDropBelow * scale;
        rect->setWorldPosition({x, y, rect->worldPosition().z});
    }
    if (!isOpen && rect) {
        eng::Transform& box = rect->transform();
        eng::tw::killTweensOf(box);
        box.setLocalScale(eng::Vec3::zero());
        box.setLocalEulerAngles({0, 0, kTiltDegrees});
        eng::tw::scale(box, 1.0f, kPopSeconds).delay(delay).ease(eng::Ease::OutBack).realtime();
        eng::tw::localRotate(box, eng::Vec3::zero(), kPopSeconds)
            .delay(delay)
            .ease(eng::Ease::OutBack)
            .realtime();
        if (canvasGroup) {
            eng::tw::killTweensOf(*canvasGroup);
            eng::tw::fade(*canvasGroup, 1.0f, kFadeSeconds).realtime();
        }
    }
    // An open box takes the tap that moves the lesson on; a closed one lets touches through.
    if (canvasGroup) canvasGroup->interactable = canvasGroup->blocksRaycasts = true;
    isOpen = true;
}

void DialogueBox::Close() {
    isOpen = false;
    if (canvasGroup) {
        canvasGroup->interactable = canvasGroup->blocksRaycasts = false;
        eng::tw::killTweensOf(*canvasGroup);
        const eng::Ref<DialogueBox> self(this);
        eng::tw::fade(*canvasGroup, 0.0f, kFadeSeconds).realtime().onComplete([self] {
            if (DialogueBox* box = self.get(); box && !box->isOpen) box->object().setActive(false);
        });
    }
    if (rect) {
        eng::Transform& box = rect->transform();
        eng::tw::killTweensOf(box);
        eng::tw::scale(box, 0.0f, kFadeSeconds).ease(eng::Ease::InBack).realtime();
        eng::tw::localRotate(box, {0, 0, kTiltDegrees}, kFadeSeconds).ease(eng::Ease::InBack).realtime();
    }
}

}  // namespace game
