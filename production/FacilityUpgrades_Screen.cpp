/*
 * Fills one page of upgrade buttons from a facility's work spots and keeps it in step with what is
 * unlocked. Bind looks the facility up by name and hands it to Setup, which hides all buttons,
 * registers the page with the facility and shows the unlocked spots plus one. UpdateButtons and
 * ActiveNextButton then adjust the buttons Setup assigned, so they belong after it.
 */
#include "production/FacilityUpgrades_Screen.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "production/Area.h"
#include "production/AreaManager.h"
#include "production/Facility.h"
#include "production/WorkSpot.h"
#include "progression/UpgradeButton.h"

namespace game {

int FacilityUpgrades_Screen::ButtonCount(const Facility& f) {
    if (f.facilityType == FacilityType::Negotiation || f.facilityType == FacilityType::MoneyFarm) return 1;
    return int(f.workSpots.size());
}

void FacilityUpgrades_Screen::HideAll() {
    for (UpgradeButton* b : upgradeButtons)
        if (b) b->object().setActive(false);
}

void FacilityUpgrades_Screen::Setup(Facility* _facility) {
    // A page that moved on to another pyramid no longer hears the old facility's purchases.
    if (facility && facility != _facility && facility->facilityUpgradesScreen.get() == this)
        facility->facilityUpgradesScreen = nullptr;
    facility = _facility;
    // Hidden first, so buttons left from a facility with more spots do not stay on the page.
    HideAll();
    if (!facility) {
        // An unbound page still shows the name of the facility it looks for.
        if (title) title->text = facilityName;
        return;
    }
    if (title) title->text = facility->facilityName;
    facility->facilityUpgradesScreen = this;
    int unlocked = 0;
    for (const WorkSpot* s : facility->workSpots)
        if (s && s->is_Unlocked) ++unlocked;
    const AreaManager* manager = facility->parentArea ? facility->parentArea->parentManager : nullptr;
    const std::string areaName = manager ? manager->object().name() : std::string("Area");
    const int n = std::min(ButtonCount(*facility), int(upgradeButtons.size()));
    for (int i = 0; i < n; ++i) {
        UpgradeButton* b = upgradeButtons[size_t(i)];
        WorkSpot* spot = facility->workSpots[size_t(i)];
        if (!b || !spot) continue;
        // Scripts and the autoplay press the button by what it buys.
        b->object().setName("Upgrade_" + areaName + "_" + facility->object().name() + "_" + std::to_string(i));
        // With 2 spots unlocked, buttons 0, 1 and 2 show. Only the number of unlocked spots is
        // used, so this relies on spots being unlocked in list order.
        b->object().setActive(i < unlocked + 1);
        b->Setup(spot);
    }
}

void FacilityUpgrades_Screen::Bind(const Area* area) {
    Facility* found = nullptr;
    if (area)
        for (Facility* f : area->facilities)
            if (f && f->facilityName == facilityName) found = f;
    // If several facilities share the name, the last in the list is used.
    Setup(found);
}

void FacilityUpgrades_Screen::UpdateButtons() {
    for (UpgradeButton* b : upgradeButtons)
        if (b && b->object().activeSelf()) b->UpdateUpgradeText();
    for (size_t i = 1; i < upgradeButtons.size(); ++i) {
        UpgradeButton* before = upgradeButtons[i - 1];
        UpgradeButton* b = upgradeButtons[i];
        // The test reads the previous upgradable, not its button's visibility, so a run of locked
        // spots is hidden in one pass and only the first of them can stay.
        if (b && before && before->upgradable && !before->upgradable->IsUpgradableUnlocked())
            b->object().setActive(false);
    }
}

void FacilityUpgrades_Screen::ActiveNextButton() {
    if (!facility) return;
    const size_t n = std::min(size_t(ButtonCount(*facility)), upgradeButtons.size());
    for (size_t i = 0; i < n; ++i) {
        UpgradeButton* b = upgradeButtons[i];
        if (b && !b->object().activeSelf()) {
            b->object().setActive(true);
            // UpdateButtons skips inactive buttons, so the text may be out of date when one is
            // revealed.
            b->UpdateUpgradeText();
            break;
        }
    }
}

int FacilityUpgrades_Screen::ShownButtons() const {
    int shown = 0;
    for (const UpgradeButton* b : upgradeButtons)
        if (b && b->object().activeSelf()) ++shown;
    return shown;
}

}  // namespace game
