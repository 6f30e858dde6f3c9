// LongGameScene: the long-game managers and screens in one scene built in code, beside the core managers
// they lean on (game, currencies, record, loading screen), with small tables: levels needing 10, 25 and 50
// XP (1, 2, 3 diamonds), perks of a few levels, a mission of each kind. Registered as build index 0, so the
// ascension's reload rebuilds it; lookUp() finds the new managers after each entry.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LoadingScreen.h"
#include "core/PlayerDataSO.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/MissionSO.h"
#include "progression/PerksSO.h"
#include "tests/widgets/UiScene.h"
#include "ui/BoostManager.h"
#include "ui/MissionManager.h"
#include "ui/MissionPopup.h"
#include "ui/OfflineGains.h"
#include "ui/PerkButton.h"
#include "ui/PerksManager.h"
#include "ui/PrestigeSystem.h"
#include "ui/XPBar.h"
#include "widgets/Popup.h"

namespace game::testing {

// SetUp only fills the tables this fixture owns. A test or derived fixture then calls enter(),
// which starts a scene from build(), runs one frame and caches the managers through lookUp().
// build() gives the managers addresses of levels, perks and the mission assets rather than values
// of its own, so these must stay alive and in place as long as the scene does. The builder
// captures the fixture and reads the tables whenever it runs, so a change to them must come before
// enter() or a reload to be built in.
class LongGameScene : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        levels.playerLevels = {level(10, 1), level(25, 2), level(50, 3)};
        // perk() numbers each entry by its position, so the leading {0, 0} is level 0. TapBoost
        // therefore runs from level 0 to 2, and GainsBonus from 0 to 4.
        perks.perksInfos = {perk(0, PerkType::TapBoost, {{0, 0}, {1, 20}, {2, 40}}),
                            perk(1, PerkType::GainsBonus, {{0, 0}, {3, 10}, {5, 25}, {8, 50}, {12, 100}}),
                            perk(2, PerkType::AscensionBonus, {{0, 0}, {2, 20}, {4, 50}})};
        // SetUp can run more than once within a test, as the offline tests do between their cases.
        // Without the clear, the second pass would leave six assets, and build() would make six
        // missions and six rows.
        missionSos.clear();
        for (auto [type, name] : {std::pair{MissionType::MafiaGuysAmount, "Gang"},
                                  std::pair{MissionType::UndergroundStorageCapacity, "Vault"},
                                  std::pair{MissionType::MoneyLaunderingAmount, "Laundry"}}) {
            // Held through a pointer so that the asset's address survives the growth of
            // missionSos; build() hands that raw address to MissionManager.
            auto so = std::make_unique<MissionSO>();
            so->missionName = name;
            so->missionType = type;
            // The placeholder takes the target of the level in progress: "Reach 10" at first,
            // "Reach 40" once two levels are claimed.
            so->description = "Reach {0}";
            // Each pair is a target and the XP paid for claiming it. Reaching 10, 20 and 40 pays
            // 5, 10 and 20, so a finished mission has given 35 XP.
            so->missionLevels = {{10, 5}, {20, 10}, {40, 20}};
            missionSos.push_back(std::move(so));
        }
    }

    void enter() {
        startScene([this](eng::World& w) { build(w); });
        // The new objects get one frame to start before lookUp() caches them and the test begins
        // to use them.
        frames(1);
        lookUp();
    }
    // The cached pointers are not updated by a scene load. After a reload they still name the old
    // scene's objects until this runs again, so a test that reloads by other means than
    // waitForReload() must call it itself.
    void lookUp() {
        game = GameManager::Instance();
        money = ConsumableManager::Instance();
        data = DataManager::Instance();
        prestige = PrestigeSystem::Instance();
        perksPanel = PerksManager::Instance();
        box = PerkInfosToBuyScreen::Instance();
        missions = MissionManager::Instance();
        missionPopup = MissionPopup::Instance();
        bar = XPBar::Instance();
        boosts = BoostManager::Instance();
        offline = OfflineGains::Instance();
        greeting = ScreenAfterReset::Instance();
    }
    // Frames until the scene has been loaded again (or limit real seconds), then one for its starts.
    bool waitForReload(float limit = 6) {
        // The count is taken on entry, so only a load that completes after this call is noticed.
        // If the reload finished earlier, the wait runs to its limit and returns false.
        const int loads = engine().scenes().loadsCompleted();
        const float start = realNow();
        while (engine().scenes().loadsCompleted() == loads && realNow() - start < limit) frames(1);
        // The loop also ends when time runs out, so the count decides which it was. On false the
        // cached pointers are left as they were.
        if (engine().scenes().loadsCompleted() == loads) return false;
        frames(1);
        lookUp();
        return true;
    }
    // Searches the current panel by type, so the order in which build() adds the branches does not
    // matter. It needs perksPanel, hence enter() first, and throws for a type without a branch,
    // which stops the test there instead of handing back a null.
    ParentPerkButton& branch(PerkType type) {
        for (const auto& p : perksPanel->parentPerkButton)
            if (p->perkType == type) return *p;
        throw std::logic_error("no branch");
    }
    // The button of a perk's level: 1 is the parent, the others its branch's.
    PerkButton& levelButton(PerkType type, int levelIndex) {
        // Level 1 has no entry of its own to search for: the branch's parent is itself a
        // PerkButton and stands for it. Higher levels are matched by LevelIndex(), not by their
        // position in levelButtons.
        ParentPerkButton& parent = branch(type);
        if (levelIndex == 1) return parent;
        for (const auto& b : parent.levelButtons)
            if (b->LevelIndex() == levelIndex) return *b;
        throw std::logic_error("no level button");
    }
    eng::Button& buy() { return *box->button; }

    // The scene's managers point into these three members, so they must not be replaced by objects
    // elsewhere while a scene is running.
    PlayerDataSO levels;
    PerksSO perks;
    std::vector<std::unique_ptr<MissionSO>> missionSos;

    // Non-owning, and null until enter() has run; the scene owns what they point to.
    GameManager* game = nullptr;
    ConsumableManager* money = nullptr;
    DataManager* data = nullptr;
    PrestigeSystem* prestige = nullptr;
    PerksManager* perksPanel = nullptr;
    PerkInfosToBuyScreen* box = nullptr;
    MissionManager* missions = nullptr;
    MissionPopup* missionPopup = nullptr;
    XPBar* bar = nullptr;
    BoostManager* boosts = nullptr;
    OfflineGains* offline = nullptr;
    ScreenAfterReset* greeting = nullptr;

private:
    static PlayerLevel level(int xp, float diamonds) {
        return {xp, Reward{{Consumable{diamonds, ConsumableType::Diamond}}}};
    }
    static PerksInfo perk(int index, PerkType type, std::vector<eng::Vec2> levels) {
        PerksInfo info;
        info.index = index;
        // The enum's name serves as the perk's name, and build() names the branch's scene object
        // the same way.
        info.name = std::string(eng::enumName(type));
        info.description = "more";
        info.type = type;
        for (size_t i = 0; i < levels.size(); ++i) info.perksLevels.push_back({int(i), {}, false, levels[i]});
        return info;
    }
    static eng::SceneObject& child(eng::World& w, eng::SceneObject& parent, const std::string& name) {
        return w.createObject(name, &parent.transform());
    }
    // The Popup component goes on the host, which stays active, while the Container under it
    // starts inactive and hides the panel and the dim together. Callers attach their buttons and
    // texts to the host beside the Container, so those stay active even while the popup is closed.
    static Popup& popup(eng::World& w, eng::SceneObject& host) {
        Popup& p = host.addComponent<Popup>();
        eng::SceneObject& c = child(w, host, "Container");
        c.setActive(false);
        p.container = &c;
        p.popup = &child(w, c, "Panel").transform();
        p.background = &child(w, c, "Dim").addComponent<eng::Image>();
        return p;
    }
    static eng::Button& button(eng::World& w, eng::SceneObject& parent, const std::string& name) {
        eng::SceneObject& o = child(w, parent, name);
        o.addComponent<eng::Image>();
        return o.addComponent<eng::Button>();
    }

    void build(eng::World& w) {
        // As the shipped scene: nothing wakes before every piece is in place.
        eng::World::DeferHooks defer(w);
        eng::SceneObject& managers = w.createObject("Managers");
        managers.addComponent<GameManager>().playerDataSO = &levels;
        managers.addComponent<ConsumableManager>();
        managers.addComponent<PrestigeSystem>();
        MissionManager& m = managers.addComponent<MissionManager>();
        // The order is kept, so mission i comes from missionSos[i]: 0 is Gang, 1 is Vault and 2 is
        // Laundry. The tests address missions by these indices.
        for (const auto& so : missionSos) m.missionSos.push_back(so.get());
        BoostManager& b = managers.addComponent<BoostManager>();
        b.flyingBoostDatas = {{2, 60}};
        managers.addComponent<DataManager>();

        eng::SceneObject& loading = w.createObject("Loading");
        LoadingScreen& l = loading.addComponent<LoadingScreen>();
        l.canvasGroup = &loading.addComponent<eng::CanvasGroup>();
        eng::SceneObject& lc = child(w, loading, "Container");
        // Starts inactive so that the loading screen is not showing when the scene opens; the
        // component itself sits on the active parent.
        lc.setActive(false);
        l.container = &lc;

        eng::SceneObject& after = w.createObject("ScreenAfterReset");
        ScreenAfterReset& s = after.addComponent<ScreenAfterReset>();
        s.canvasGroup = &after.addComponent<eng::CanvasGroup>();
        eng::SceneObject& sc = child(w, after, "Container");
        // Hidden at the start in the same way, with the title and the points text inside it.
        sc.setActive(false);
        s.container = &sc;
        s.tweenableElements = {{&child(w, sc, "Title").transform(), nullptr, nullptr, {}}};
        s.pointsGainedTxt = &child(w, sc, "Points").addComponent<eng::Text>();

        eng::Canvas& canvas = overlayCanvas(w, "UI");
        eng::SceneObject& ui = canvas.object();

        eng::SceneObject& perksHost = child(w, ui, "Perks");
        PerksManager& pm = perksHost.addComponent<PerksManager>();
        pm.popup = &popup(w, perksHost);
        pm.perksSO = &perks;
        pm.prestigeButton = &button(w, perksHost, "Ascend");
        pm.prestigePointsTxt = &child(w, perksHost, "Balance").addComponent<eng::Text>();
        pm.prestigePointsToGetTxt = &child(w, perksHost, "ToGet").addComponent<eng::Text>();
        // The factory captures nothing and receives its world and parent as arguments, so it can
        // still run after build() has returned, whenever a branch makes its level buttons.
        const eng::Template<PerkButton> levelTemplate("level", [](eng::World& tw, eng::Transform* parent) -> PerkButton& {
            eng::SceneObject& o = tw.createObject("Level", parent);
            o.addComponent<eng::RectTransform>();
            o.addComponent<eng::Button>();
            PerkButton& pb = o.addComponent<PerkButton>();
            pb.unlockedGO = &tw.createObject("Unlocked", &o.transform());
            pb.rightLine = &tw.createObject("RightLine", &o.transform());
            return pb;
        });
        // The sides are mixed so that the scene has branches growing both ways: two to the right
        // and one to the left.
        for (auto [type, side] : {std::pair{PerkType::TapBoost, BranchSide::Right},
                                  std::pair{PerkType::GainsBonus, BranchSide::Left},
                                  std::pair{PerkType::AscensionBonus, BranchSide::Right}}) {
            eng::SceneObject& o = child(w, perksHost, std::string(eng::enumName(type)));
            o.addComponent<eng::Button>();
            ParentPerkButton& parent = o.addComponent<ParentPerkButton>();
            parent.perkType = type;
            parent.branchSide = side;
            parent.perkButtonTemplate = levelTemplate;
            parent.unlockedGO = &child(w, o, "Unlocked");
            // Both grids are supplied whatever the branch's side, so changing a side in the table
            // above needs no other change here.
            parent.rightGrid = &child(w, o, "Right").transform();
            parent.leftGrid = &child(w, o, "Left").transform();
            pm.parentPerkButton.push_back(&parent);
        }
        eng::SceneObject& boxHost = child(w, ui, "InfoBox");
        PerkInfosToBuyScreen& info = boxHost.addComponent<PerkInfosToBuyScreen>();
        info.button = &button(w, boxHost, "Buy");
        info.lockedButton = &child(w, boxHost, "Locked");
        info.unavailable = &child(w, boxHost, "Unavailable");
        info.description = &child(w, boxHost, "Description").addComponent<eng::Text>();

        eng::SceneObject& next = child(w, ui, "NextRun");
        NextRunInfosPopup& n = next.addComponent<NextRunInfosPopup>();
        n.popup = &popup(w, next);
        n.laterPointsTxt = &child(w, next, "Later").addComponent<eng::Text>();
        n.currentPointsTxt = &child(w, next, "Current").addComponent<eng::Text>();
        pm.nextRunInfosPopup = &n;

        eng::SceneObject& missionsHost = child(w, ui, "Missions");
        MissionPopup& mp = missionsHost.addComponent<MissionPopup>();
        mp.popup = &popup(w, missionsHost);
        mp.claimAll = &button(w, missionsHost, "ClaimAll");
        // One row is made for each mission asset, in the same order, so row i belongs to mission
        // i.
        for (size_t i = 0; i < missionSos.size(); ++i) {
            eng::SceneObject& row = child(w, missionsHost, "Row" + std::to_string(i));
            MissionButton& r = row.addComponent<MissionButton>();
            r.button = &button(w, row, "Claim");
            r.maxed = &child(w, row, "Maxed");
            r.description = &child(w, row, "Description").addComponent<eng::Text>();
            // Three stars match the three levels in each mission's ladder. A longer ladder in
            // SetUp would need more stars here.
            for (int s = 0; s < 3; ++s) r.stars.push_back(&child(w, row, "Star" + std::to_string(s)));
            mp.missionButtons.push_back(&r);
        }
        child(w, missionsHost, "Notification").addComponent<MissionNotification>().icon =
            &child(w, missionsHost, "Dot").addComponent<eng::Image>();
        eng::SceneObject& barHost = child(w, missionsHost, "XPBar");
        // The bar's levelText is not wired in this scene, so it suits tests of XP and rewards
        // rather than of the level's caption.
        XPBar& x = barHost.addComponent<XPBar>();
        x.xpSlider = &child(w, barHost, "Slider").addComponent<eng::Slider>();
        x.xpText = &child(w, barHost, "XP").addComponent<eng::Text>();
        x.diamondGainFeedback = &child(w, barHost, "Flyer").transform();
        mp.xPBar = &x;

        eng::SceneObject& offlineHost = child(w, ui, "Offline");
        OfflineGains& og = offlineHost.addComponent<OfflineGains>();
        og.canvasGroup = &offlineHost.addComponent<eng::CanvasGroup>();
        // Unlike the popups' buttons, the collect button lies inside the container, so it is
        // hidden along with the offer until there is one.
        eng::SceneObject& oc = child(w, offlineHost, "Container");
        oc.setActive(false);
        og.container = &oc;
        og.acceptButton = &button(w, oc, "Collect");

        eng::SceneObject& boostHost = child(w, ui, "BoostPopup");
        FlyingBoostPopup& fp = boostHost.addComponent<FlyingBoostPopup>();
        fp.popup = &popup(w, boostHost);
        fp.button = &button(w, boostHost, "Get");
        fp.description = &child(w, boostHost, "Description").addComponent<eng::Text>();

        eng::SceneObject& rvHost = child(w, ui, "FakeRv");
        FakeRvPopup& rv = rvHost.addComponent<FakeRvPopup>();
        rv.popup = &popup(w, rvHost);
        rv.skip = &child(w, rvHost, "Skip");
        // The button and the timer both hang under Skip, so switching that one object shows or
        // hides the pair.
        rv.skipButton = &button(w, *rv.skip, "SkipButton");
        rv.timerTxt = &child(w, *rv.skip, "Timer").addComponent<eng::Text>();
    }
};

}  // namespace game::testing
