/*
 * Keeps the perk levels, sells the next ones and runs the panel that shows them. onStart takes the
 * levels from the record, derives the bonuses and has each parent button build its branch. BuyPerk
 * moves level, record, bonus and point balance together, then redraws. GlobalValues reads the
 * cached bonuses through callbacks installed in onCreate, so a level change takes effect only once
 * SetBonus has run. A static owner pointer decides which panel may remove those callbacks.
 */
#include "ui/PerksManager.h"

#include <algorithm>
#include <cmath>

#include "core/DataManager.h"
#include "core/GlobalValues.h"
#include "core/Haptic.h"
#include "core/NumberFormatter.h"
#include "core/TutorialHooks.h"
#include "engine/tween/Tweens.h"
#include "production/ProductionProps.h"
#include "production/ProductionTypes.h"
#include "ui/ButtonLook.h"
#include "ui/PerkButton.h"
#include "ui/PrestigeSystem.h"
#include "ui/UpgradesManager.h"
#include "widgets/CameraController.h"

namespace game {

void PerksManager::onCreate() {
    sourceOwner_ = this;
    // The callbacks sit in GlobalValues and may be called after this panel is gone; the reference
    // then tests false and they return 0.
    eng::Ref<PerksManager> self(this);
    GlobalValues::SetPerkBonusSource(
        [self] { return self ? self->GainsBonus() : 0.0f; },
        [self] { return self ? self->AscencionBonus() : 0.0f; });
    GlobalValues::SetTapBoostSource([self] { return self ? self->TapBoost() : 0.0f; });
    templePress_ = Temple::OnOpenPerks.subscribe([self] {
        if (self) self->Show();
    });
}

void PerksManager::onDestroy() {
    templePress_.reset();
    // onUpdate no longer runs to refresh this flag, so a panel destroyed while open would leave it
    // true.
    Temple::perksOpen = false;
    // A panel of the next scene may already have taken over.
    if (sourceOwner_ == this) {
        GlobalValues::SetPerkBonusSource({}, {});
        GlobalValues::SetTapBoostSource({});
        sourceOwner_ = nullptr;
    }
    Singleton::onDestroy();
}

// Returns a reference so that callers can change the level in place. PerkType::none gets a scratch
// field that is zeroed on each request, so a write to it never lasts.
int& PerksManager::levelOf(PerkType type) {
    switch (type) {
        case PerkType::TapBoost: return tapBoostLevel;
        case PerkType::GainsBonus: return gainsBonusLevel;
        case PerkType::AscensionBonus: return ascencionBonusLevel;
        case PerkType::none: break;
    }
    noLevel_ = 0;
    return noLevel_;
}

float PerksManager::bonusAt(PerkType type, int level) const {
    const PerksInfo* info = perksSO ? perksSO->GetPerkInfo(type) : nullptr;
    // The level is used directly as the table index; a missing perk or a level outside the table
    // gives a bonus of 0.
    if (!info || level < 0 || level >= int(info->perksLevels.size())) return 0;
    return info->perksLevels[size_t(level)].price_value.y;
}

// Must follow each change of a level, since the getters return these cached values and do not look
// at the table.
void PerksManager::SetBonus(PerkType type) {
    const float bonus = bonusAt(type, GetPerkLevel(type));
    if (type == PerkType::TapBoost) tapBoost_ = bonus;
    if (type == PerkType::GainsBonus) gainsBonus_ = bonus;
    if (type == PerkType::AscensionBonus) ascencionBonus_ = bonus;
}

void PerksManager::onStart() {
    DataManager* data = DataManager::Instance();
    if (data) {
        tapBoostLevel = data->Player_Data.tapBoostLevel;
        gainsBonusLevel = data->Player_Data.gainsBonusLevel;
        ascencionBonusLevel = data->Player_Data.ascencionBonusLevel;
    }
    // A saved level past the table (content changed) counts as the top level.
    for (PerkType type : {PerkType::TapBoost, PerkType::GainsBonus, PerkType::AscensionBonus}) {
        int& level = levelOf(type);
        // A saved 7 with a top level of 4 becomes 4 here. The record itself is not corrected; it
        // changes at the next purchase of that perk.
        level = std::clamp(level, 0, GetPerkeMaxLevel(type));
        SetBonus(type);
    }
    for (const auto& ref : parentPerkButton)
        if (ParentPerkButton* parent = ref.get()) {
            const PerksInfo* info = perksSO ? perksSO->GetPerkInfo(parent->perkType) : nullptr;
            // Entry 1 is the first level with a button, so a table with fewer than two entries
            // builds nothing. The parent is passed as its own parent, which is how UpdatePerkInfo
            // recognises it.
            if (info && info->perksLevels.size() >= 2) parent->Setup(*info, info->perksLevels[1], parent);
        }
    UpdateUI();
    UpdateAllPerkInfos();
}

void PerksManager::onUpdate() {
    Temple::perksOpen = IsOpen();
    // The lessons of the first minutes have the screen; the Removed lesson is the one that leads here.
    if (eng::SceneObject* button = openButton.get()) {
        const bool show = !TutorialHooks::IsDuringTutorial() || TutorialHooks::currentStep == TutorialStepName::Removed;
        // Switched only on a difference, as this runs on each update.
        if (button->activeSelf() != show) button->setActive(show);
    }
}

int PerksManager::GetPerkLevel(PerkType type) const {
    // The cast lets the const getter share levelOf's switch; the only thing that call can write is
    // the scratch field.
    return const_cast<PerksManager*>(this)->levelOf(type);
}

int PerksManager::GetPerkeMaxLevel(PerkType type) const {
    const PerksInfo* info = perksSO && type != PerkType::none ? perksSO->GetPerkInfo(type) : nullptr;
    return info ? info->MaxLevel() : 0;
}

void PerksManager::BuyPerk() {
    PerkButton* selected = selectedPerkButton.get();
    if (!selected) return;
    const PerkType type = selected->myBaseInfos.type;
    const PerksInfo* info = perksSO ? perksSO->GetPerkInfo(type) : nullptr;
    PrestigeSystem* prestige = PrestigeSystem::Instance();
    DataManager* data = DataManager::Instance();
    // A reference to the stored level, so the increment below changes the field that SetBonus then
    // reads.
    int& level = levelOf(type);
    if (info && prestige && type != PerkType::none && level < GetPerkeMaxLevel(type)) {
        // Price and level come from the entry after the current level, not from the selected
        // button's own index: at level 1 this is entry 2, whichever button of the branch is
        // selected.
        const PerksLevel& next = info->perksLevels[size_t(level + 1)];
        // A stale box (the balance changed since it was drawn) must not drive the balance below 0.
        if (prestige->CheckPrestigePoints(next.price_value.x)) {
            ++level;
            if (data) {
                if (type == PerkType::TapBoost) data->Player_Data.tapBoostLevel = level;
                if (type == PerkType::GainsBonus) data->Player_Data.gainsBonusLevel = level;
                if (type == PerkType::AscensionBonus) data->Player_Data.ascencionBonusLevel = level;
            }
            SetBonus(type);
            // The purchase is complete only here: level, record and bonus are already raised, and
            // the price now leaves the balance that UpdateUI reads below.
            prestige->SetCurrentPrestigePoints(prestige->CurrentPrestigePoints() - next.price_value.x);
        }
    }
    // Refreshed even when nothing was bought, so a box drawn from an outdated balance corrects
    // itself. After a purchase the selected level counts as owned and its buy button disappears.
    UpdateAllPerkInfos();
    UpdateUI();
    if (PerkInfosToBuyScreen* box = PerkInfosToBuyScreen::Instance()) box->UpdateInfos(*selected);
    PlayHaptic(eng::HapticKind::MediumImpact);
}

void PerksManager::Prestige() {
    if (PrestigeSystem* prestige = PrestigeSystem::Instance()) prestige->Prestige();
}

void PerksManager::ShowNextRunInfosPopup() {
    // The same lesson also blocks Hide, so while it runs the player can neither open this popup
    // nor close the panel.
    if (ProductionHooks::StepIsRemoved()) return;
    if (NextRunInfosPopup* next = nextRunInfosPopup ? nextRunInfosPopup.get() : NextRunInfosPopup::Instance())
        next->Show();
}

void PerksManager::UpdateUI() {
    const PrestigeSystem* prestige = PrestigeSystem::Instance();
    const float balance = prestige ? prestige->CurrentPrestigePoints() : 0;
    const float toGet = prestige ? prestige->prestigePointToGet : 0;
    // Rounded down so the panel never shows a point the player does not fully have: 2.7 reads as
    // 2. The ascension button follows the same idea and needs at least 1 whole point.
    if (eng::Text* t = prestigePointsTxt.get()) t->text = NumberFormatter::FormatValue(std::int64_t(std::floor(balance)));
    if (eng::Text* t = prestigePointsToGetTxt.get())
        t->text = "+ " + NumberFormatter::FormatValue(std::int64_t(std::floor(toGet)));
    if (eng::Button* b = prestigeButton.get()) SetButtonLook(*b, toGet >= 1 && !PrestigeSystem::doingPrestige);
}

void PerksManager::UpdateAllPerkInfos() {
    // Buttons that no longer exist leave empty references in the list, which are skipped.
    for (const auto& ref : perkButtons)
        if (PerkButton* b = ref.get()) b->UpdatePerkInfo();
}

namespace {

// The upgrade list behind the panel steps back while the panel is open. Real time: the lesson that opens the
// panel may hold the game's time.
void FadeUpgradesList(float alpha) {
    UpgradesManager* upgrades = UpgradesManager::Instance();
    eng::CanvasGroup* list = upgrades ? upgrades->canvasGroup.get() : nullptr;
    if (!list) return;
    // Opening and closing in quick succession would otherwise leave two fades writing the same
    // alpha. The new one reads the current alpha as its start, so it continues from where the old
    // one stopped.
    eng::tw::killTweensOf(*list);
    // The out-back ease swings past its end: held within 0..1, so the list never draws with a negative alpha.
    eng::Ref<eng::CanvasGroup> ref(list);
    eng::tw::to([ref] { return ref ? ref->alpha : 0.0f; },
                [ref](float a) {
                    if (eng::CanvasGroup* g = ref.get()) g->alpha = std::clamp(a, 0.0f, 1.0f);
                },
                alpha, PerksManager::kListFadeSeconds, list)
        .ease(eng::Ease::OutBack)
        .realtime();
}

}  // namespace

void PerksManager::Show() {
    if (Popup* p = popup.get()) p->Show();
    FadeUpgradesList(0);
    UpdateUI();
    UpdateAllPerkInfos();
    // Clicking the first parent gives the panel a selection on each opening, so the box is filled
    // and BuyPerk has a button to work from.
    if (!parentPerkButton.empty())
        if (ParentPerkButton* first = parentPerkButton.front().get()) first->On_Click();
}

void PerksManager::Hide() {
    if (ProductionHooks::StepIsRemoved()) return;
    if (Popup* p = popup.get()) p->Hide();
    FadeUpgradesList(1);
    if (CameraController* camera = CameraController::Instance()) camera->ToggleCameraControl(true);
}

bool PerksManager::IsOpen() const {
    // Reads the popup's container, not this class's own field of the same name.
    const Popup* p = popup.get();
    return p && p->container && p->container->activeSelf();
}

}  // namespace game
