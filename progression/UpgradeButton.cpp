/*
 * Turns one upgrade kind of an upgradable into text, sprites and colours, and passes taps back to
 * it. Both Setup calls store the target and run UpdateUpgradeText, which copies price, level and
 * currency into the button's fields before anything is drawn from them. The value line is a
 * virtual step of that redraw, so the derived buttons change just that part. A tap goes through
 * DoUpgrade, a redraw and then the OnClicked event.
 */
#include "progression/UpgradeButton.h"

#include <algorithm>

#include "core/ConsumableManager.h"
#include "core/Library.h"
#include "core/NumberFormatter.h"
#include "engine/platform/TextFormat.h"
#include "progression/BarController.h"
#include "progression/Upgradable.h"

namespace game {
namespace {

// Without a ConsumableManager nothing counts as affordable, so the button goes grey.
bool canPay(ConsumableType type, float price) {
    ConsumableManager* money = ConsumableManager::Instance();
    return money && money->GetConsumable(type).HasEnough(price);
}

std::string spriteFor(bool green) {
    const Library* library = Library::Instance();
    if (!library) return {};
    return green ? library->greenButton : library->greyButton;
}

}  // namespace

void UpgradeButton::onCreate() {
    if (button) clicked_ = button->onClick.subscribe([this] { On_Click(); });
}

void UpgradeButton::Setup(Upgradable* _upgradable) {
    upgradable = _upgradable;
    UpdateUpgradeText();
}

// An index outside the table, or an upgradable without a table, leaves myUpgradeType as it was and
// still redraws for that kind.
void UpgradeButton::Setup(Upgradable* _upgradable, int _i) {
    upgradable = _upgradable;
    if (upgradable && upgradable->upgradesSO) {
        const auto& list = upgradable->upgradesSO->upgradesInfo.upgrades;
        if (_i >= 0 && _i < int(list.size())) myUpgradeType = list[size_t(_i)].type;
    }
    UpdateUpgradeText();
}

// Safe to repeat: every widget is optional and checked on its own. Without an upgradable it
// returns early, leaving the previous texts on screen.
void UpgradeButton::UpdateUpgradeText() {
    Upgradable* u = upgradable;
    if (!u) return;
    const UpgradeType t = myUpgradeType;
    currentPrice = u->GetUpgradePrice(t);
    currentLevel = u->GetUpgradeLevel(t);
    consumableType = u->consumableType();
    if (myIcon && !u->GetIcon(t).name.empty()) myIcon->sprite = u->GetIcon(t).name;
    if (tittleText) tittleText->text = std::string(eng::enumName(t));
    // Both branches write maxLevel, which the sprite choice, the bar and the value line below all
    // read. Moving any of them above this test would make them use the flag of the previous
    // redraw.
    if (u->CheckMaxLevel(t)) {
        SetMaxLevel();
    } else {
        if (priceText) priceText->text = NumberFormatter::Format(currentPrice, NumberFormat::Value);
        // Levels count from 0 in the table but from 1 on screen: level 0 reads "LV 1".
        if (levelText) levelText->text = "LV " + std::to_string(currentLevel + 1);
        maxLevel = false;
        if (maxLv) maxLv->setActive(false);
    }
    // A kind at its maximum stays grey however much money there is.
    const bool green = !maxLevel && canPay(consumableType, currentPrice);
    if (upgradeButtonImage) upgradeButtonImage->sprite = spriteFor(green);
    isUpgradeLocked = !u->IsUpgradableUnlocked();
    // Shown only while locked: a spot bought from this very button must not keep its padlock.
    if (lockedUpgrade) lockedUpgrade->setActive(isUpgradeLocked);
    if (isUpgradeLocked) {
        // The unlock price is separate from currentPrice but is paid in the same currency.
        const float unlockPrice = float(u->UpgradablePrice());
        if (buyPriceText) buyPriceText->text = NumberFormatter::Format(unlockPrice, NumberFormat::Value);
        if (buyButtonImage) buyButtonImage->sprite = spriteFor(canPay(consumableType, unlockPrice));
    }
    if (barController) barController->LightBarSlices(float(currentLevel), maxLevel);
    UpdateValueTxt();
    u->Check();
}

// Leaves the button sprite alone; UpdateUpgradeText picks it afterwards from the flag set here.
void UpgradeButton::SetMaxLevel() {
    if (levelText) levelText->text = "MAX";
    if (priceText) priceText->text = "MAX";
    maxLevel = true;
    if (maxLv) maxLv->setActive(true);
}

// With three values, level 1 prints entry 1, an arrow and entry 2 in colour. Level 2 has no next
// entry and prints entry 2 alone, and so does level 5 after the clamp. An empty table gives an
// empty string, so the entry takes up no line. The scale multiplies both numbers.
std::string UpgradeButton::ValueLine(const std::string& label, const Upgrade& u, int level, bool atMax,
                                     float scale) {
    if (u.values.empty()) return {};
    const int last = int(u.values.size()) - 1;
    const int at = std::clamp(level, 0, last);
    const std::string cur = eng::defaultText(u.values[size_t(at)] * scale);
    const std::string open = std::string("<color=") + kValueColor + ">";
    if (atMax || at + 1 > last) return label + ": " + open + cur + " " + u.aditionalValueText + " </color>\n";
    const std::string next = eng::defaultText(u.values[size_t(at + 1)] * scale);
    return label + ": " + cur + " > " + open + " " + next + " " + u.aditionalValueText + " </color>\n";
}

// Other kinds in the table are printed at this button's currentLevel too, which can exceed their
// own tables; the clamp in ValueLine covers that.
void UpgradeButton::UpdateValueTxt() {
    if (!valueText || !upgradable || !upgradable->upgradesSO) return;
    std::string lines;
    for (const Upgrade& u : upgradable->upgradesSO->upgradesInfo.upgrades)
        if (ShowsEntry(u)) lines += ValueLine(std::string(eng::enumName(u.type)), u, currentLevel, maxLevel);
    valueText->text = lines;
}

void Storage_UpgradeButton::UpdateValueTxt() {
    if (!valueText || !upgradable || !upgradable->upgradesSO) return;
    std::string lines;
    for (const Upgrade& u : upgradable->upgradesSO->upgradesInfo.upgrades)
        if (u.type == UpgradeType::Capacity) lines += ValueLine("Capacity", u, currentLevel, maxLevel);
    valueText->text = lines;
}

void Mafia_UpgradeButton::UpdateValueTxt() {
    if (!valueText || !upgradable || !upgradable->upgradesSO) return;
    const ConsumableManager* money = ConsumableManager::Instance();
    // With no manager the rate is 1 and the table's values appear unscaled.
    const float rate = money ? money->BaseRateValue() : 1;
    std::string lines;
    for (const Upgrade& u : upgradable->upgradesSO->upgradesInfo.upgrades)
        if (u.type == UpgradeType::Quantitative) lines += ValueLine("Rate", u, currentLevel, maxLevel, rate);
    valueText->text = lines;
}

// The redraw comes before the event, so listeners find the button's price, level and maxLevel
// already up to date.
void UpgradeButton::On_Click() {
    if (!upgradable) return;
    upgradable->DoUpgrade(myUpgradeType);
    UpdateUpgradeText();
    OnClicked(*this);
}

void UpgradeButton::ToggleHighlight(bool isActive) {
    if (outline) outline->object().setActive(isActive);
}

// The library's green takes precedence; the button's own activeColor is the fallback when no
// Library exists.
eng::Color UpgradeButton::ActiveColor() const {
    const Library* library = Library::Instance();
    return library ? library->greenColor : activeColor;
}

}  // namespace game
