/*
 * Adds a "screens" part to the answer: the view shown, the tabs, and the offers whose buttons can
 * be pressed now, each with its price and whether the clean money covers it. The offers are
 * gathered kind by kind from the world's buttons, and all pass through one lambda that drops those
 * that cannot be pressed. Without an engine or a ProductionManager the answer is left untouched.
 */
#include "app/ScreensState.h"

#include "core/ConsumableManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "production/AddNewSpotButton.h"
#include "production/AreaInfo.h"
#include "production/AreaManager.h"
#include "production/BuyAreaButton.h"
#include "production/ProductionManager.h"
#include "production/ProductionProps.h"
#include "production/ProductionTypes.h"
#include "production/WorkSpot.h"
#include "progression/Upgradable.h"
#include "progression/UpgradeButton.h"
#include "ui/Tab.h"
#include "ui/TabManager.h"

namespace app {
namespace {

// Accepts null, so the callers below can pass a button pointer without testing it first.
bool pressable(const eng::Button* b) {
    return b && b->isActiveAndEnabled() && b->isInteractable();
}

// Without a ConsumableManager the balance counts as 0, so only offers priced at 0 are affordable.
float clean() {
    const game::ConsumableManager* money = game::ConsumableManager::Instance();
    return money ? money->cleanMoney.value : 0;
}

}  // namespace

void describeScreens(eng::Json& answer) {
    eng::Engine* engine = eng::Engine::currentOrNull();
    if (!engine || !game::ProductionManager::Instance()) return;
    const eng::World& world = engine->world();
    eng::Json screens{{"productionView", game::ProductionHooks::viewShown}};
    if (const game::TabManager* tabs = game::TabManager::Instance()) {
        // The areas with a tab of their own that are bought: the pyramids, not the builders' yard.
        const game::ProductionManager& production = *game::ProductionManager::Instance();
        int owned = 0;
        // Tab i belongs to area manager i, and the loop stops at the shorter of the two: with 3
        // area tabs and 4 managers, the fourth is not counted even when unlocked.
        for (int i = 0; i < tabs->AreaTabCount() && size_t(i) < production.areaManagers.size(); ++i)
            if (production.areaManagers[size_t(i)] && production.areaManagers[size_t(i)]->isUnlocked) ++owned;
        screens["pyramids"] = owned;
        screens["tabsUp"] = tabs->tabsUp;
        screens["currentTab"] =
            tabs->currentTab ? eng::Json(tabs->currentTab->object().name()) : eng::Json(nullptr);
    }
    eng::Json offers = eng::Json::array();
    // The pressable test must come first, as it also guards the use of b below. A balance equal to
    // the price is enough.
    auto offer = [&](const eng::Button* b, const char* kind, float price) {
        if (!pressable(b)) return;
        offers.push_back({{"name", b->object().name()},
                          {"kind", kind},
                          {"price", eng::jsonFloat(price)},
                          {"affordable", clean() >= price}});
    };
    for (const game::UpgradeButton* u : world.findObjectsOfType<game::UpgradeButton>()) {
        if (!u->upgradable || u->maxLevel) continue;
        // A locked upgrade is priced by its upgradable, an unlocked one by the button's own
        // currentPrice.
        const float price = u->isUpgradeLocked ? float(u->upgradable->UpgradablePrice()) : u->currentPrice;
        offer(u->button.get(), "upgrade", price);
    }
    for (const game::AddNewSpotButton* s : world.findObjectsOfType<game::AddNewSpotButton>())
        if (!s->isFull) offer(s->button.get(), "spot", float(s->Price()));
    // Repairs, like the builds below, are listed at price 0.
    for (const game::BrokenMachine* m : world.findObjectsOfType<game::BrokenMachine>())
        if (m->spot && m->spot->Is_Broken) offer(m->repair.get(), "repair", 0);
    for (const game::StartBuildingButton* b : world.findObjectsOfType<game::StartBuildingButton>())
        offer(b->button, "build", 0);
    for (const game::BuyAreaButton* b : world.findObjectsOfType<game::BuyAreaButton>())
        if (b->areaManager && b->areaManager->areaInfo)
            offer(b->button, "area", b->areaManager->areaInfo->price);
    screens["offers"] = offers;
    answer["screens"] = screens;
}

}  // namespace app
