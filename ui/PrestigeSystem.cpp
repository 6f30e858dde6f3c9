/*
 * Counts the money a run earns, converts it into points and carries out the ascension that trades
 * the run for them. Payments reach AddMoney, which raises the total in the record and recomputes
 * the points on offer. Prestige credits those points, wipes the run and reloads; the static
 * doingPrestige flag stays set across the reload until the new scene's onStart clears it. Two
 * further screens report the last grant and the points now on offer, both read from the same
 * record and system.
 */
#include "ui/PrestigeSystem.h"

#include <cmath>
#include <sstream>

#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GlobalValues.h"
#include "core/LoadingScreen.h"
#include "core/NumberFormatter.h"
#include "core/TutorialHooks.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "production/ProductionTypes.h"
#include "progression/PrestigePoints.h"
#include "progression/Upgradable.h"
#include "progression/UpgradesSO.h"
#include "ui/PerksManager.h"
#include "ui/PlainNumber.h"

namespace game {
namespace {

constexpr eng::Vec3 kPanelTilted{0, 0, -30};

// Null when there is no DataManager. Readers then fall back to 0 and writers do nothing, so each
// caller must test it.
PlayerData* savedRecord() {
    DataManager* data = DataManager::Instance();
    return data ? &data->Player_Data : nullptr;
}


}  // namespace

float PrestigeSystem::PrestigePointPrice() const { return prestigePointPrice * GlobalValues::currentMultiplier; }

float PrestigeSystem::CurrentPrestigePoints() const {
    const PlayerData* r = savedRecord();
    return r ? r->prestigePoints : 0;
}

void PrestigeSystem::SetCurrentPrestigePoints(float points) {
    if (PlayerData* r = savedRecord()) r->prestigePoints = points;
}

// An exact match is enough: a price of 5 can be paid from a balance of 5.
bool PrestigeSystem::CheckPrestigePoints(float _value) const { return _value <= CurrentPrestigePoints(); }

void PrestigeSystem::onCreate() {
    // The handler holds a bare this, so onDestroy has to release the subscription.
    paid_ = GameManager::OnProductionMoney.subscribe([this](float paid) { AddMoney(paid); });
}

void PrestigeSystem::onDestroy() {
    paid_ = {};
    Singleton::onDestroy();
}

void PrestigeSystem::onStart() {
    CalculatePrestigePoints();
    if (doingPrestige) {
        // The ascension stored the zeroed total with the credit; what is left is to say what it granted.
        const PlayerData* r = savedRecord();
        eng::Log::info("Voce desbloqueou " + plainNumber(r ? r->prestigePointsInPreviousRun : 0));
        // Cleared before the second calculation: that one redraws the panel, and UpdateUI keeps
        // the ascension button off while the flag is set.
        doingPrestige = false;
        CalculatePrestigePoints();
    }
}

// Works from the whole total each time instead of adding to the last result, so it can be repeated
// freely and also picks up a changed multiplier.
void PrestigeSystem::CalculatePrestigePoints() {
    const PlayerData* r = savedRecord();
    prestigePointToGet = PrestigePointsFor(r ? r->totalMoneyEarned : 0, PrestigePointPrice());
    if (PerksManager* perks = PerksManager::Instance()) perks->UpdateUI();
}

void PrestigeSystem::AddMoney(float _value) {
    PlayerData* r = savedRecord();
    // Money paid while the loading screen covers an ascension belongs to no run.
    if (!r || doingPrestige) return;
    r->totalMoneyEarned += _value;
    CalculatePrestigePoints();
    // Compared on each payment, so the step is reported again for every payment once the total has
    // passed the threshold.
    if (r->totalMoneyEarned >= float(moneyAmountToTriggerTapToSpeed)) ProductionHooks::AddStep(TutorialStepName::Removed);
}

void PrestigeSystem::Prestige() {
    DataManager* data = DataManager::Instance();
    // The flag also guards against a second press while the loading screen is still coming up,
    // which would run the reset twice.
    if (doingPrestige || !data) return;
    // Everything the record keeps across the ascension (diamonds, XP, missions, the pool) reaches it first.
    data->SaveData();
    // Recomputed just before the credit, so the grant matches the total as it stands now and not
    // as it was at the last payment.
    CalculatePrestigePoints();
    doingPrestige = true;
    PlayerData& r = data->Player_Data;
    // With a balance of 3 and 2 points on offer, the record ends at 5, and 2 is kept apart for the
    // screens that report the grant.
    r.prestigePoints += prestigePointToGet;
    r.prestigePointsInPreviousRun = prestigePointToGet;
    // Zeroed in the same write as the credit: a kill before the next save cannot grant the points twice.
    r.totalMoneyEarned = 0;
    // The production layer starts again from the scene: its record goes, and no later save of this scene
    // may write it back.
    data->SetAreasWriter(nullptr, {});
    for (Upgradable* u : world().findObjectsOfType<Upgradable>())
        if (u->upgradesSO) u->upgradesSO->ResetValues();
    if (ConsumableManager* money = ConsumableManager::Instance()) {
        money->cleanMoney.value = 0;
        money->dirtyMoney.value = 0;
        // The amounts are set directly, so the event is raised by hand, once, after both are 0;
        // listeners never see one reset and the other not.
        ConsumableManager::OnValueChanged();
    }
    data->PrestigeReset();
    data->ClearAreasData();
    // Zeroed before UpdateUI, which reads this field for the displayed amount and the button's
    // state.
    prestigePointToGet = 0;
    if (PerksManager* perks = PerksManager::Instance()) perks->UpdateUI();
    if (LoadingScreen* loading = LoadingScreen::Instance())
        loading->OpenAnimation();
    else
        eng::Engine::current().scenes().loadScene(0);
}

void ScreenAfterReset::onCreate() {
    loadingClosed_ = LoadingScreen::OnClosed.subscribe([this] { OpenAnimation(); });
}

void ScreenAfterReset::onDestroy() {
    loadingClosed_ = {};
    Singleton::onDestroy();
}

void ScreenAfterReset::OpenAnimation() {
    // Set before the routine starts, so CloseAnimation is accepted even while elements are still
    // popping in.
    isOpen = true;
    TutorialHooks::ToggleTutorialTrigger(false);
    // The reset cut the record back but kept the last grant, so the greeting can say what was won.
    if (eng::Text* t = pointsGainedTxt.get()) {
        const PlayerData* r = savedRecord();
        t->text = "+" + NumberFormatter::Format(r ? r->prestigePointsInPreviousRun : 0, NumberFormat::Value);
    }
    startRoutine(Open());
}

void ScreenAfterReset::CloseAnimation() {
    if (!isOpen) return;
    startRoutine(Close());
}

eng::Routine ScreenAfterReset::Open() {
    if (eng::SceneObject* c = container.get()) c->setActive(true);
    if (eng::CanvasGroup* g = canvasGroup.get()) g->alpha = 1;
    for (size_t i = 0; i < tweenableElements.size(); ++i) {
        const TweenableElement& e = tweenableElements[i];
        // Each element settles at its own stored rotation instead of at zero.
        PopIn(e, kPanelTilted, e.rotation, kPopSeconds);
        co_await eng::waitSeconds(waitTime);
    }
}

eng::Routine ScreenAfterReset::Close() {
    // Only started here, not awaited; it runs alongside the pop-outs below.
    if (eng::CanvasGroup* g = canvasGroup.get()) eng::tw::fade(*g, 0, kFadeSeconds).delay(kFadeDelay);
    for (size_t i = tweenableElements.size(); i-- > 0;) {
        const TweenableElement& e = tweenableElements[i];
        if (const eng::Transform* t = e.trans.get()) eng::Log::info(t->object().name());
        PopOut(e, kPanelTilted, kHideSeconds);
        co_await eng::waitSeconds(waitTime);
    }
    isOpen = false;
    // The container stays active for this hold after the last pop-out, which leaves the fade time
    // to play. Tutorial triggers come back only once the container is off.
    co_await eng::waitSeconds(kHoldSeconds);
    if (eng::SceneObject* c = container.get()) c->setActive(false);
    TutorialHooks::ToggleTutorialTrigger(true);
}

void NextRunInfosPopup::Show() {
    if (Popup* p = popup.get()) p->Show();
    // Runs whether or not a popup is set, and on each opening, so the amounts are those of this
    // moment.
    Setup();
}

void NextRunInfosPopup::Hide() {
    if (Popup* p = popup.get()) p->Hide();
}

void NextRunInfosPopup::Setup() {
    const PlayerData* r = savedRecord();
    const PrestigeSystem* prestige = PrestigeSystem::Instance();
    if (eng::Text* t = laterPointsTxt.get())
        t->text = " +" + NumberFormatter::Format(r ? r->prestigePointsInPreviousRun : 0, NumberFormat::Value);
    // The points on offer are rounded down, as in the perks panel, so both screens agree.
    if (eng::Text* t = currentPointsTxt.get())
        t->text = "+" + NumberFormatter::Format(std::floor(prestige ? prestige->prestigePointToGet : 0), NumberFormat::Value) + " ";
}

}  // namespace game
