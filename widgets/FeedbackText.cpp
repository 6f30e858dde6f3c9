/*
 * Shows a value that rises from an item's position, punches in scale and fades, then hands the
 * label back to its manager for reuse. SetFeedbackText puts a label that may have been used before
 * into its starting state, stops its old tweens and calls ShowText, which starts the new ones. The
 * end of the rise is what returns the label, so the fades are timed to finish with it.
 */
#include "widgets/FeedbackText.h"

#include <string>

#include "core/NumberFormatter.h"
#include "engine/core/Transform.h"
#include "engine/platform/TextFormat.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "widgets/FeedbackTextManager.h"

namespace game {

namespace {
constexpr float kRiseSeconds = 0.8f;
constexpr float kPunch = 1.025f;
constexpr float kPunchSeconds = 0.4f;
constexpr int kPunchVibrato = 5;
constexpr float kFadeDelay = 0.56f;
constexpr float kTextFadeSeconds = 0.24f;
constexpr float kLookDistance = 999;

// Small values keep their decimals ("2.5"); large ones are cut short ("1.5K").
std::string valueText(float value) {
    // Exactly 1000 still takes the plain form below.
    if (value > 1000) return NumberFormatter::Format(value, NumberFormat::Value, false, 0);
    return eng::defaultText(value);
}
}  // namespace

void FeedbackText::onStart() {
    // A label waiting in the stack shows nothing, not even its icon: the scene's labels wait over the pool.
    // A copy made for a rise has its target already and is left showing.
    if (!target) {
        if (text) text->setAlpha(0);
        if (coin) coin->setAlpha(0);
    }
    if (!world) return;
    // Aims at a point far ahead of the camera, so the label faces along the view. This is done
    // once, at the start, and not as the camera turns.
    if (eng::Camera* camera = eng::Camera::main())
        transform().lookAt(camera->transform().position() + camera->transform().forward() * kLookDistance);
}

void FeedbackText::SetFeedbackText(eng::Transform& _item, float _value, const char* _icon) {
    target = &_item;
    // The start is fixed here; the label doesn't follow an item that moves during the rise.
    originalPos = _item.position() + offset;
    if (rect) rect->setWorldPosition(originalPos);
    if (text) text->setAlpha(0);
    if (coin) coin->setEnabled(true);
    transform().setLocalScale(eng::Vec3::one());

    // Without an icon string the label keeps the text it already has.
    if (_icon && text) text->text = valueText(_value) + _icon;
    // Must come before ShowText: a fade left from the last use would hide the new text, and an old
    // rise would store the label too early.
    KillAll();
    ShowText();
}

void FeedbackText::ShowText() {
    if (text) text->setAlpha(1);
    if (coin) coin->setAlpha(1);

    if (rect) {
        eng::Ref<eng::RectTransform> r = rect;
        eng::Ref<FeedbackText> self(this);
        // Only y is tweened. The setter reads x and z afresh each step, so a sideways move made
        // meanwhile is kept.
        moveTween = eng::tw::to([r] { return r ? r->worldPosition().y : 0.0f; },
                                [r](float y) {
                                    if (!r) return;
                                    eng::Vec3 p = r->worldPosition();
                                    r->setWorldPosition({p.x, y, p.z});
                                },
                                originalPos.y + distanceY, kRiseSeconds, rect.get())
                        .onComplete([self] {
                            FeedbackText* label = self.get();
                            if (!label) return;
                            // Without a rect there is no rise, so this hand-back doesn't happen.
                            if (FeedbackTextManager* m = label->manager.get()) m->StoreFeedbackText(*label);
                        });
    }
    scaleTween = eng::tw::punchScale(transform(), {kPunch, kPunch, kPunch}, kPunchSeconds, kPunchVibrato, 1);
    // The delay of 0.56 plus 0.24 of fading equals the 0.8 s rise, so the label is invisible when
    // it is stored.
    if (text) fadeTween = eng::tw::fade(*text, 0, kTextFadeSeconds).delay(kFadeDelay);
    if (coin) coinTween = eng::tw::fade(*coin, 0, kTextFadeSeconds).delay(kFadeDelay);
}

void FeedbackText::KillAll() {
    moveTween.kill();
    scaleTween.kill();
    fadeTween.kill();
    coinTween.kill();
}

}  // namespace game
