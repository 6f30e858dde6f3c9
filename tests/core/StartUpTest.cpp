/*
 * Checks the order in which a scene comes alive: creation hooks, the restoring of saved values,
 * the loaded event, then the start hooks. Probe components write each thing they hear into one log
 * owned by the fixture, and the tests compare that log as a whole, so a changed order fails as
 * surely as a lost event. Other tests reload the scene or build it with two managers or none, to
 * check what Instance() finds and that old subscriptions are gone.
 */
#include <string>
#include <vector>

#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "tests/core/CoreFixture.h"

namespace game {
namespace {

// Records what the start-up looks like from an ordinary component of the scene.
class StartProbe : public eng::Component {
public:
    // The log is kept by reference and must outlive the scene; because the fixture owns it,
    // entries from before and after a reload land in the same vector.
    StartProbe(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void onCreate() override {
        log_.push_back(name_ + " create");
        // Subscribing in the creation hook is what lets the early probe catch the loaded event,
        // which is raised before the start hooks run.
        loaded_ = DataManager::OnLoaded.subscribe([this] {
            // The currencies were restored by an earlier subscriber of the same event.
            const float money = ConsumableManager::Instance()->cleanMoney.value;
            // The cast drops the fraction, so 12.5 is logged as 12 and 112.5 as 112.
            log_.push_back(name_ + " hears loaded, clean money " + std::to_string(int(money)));
        });
        tutorial_ =
            DataManager::TutorialStart.subscribe([this] { log_.push_back(name_ + " hears tutorial start"); });
    }
    void onStart() override { log_.push_back(name_ + " start"); }

private:
    std::string name_;
    std::vector<std::string>& log_;
    eng::Subscription loaded_, tutorial_;
};

class StartUp : public testing::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // The record has to be stored before the scene is built, because it is read during
        // creation.
        prefs.setString("Save_Data", R"({"cleanMoney":12.5,"dirtyMoney":3,"diamond":2,"currentLevel":4})");
    }
    // DataManager deliberately before ConsumableManager: the execution order, not the scene order, decides.
    void build(eng::World& w) {
        eng::SceneObject& o = w.createObject("Managers");
        // The early probe is created ahead of the managers and the late one after them; between
        // them they show which events a component can still hear.
        o.addComponent<StartProbe>("early", log);
        o.addComponent<DataManager>();
        o.addComponent<GameManager>();
        o.addComponent<ConsumableManager>();
        w.createObject("Late").addComponent<StartProbe>("late", log);
    }
    std::vector<std::string> log;
};

TEST_F(StartUp, CurrenciesAreRestoredBeforeAnyoneHearsOnLoadedAndStartsComeAfterAllCreates) {
    int changes = 0;
    // Subscribed before the scene exists, so a change raised while the saved values are being
    // restored would be counted.
    eng::Subscription counter = ConsumableManager::OnValueChanged.subscribe([&] { ++changes; });
    startScene([this](eng::World& w) { build(w); });
    headless->frames(1);

    // Every creation hook before any start hook, so a late subscriber still hears TutorialStart.
    const std::vector<std::string> expected = {
        "early create", "early hears loaded, clean money 12", "late create",
        "early start",  "early hears tutorial start",         "late hears tutorial start",
        "late start"};
    // The late probe has no loaded entry because that event was over before its creation. Both
    // probes hear the tutorial event, which arrives between the two start hooks.
    EXPECT_EQ(log, expected);
    ConsumableManager* money = ConsumableManager::Instance();
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->cleanMoney.value, 12.5f);
    EXPECT_EQ(money->dirtyMoney.value, 3.0f);
    EXPECT_EQ(money->diamond.value, 2.0f);
    // Restoring is a plain copy, not a change.
    EXPECT_EQ(changes, 0);
}

TEST_F(StartUp, AReloadFindsTheNewManagersAndDoesNotDoubleTheSubscriptions) {
    startScene([this](eng::World& w) { build(w); });
    headless->frames(1);
    // A Ref notices when its object is destroyed, so it can be tested after the reload, where a
    // raw pointer would dangle.
    const eng::Ref<DataManager> first = DataManager::Instance();
    // 12.5 + 100 is saved as 112.5, and the reloaded scene has to read that value back.
    ConsumableManager::Instance()->cleanMoney.Increment(100);
    first->SaveData();
    // Marks the old GameManager; finding the flag false after the reload shows that a new one has
    // taken its place.
    GameManager::Instance()->buttonPlayHit = true;

    // Drops the first scene's entries, so the comparison below sees the reload alone.
    log.clear();
    reload();
    headless->frames(1);
    EXPECT_FALSE(first);
    ASSERT_NE(DataManager::Instance(), nullptr);
    EXPECT_EQ(ConsumableManager::Instance()->cleanMoney.value, 112.5f);
    EXPECT_FALSE(GameManager::Instance()->buttonPlayHit);
    // This scene's ConsumableManager and two probes; the old scene's subscribers left when destroyed.
    EXPECT_EQ(DataManager::OnLoaded.subscriberCount(), 3u);
    const std::vector<std::string> expected = {
        "early create", "early hears loaded, clean money 112", "late create",
        "early start",  "early hears tutorial start",          "late hears tutorial start",
        "late start"};
    EXPECT_EQ(log, expected);
}

TEST_F(StartUp, TwoManagersOfOneKindKeepTheFirstAndLogOnce) {
    eng::Log::Capture capture;
    GameManager* firstFound = nullptr;
    startScene([&](eng::World& w) {
        firstFound = &w.createObject("A").addComponent<GameManager>();
        w.createObject("B").addComponent<GameManager>();
    });
    EXPECT_EQ(GameManager::Instance(), firstFound);
    // Asked twice on purpose: the same manager has to come back, and the error below may still be
    // logged only once.
    EXPECT_EQ(GameManager::Instance(), firstFound);
    EXPECT_EQ(capture.count(eng::LogLevel::Error, "There is more than one GameManager in the scene."), 1);
}

TEST_F(StartUp, InstanceIsEmptyWithoutAManagerAndAfterItsSceneIsGone) {
    int builds = 0;
    startScene([&](eng::World& w) {
        // The reload runs this builder again; only the first run adds a manager, so the second
        // scene has none, and Instance() must not hand out the destroyed one.
        if (builds++ == 0) w.createObject("Managers").addComponent<GameManager>();
    });
    ASSERT_NE(GameManager::Instance(), nullptr);
    reload();
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

}  // namespace
}  // namespace game
