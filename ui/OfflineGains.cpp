/*
 * Turns the time away into a one-time payout and runs the screen that offers it. onStart asks the
 * record for the gains; a positive amount goes to SetOfflineGains, which fixes both sums, opens
 * the offer and starts the reveal. The accept button leads to CloseAnimation, which credits the
 * sums, saves and starts the closing routine. offerOpen_ ties these together: it admits one
 * collection per offer and tells a finishing fade whether a new offer has come up meanwhile.
 */
#include "ui/OfflineGains.h"

#include <algorithm>
#include <cmath>

#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/NumberFormatter.h"
#include "core/TutorialHooks.h"
#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "production/ProductionManager.h"
#include "ui/PrestigeSystem.h"

namespace game {
namespace {

constexpr eng::Vec3 kTilted{0, 0, -30};

// Written as !(v > 0) so that NaN gives 0 too. The cap comes before the cast because converting a
// double beyond int's range is undefined: 12.9 gives 12, 3e9 gives 2147483647.
int truncated(double v) {
    if (!(v > 0)) return 0;
    return v >= 2147483647.0 ? 2147483647 : int(v);
}

}  // namespace

void OfflineGains::onCreate() {
    if (acceptButton) accept_ = acceptButton->onClick.subscribe([this] { CloseAnimation(); });
}

void OfflineGains::onStart() {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    // The boost manager hears the time away first and takes it off the running boost.
    data->CalculateOfflineTime();
    const ProductionManager* production = ProductionManager::Instance();
    const int gains = data->CalculateOfflineGains(production ? production->GetUnlockedAreaAmount() : 0);
    if (gains > 0) {
        TutorialHooks::ToggleTutorialTrigger(false);
        SetOfflineGains(float(gains));
    } else if (eng::SceneObject* c = container.get()) {
        c->setActive(false);
    }
}

void OfflineGains::onFixedUpdate() {
    const eng::SceneObject* c = container.get();
    if (!c || !c->activeInHierarchy()) return;
    // Kept within one period, so the pattern never drifts away however long the screen stays up; it slides
    // half a period either side of its place, so it needs only half a period of margin each way.
    textureOffset.x = std::fmod(textureOffset.x + kScrollStep, 1.0f);
    textureOffset.y = std::fmod(textureOffset.y + kScrollStep, 1.0f);
    if (eng::RectTransform* pattern = scrollingPattern.get())
        pattern->anchoredPosition = {(0.5f - textureOffset.x) * patternPeriod,
                                     (0.5f - textureOffset.y) * patternPeriod};
}

void OfflineGains::SetOfflineGains(float value) {
    valueGained = truncated(value);
    const float r = eng::Engine::current().random().range(8.0f, 11.0f);
    // The product is formed in double and capped, so a large offer saturates instead of
    // overflowing: 100 clean at a draw of 8.5 gives 850 dirty.
    secondValueGained = truncated(double(r) * double(valueGained));
    if (eng::Text* t = valueText.get()) t->text = NumberFormatter::Format(value, NumberFormat::Value);
    if (eng::Text* t = secondValueText.get()) t->text = NumberFormatter::Format(secondValueGained, NumberFormat::Value);
    // Tested after truncation, so an amount such as 0.6 counts as no offer.
    if (valueGained <= 0) {
        offerOpen_ = false;
        if (eng::SceneObject* c = container.get()) c->setActive(false);
        return;
    }
    offerOpen_ = true;
    if (eng::SceneObject* c = container.get()) c->setActive(true);
    // An earlier close leaves the alpha at 0 and the button disabled, so both are restored for the
    // new offer.
    if (eng::CanvasGroup* g = canvasGroup.get()) g->alpha = 1;
    if (eng::Button* b = acceptButton.get()) b->interactable = true;
    OpenAnimation();
}

void OfflineGains::OpenAnimation() { startRoutine(Reveal()); }

eng::Routine OfflineGains::Reveal() {
    co_await eng::waitSeconds(kRevealDelay);
    for (size_t i = 0; i < tweenableElements.size(); ++i) {
        const TweenableElement& e = tweenableElements[i];
        PopIn(e, kTilted, eng::Vec3::zero(), kPopSeconds);
        co_await eng::waitSeconds(waitTime);
    }
}

void OfflineGains::CloseAnimation() {
    if (!offerOpen_) return;
    // Cleared before the credit, so a second press returns at the check above and nothing is paid
    // twice.
    offerOpen_ = false;
    if (eng::Button* b = acceptButton.get()) b->interactable = false;
    if (ConsumableManager* money = ConsumableManager::Instance()) {
        money->CreditCollected(ConsumableType::CleanMoney, float(valueGained));
        money->CreditCollected(ConsumableType::DirtyMoney, float(secondValueGained));
    }
    if (PrestigeSystem* prestige = PrestigeSystem::Instance()) prestige->AddMoney(float(valueGained));
    // Stored at once: the next start measures from now, and a kill cannot lose what was collected.
    if (DataManager* data = DataManager::Instance()) data->SaveData();
    startRoutine(Close());
}

eng::Routine OfflineGains::Close() {
    // The fade runs beside the pop-outs and may finish after the component is gone, hence a
    // reference instead of a bare this. It ends 0.8 s after it is started (0.3 delay, 0.5 fade);
    // an offer opened by then keeps its container active.
    eng::Ref<OfflineGains> self(this);
    if (eng::CanvasGroup* g = canvasGroup.get())
        eng::tw::fade(*g, 0, kFadeSeconds).delay(kFadeDelay).onComplete([self] {
            TutorialHooks::ToggleTutorialTrigger(true);
            if (OfflineGains* screen = self.get(); screen && !screen->offerOpen_)
                if (eng::SceneObject* c = screen->container.get()) c->setActive(false);
        });
    for (size_t i = tweenableElements.size(); i-- > 0;) {
        const TweenableElement& e = tweenableElements[i];
        PopOut(e, kTilted, kHideSeconds);
        co_await eng::waitSeconds(waitTime);
    }
    TutorialHooks::ToggleTutorialTrigger(true);
}

}  // namespace game
