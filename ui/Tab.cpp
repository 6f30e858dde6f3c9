#include "ui/Tab.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "ui/CanvasManager.h"
#include "ui/TabManager.h"
#include "ui/UpgradesManager.h"

namespace game {

void Tab::Setup(int _index, TabManager* _manager, bool _unlocked) {
    index = _index;
    manager = _manager;
    if (isGlobal) {
        unlocked = true;
        return;
    }
    unlocked = _unlocked;
    if (unlocked) {
        if (numberText) numberText->text = std::to_string(index + 1);
        if (pyramidIcon && manager) pyramidIcon->sprite = manager->pyramidSprite.name;
    } else {
        if (numberText) numberText->text = " ";
        if (pyramidIcon) {
            if (manager) pyramidIcon->sprite = manager->lockSprite.name;
            pyramidIcon->color = eng::Color{1, 1, 1, 1};
        }
    }
}

void Tab::Unlock() {
    unlocked = true;
    if (pyramidIcon && manager) pyramidIcon->sprite = manager->pyramidSprite.name;
    if (numberText) numberText->text = std::to_string(index + 1);
}

void Tab::ScaleContent(float to) {
    if (!content) return;
    eng::tw::scale(content->transform(), to, kScaleSeconds).realtime();
}

void Tab::Select() {
    ScaleContent(kSelectedScale);
}
void Tab::Unselect() {
    ScaleContent(1);
}

void Tab::OnClick() {
    if (UpgradesManager* upgrades = UpgradesManager::Instance()) upgrades->HideGlobalUpgrades();
    if (!manager) return;
    if (manager->currentTab == this && manager->tabsUp) {
        manager->HideTabs();
        if (CanvasManager* hud = CanvasManager::Instance()) hud->ToggleTrainInfos(true);
        return;
    }
    manager->SelectTab(this);
}

void Tab::OnClickGlobal() {
    if (!canSelectTab || !manager) return;
    if (UpgradesManager* upgrades = UpgradesManager::Instance()) upgrades->ShowGlobalUpgrades();
    manager->SelectTab(this);
}

}  // namespace game
