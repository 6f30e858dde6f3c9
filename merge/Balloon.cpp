/*
 * Fills a balloon's texts and icon from an item, grows it from zero scale and starts a timed
 * routine that ends in Hide. Hide shrinks it, and once that tween completes Hidden gives it back
 * to the pool and clears the item's flag. The showing flag stays true through the shrink.
 */
#include "merge/Balloon.h"

#include <string>

#include "core/Library.h"
#include "core/NumberFormatter.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/TextFormat.h"
#include "merge/BalloonPoolManager.h"
#include "merge/Item.h"

namespace game {
namespace {

constexpr float kPopSeconds = 0.2f;

std::string valueLabel(float value) {
    // The branch is on the raw value: 999.5 goes through defaultText, 1000 through the
    // NumberFormatter.
    const std::string amount =
        value < 1000 ? eng::defaultText(value) : NumberFormatter::Format(value, NumberFormat::Value);
    return "+ " + amount;
}

}  // namespace

void Balloon::Show(Item& item) {
    item.isShowingBalloon = true;
    target = &item;
    if (eng::Text* t = levelText.get()) t->text = "LVL " + std::to_string(item.visualLevel);
    if (eng::Text* t = valueText.get()) t->text = valueLabel(item.value);
    if (eng::Image* i = icon.get()) {
        if (const Library* library = Library::Instance()) {
            switch (item.category) {
                case Category::Earnings:
                    i->sprite = library->coin;
                    break;
                case Category::Power:
                    i->sprite = library->finger;
                    break;
                case Category::Fuel:
                    i->sprite = library->fire;
                    break;
                default:
                    break;
            }
        }
    }
    // Already up: new texts, same life.
    if (showing) return;

    eng::CanvasGroup* group = canvasGroup.get();
    if (group) group->alpha = 0;
    transform().setLocalScale(eng::Vec3::zero());
    if (group) group->alpha = 1;
    scaleTween_.kill();
    scaleTween_ = eng::tw::scale(transform(), 1.0f, kPopSeconds).ease(eng::Ease::OutBack);
    showing = true;
    // A lifetime left from an earlier showing would otherwise hide this one too soon.
    stopRoutine(lifetime_);
    lifetime_ = startRoutine(Lifetime());
}

eng::Routine Balloon::Lifetime() {
    co_await eng::waitSeconds(secondsAlive);
    Hide();
}

void Balloon::Hide() {
    if (!showing) return;
    scaleTween_.kill();
    const eng::Ref<Balloon> self(this);
    // The callback holds a Ref, not a bare pointer, so a balloon destroyed during the shrink is
    // skipped.
    scaleTween_ = eng::tw::scale(transform(), 0.0f, kPopSeconds).onComplete([self] {
        if (Balloon* b = self.get()) b->Hidden();
    });
}

void Balloon::Hidden() {
    if (eng::CanvasGroup* group = canvasGroup.get()) group->alpha = 0;
    // Cleared before the pool call, so Recycled skips its own flag branch; the item's flag is
    // cleared below even without a pool.
    showing = false;
    if (BalloonPoolManager* pool = BalloonPoolManager::Instance()) pool->ReturnBalloonToStack(this);
    if (Item* item = target.get()) item->isShowingBalloon = false;
}

void Balloon::Recycled() {
    stopRoutine(lifetime_);
    scaleTween_.kill();
    if (showing) {
        showing = false;
        // The flag is left alone if the item now refers to another balloon.
        if (Item* item = target.get(); item && item->balloon.get() == this) item->isShowingBalloon = false;
    }
}

void Balloon::onLateUpdate() {
    if (!showing) return;
    const Item* item = target.get();
    if (!item) return;
    // With the default heights, an item at y 0 puts the balloon at 2.2 while held and 1.2
    // otherwise.
    offset.y = item->isHoldingMe ? holdingY : OriginalY;
    transform().setPosition(item->transform().position() + offset);
}

}  // namespace game
