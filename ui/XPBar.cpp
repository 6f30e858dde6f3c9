/*
 * Redraws the level progress display whenever the game reports gained experience. A refresh reads
 * the completion ratio from the game manager, compares it with what the slider shows to tell a
 * level gain from ordinary progress, then tweens the slider and rewrites the texts. On a level
 * gain it also pulses one diamond and sends another to the HUD counter, whose own animation starts
 * on landing.
 */
#include "ui/XPBar.h"

#include <string>

#include "core/GameManager.h"
#include "core/NumberFormatter.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "ui/CanvasManager.h"

namespace game {

void XPBar::onCreate() {
    // The handler captures this bare, so the subscription must not outlive the bar; onDestroy
    // drops it.
    gained_ = GameManager::OnXPGained.subscribe([this] { UpdateUI(); });
}

void XPBar::onDestroy() {
    gained_ = {};
    Singleton::onDestroy();
}

void XPBar::UpdateUI() {
    const GameManager* game = GameManager::Instance();
    if (!game || !xpSlider) return;
    const float r = game->GetNextLevelCompletionRatio();
    nextBarValue = r;
    eng::Slider& slider = *xpSlider;
    // Progress within a level only raises the ratio, so a drop means a new level: from 0.9 to 0.1
    // the bar empties, then fills to 0.1.
    if (slider.value() > r) {
        slider.setValue(0);
        if (hasSetupOnce) {
            if (eng::Transform* icon = diamondObject.get()) {
                eng::tw::killTweensOf(*icon);
                // A pulse cut short leaves the icon enlarged; starting from one again keeps
                // repeated gains from adding up.
                icon->setLocalScale(eng::Vec3::one());
                eng::tw::scale(*icon, 1.5f, 0.15f).loops(2, eng::LoopType::Yoyo);
            }
            if (eng::Transform* flyer = diamondGainFeedback.get()) {
                // A position of about zero stands for "not taken yet"; home is read before the
                // first flight moves the diamond.
                if (diamondInitPos.sqrMagnitude() < 1e-10f) diamondInitPos = flyer->position();
                eng::tw::killTweensOf(*flyer);
                // Every flight leaves from home, even one that interrupts the last.
                flyer->setPosition(diamondInitPos);
                CanvasManager* hud = CanvasManager::Instance();
                const eng::Image* counter = hud ? hud->diamondIcon.get() : nullptr;
                // With no counter to aim at, the diamond stays home, but the tween still runs and
                // completes.
                const eng::Vec3 to = counter ? counter->transform().position() : diamondInitPos;
                eng::Ref<XPBar> self(this);
                eng::tw::move(*flyer, to, kFlightSeconds).ease(eng::Ease::InSine).onComplete([self] {
                    XPBar* bar = self.get();
                    if (!bar) return;
                    if (CanvasManager* h = CanvasManager::Instance()) h->ActivateDiamondAnimation();
                    if (eng::Transform* f = bar->diamondGainFeedback.get()) f->setPosition(bar->diamondInitPos);
                });
                ++flights_;
            }
        }
    }
    eng::tw::killTweensOf(slider);
    eng::tw::value(slider, r, kFillSeconds);
    if (eng::Text* t = xpText.get()) t->text = game->GetCurrentXPAsString();
    // Counted from 1 for the player, as the run's level is.
    if (eng::Text* t = levelText.get()) t->text = "LEVEL " + std::to_string(game->Player_Level + 1);
    if (eng::Text* t = rewardText.get()) {
        const Reward next = game->GetNextlevelReward();
        t->text = next.consumables.empty() ? "" : NumberFormatter::Format(next.consumables.front().value, NumberFormat::Value);
    }
    hasSetupOnce = true;
}

}  // namespace game
