/*
 * Draws a perk's branch of level buttons and the box that describes the selected one. A parent
 * button's Setup builds the further buttons and registers them with PerksManager, whose refreshes
 * then call UpdatePerkInfo on each. What a button or the box shows follows from comparing its
 * level index with the perk's current level. A click clears the old selection through the shared
 * UnselectButtons event, records the new one in PerksManager and redraws the box.
 */
#include "ui/PerkButton.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "core/NumberFormatter.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/ButtonLook.h"
#include "ui/PerksManager.h"
#include "ui/PlainNumber.h"
#include "ui/PrestigeSystem.h"

namespace game {
namespace {

std::string upper(std::string s) {
    // The unsigned char parameter matters: toupper is undefined for negative values, which plain
    // char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}


// An unset reference is skipped, so a button may lack some of its lines or marks.
void show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.get()) s->setActive(on);
}

int perkLevel(const PerksInfo& info) {
    const PerksManager* manager = PerksManager::Instance();
    return manager ? manager->GetPerkLevel(info.type) : 0;
}

}  // namespace

void PerkButton::onCreate() {
    // The event is static and outlives the button, and the handler holds a bare this, so onDestroy
    // must drop the subscription.
    unselect_ = UnselectButtons.subscribe([this] {
        isSelected = false;
        show(selectedGO, false);
        show(unselectedGO, true);
    });
    if (eng::Button* b = object().getComponent<eng::Button>()) click_ = b->onClick.subscribe([this] { On_Click(); });
}

void PerkButton::onDestroy() {
    unselect_ = {};
    click_ = {};
}

void PerkButton::Setup(const PerksInfo& info, const PerksLevel& level, ParentPerkButton* parent) {
    myBaseInfos = info;
    myLevelInfos = level;
    if (eng::Image* i = myIcon.get(); i && !level.icon.name.empty()) i->sprite = level.icon.name;
    parentPerkButton = parent;
}

void PerkButton::UpdatePerkInfo() {
    const int L = perkLevel(myBaseInfos);
    const int i = myLevelInfos.index;
    // True once the perk's level has reached this button: at level 2, indexes 1 and 2 are unlocked
    // and 3 is not.
    isUnlocked = i - 1 < L;
    show(selectedGO, isSelected);
    show(unselectedGO, !isSelected);
    show(unlockedGO, isUnlocked);
    // All four go off first, because the branches below only decide which ones to show.
    for (auto* line : {&rightLine, &leftLine, &topLine, &downLine}) show(*line, false);
    const ParentPerkButton* parent = parentPerkButton.get();
    const bool left = parent && parent->branchSide == BranchSide::Left;
    // PerksManager sets up a parent button with itself as parent; that is what marks it here.
    const bool isParent = parent == this;
    if (isParent) {
        if (!isUnlocked) return;
        const PerksManager* manager = PerksManager::Instance();
        const int perkCount = manager && manager->perksSO ? int(manager->perksSO->perksInfos.size()) : 0;
        // The vertical lines join neighbouring perks, so the ends lack one: of three perks, index
        // 0 shows only the lower line, 1 both, 2 only the upper.
        show(topLine, myBaseInfos.index != 0);
        show(downLine, myBaseInfos.index != perkCount - 1);
        show(left ? leftLine : rightLine, true);
        return;
    }
    // Right branch with five table entries (last is 4): unlocked levels 2 and 3 show a line, 4
    // does not. On the left, level 2 shows none, and the next level to buy shows its line while
    // still locked: at level 2 that is index 3.
    const int last = int(myBaseInfos.perksLevels.size()) - 1;
    if (isUnlocked)
        show(rightLine, left ? i > 2 : (L >= i && i != last));
    else if (left)
        show(rightLine, i == L + 1 && i > 2);
}

void PerkButton::On_Click() {
    // This button hears the event as well, so isSelected must be set after it.
    UnselectButtons();
    if (PerksManager* manager = PerksManager::Instance()) manager->selectedPerkButton = this;
    isSelected = true;
    UpdatePerkInfo();
    if (PerkInfosToBuyScreen* box = PerkInfosToBuyScreen::Instance()) box->UpdateInfos(*this);
}

void ParentPerkButton::Setup(const PerksInfo& info, const PerksLevel& level, ParentPerkButton* parent) {
    PerkButton::Setup(info, level, parent);
    PerksManager* manager = PerksManager::Instance();
    // Registered before the early return below, so refreshes reach the parent even when it has no
    // further levels. Setup appends each time, so a second call would build the branch again.
    if (manager) manager->perkButtons.push_back(this);
    eng::Transform* grid = (branchSide == BranchSide::Left ? leftGrid : rightGrid).get();
    if (!perkButtonTemplate.valid() || info.perksLevels.size() < 3) return;
    std::vector<size_t> order;
    // Entry 1 belongs to the parent, so the built buttons start at 2. With five entries and a
    // spacing of 150, the right side builds 2, 3, 4 at x 0, 150, 300, and the left builds 4, 3, 2
    // at -300, -150, 0.
    for (size_t l = 2; l < info.perksLevels.size(); ++l) order.push_back(l);
    if (branchSide == BranchSide::Left) std::reverse(order.begin(), order.end());
    const int count = int(order.size());
    for (int k = 0; k < count; ++k) {
        const size_t l = order[size_t(k)];
        PerkButton& b = world().instantiate(perkButtonTemplate, grid);
        // Right: level 2 next to the parent and on outwards; left: built from the top level down, so the
        // last one built (level 2) lands next to the parent.
        if (auto* rt = b.object().getComponent<eng::RectTransform>())
            rt->anchoredPosition = {branchSide == BranchSide::Left ? -float(count - 1 - k) * buttonSpacing
                                                                   : float(k) * buttonSpacing,
                                    0};
        b.object().setName(object().name() + "_L" + std::to_string(l));
        b.Setup(info, info.perksLevels[l], this);
        levelButtons.push_back(&b);
        if (manager) manager->perkButtons.push_back(&b);
    }
}

void PerkInfosToBuyScreen::UpdateInfos(const PerkButton& b) {
    const PerksInfo& info = b.myBaseInfos;
    const PerksLevel& level = b.myLevelInfos;
    const int L = perkLevel(info);
    const int i = level.index;
    if (eng::Image* im = icon.get(); im && !level.icon.name.empty()) im->sprite = level.icon.name;
    if (eng::Text* t = price.get()) t->text = NumberFormatter::FormatValue(std::int64_t(level.price_value.x));
    if (eng::Text* t = tittle.get()) t->text = upper(info.name);
    if (eng::Text* t = description.get())
        t->text =
            upper(info.description) + " <color=#A0CC35>+ " + plainNumber(level.price_value.y) + "%</color>";
    eng::Button* buy = button.get();
    if (!buy) return;
    // With the perk at level 1, index 3 is locked behind index 2, index 2 is the one on sale, and
    // index 1 is owned, which hides the buy button.
    if (L < i - 1) {
        show(lockedButton, true);
        show(unavailable, false);
        SetButtonLook(*buy, false);
        buy->object().setActive(true);
    } else if (!(i - 1 < L)) {
        show(lockedButton, false);
        const PrestigeSystem* prestige = PrestigeSystem::Instance();
        const bool affordable = prestige && prestige->CheckPrestigePoints(level.price_value.x);
        show(unavailable, !affordable);
        // Set both ways: a box that showed a locked level before must let the next one be bought.
        SetButtonLook(*buy, affordable);
        buy->object().setActive(true);
    } else {
        show(lockedButton, false);
        show(unavailable, false);
        buy->object().setActive(false);
    }
}

}  // namespace game
