// The game scene as it ships: its files build without a problem into a pool the camera sees above the buy
// panel, the pools' templates make working copies, and the saved record reaches the pool through the data
// manager, entries that resolve to nothing skipped.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Assets.h"
#include "engine/content/SceneDump.h"
#include "app/scenes/AscentiaScene.h"
#include "core/DataManager.h"
#include "core/PlayerDataJson.h"
#include "engine/EngineSetup.h"
#include "engine/core/Headless.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "merge/Balloon.h"
#include "merge/BalloonPoolManager.h"
#include "merge/Item.h"
#include "merge/ItemButton.h"
#include "merge/ItemsManager.h"
#include "merge/Pool.h"
#include "merge/Shop.h"
#include "core/GameManager.h"
#include "train/LevelController.h"
#include "train/LevelEndScreen.h"
#include "train/LevelListSO.h"
#include "progression/Upgradable.h"
#include "widgets/CameraController.h"
#include "widgets/FeedbackText.h"
#include "widgets/FeedbackTextManager.h"

namespace game {
namespace {

// Runs the real scene builder on a headless engine, with preferences in memory and a clock the
// test owns. A test first puts its saved record into prefs or changes chain state through assets,
// then calls start(), because the scene takes both in while it comes up. After that it advances
// the game with headless->frames or headless->seconds.
class ShippedScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Singletons and other static state outlive a test within one process, so they are cleared
        // before the engine is built and again after it is gone.
        eng::StaticState::resetAll();
        eng::Screen::setSize(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight);
        headless = std::make_unique<eng::Headless>();
        headless->engine().addSystem<eng::Platform>(prefs, clock, eng::Services{});
        eng::installStandardSystems(headless->engine(), std::make_unique<eng::ScriptedInput>());
    }
    void TearDown() override {
        // The engine goes first, so the scene's objects are torn down while the static state they
        // may refer to still stands.
        headless.reset();
        eng::StaticState::resetAll();
    }
    // Registers the builder, starts scene 0 and runs one frame. The builder is kept and runs again
    // on a reload, with the same assets object, so chain state carries over from one load to the
    // next unless the game resets it.
    void start() {
        headless->addScene("Ascentia", [this](eng::World& w) { buildAscentiaScene(w, assets); });
        headless->start(0);
        headless->frames(1);
    }
    eng::World& world() { return headless->world(); }
    // Throws when nothing is found, so a renamed or hidden object fails the test with its name
    // instead of through a null reference.
    eng::SceneObject& object(std::string_view name) {
        eng::SceneObject* o = world().find(name);
        if (!o) throw std::runtime_error("no active object " + std::string(name));
        return *o;
    }
    ItemEvolutionSO& fuel() { return assets.get<ItemEvolutionSO>("asset:items/fuel"); }

    // Its own assets, so chain state never leaks between tests.
    eng::Assets assets{ASCENTIA_CONTENT_DIR};
    eng::MemoryPreferenceStore prefs;
    eng::FakeClock clock;
    std::unique_ptr<eng::Headless> headless;
};

TEST_F(ShippedScene, BuildsWithoutAProblemAndWiresThePool) {
    // The capture has to exist before start(), or the lines logged while the scene is built would
    // be missed.
    eng::Log::Capture log;
    ASSERT_NO_THROW(start());
    for (const eng::Log::Line& line : log.lines()) EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;

    ItemsManager* items = ItemsManager::Instance();
    Pool* pool = Pool::Instance();
    ASSERT_TRUE(items && pool && DataManager::Instance());
    EXPECT_EQ(DataManager::Instance()->itemsManager.get(), items);
    ASSERT_EQ(items->itemEvolutions.size(), 3u);
    // Compares addresses: the scene must hold the very asset that the fixture hands out. Other
    // tests rely on this when they change or read chain state through fuel().
    EXPECT_EQ(items->itemEvolutions[0], &fuel());
    EXPECT_EQ(items->itemEvolutions[1]->category, Category::Power);
    EXPECT_EQ(items->itemEvolutions[2]->category, Category::Earnings);
    EXPECT_EQ(pool->spawnPoints.size(), 4u);
    EXPECT_GE(pool->tutorialPos.size(), 6u);

    // Every entry point lies inside the pool volume, above the floor and the walls' solid colliders.
    eng::SceneObject* volume = world().findWithTag(Item::kPoolTag);
    eng::SceneObject* pit = world().findWithTag(Item::kPitTag);
    ASSERT_TRUE(volume && pit);
    ASSERT_TRUE(volume->getComponent<eng::BoxCollider>()->isTrigger());
    ASSERT_TRUE(pit->getComponent<eng::BoxCollider>()->isTrigger());
    const eng::Bounds inside = volume->getComponent<eng::BoxCollider>()->bounds();
    // The pit's top lies more than one unit below the pool's floor, so an item resting at the
    // bottom of the pool stays clear of the pit's trigger.
    EXPECT_LT(pit->getComponent<eng::BoxCollider>()->bounds().max().y, inside.min().y - 1);
    // A copy, so that adding the tutorial positions leaves the pool's own list of spawn points as
    // it was.
    std::vector<eng::Ref<eng::Transform>> points = pool->spawnPoints;
    points.insert(points.end(), pool->tutorialPos.begin(), pool->tutorialPos.end());
    for (const eng::Ref<eng::Transform>& p : points) {
        ASSERT_TRUE(p);
        EXPECT_TRUE(inside.contains(p->position())) << p->object().name();
    }
    const std::vector<eng::BoxCollider*> walls = pool->poolWall->getComponentsInChildren<eng::BoxCollider>();
    EXPECT_EQ(walls.size(), 8u) << "four walls, each with a clear part above it";
    // Starts far below any wall, so the first wall's top replaces it.
    float wallTop = -1e9f;
    for (const eng::BoxCollider* wall : walls) {
        EXPECT_FALSE(wall->isTrigger());
        wallTop = std::max(wallTop, wall->bounds().max().y);
    }
    EXPECT_GE(wallTop, inside.max().y - 0.5f) << "walls as high as the pool holds items";

    // The camera shows the whole box on a portrait screen, clear of the buy panel at the bottom.
    eng::Camera* camera = eng::Camera::main();
    ASSERT_NE(camera, nullptr);
    const CameraController* controller = camera->object().getComponent<CameraController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->cam.get(), camera);
    const float panelTop = object("BuyPanel").getComponent<eng::RectTransform>()->screenRect().max().y;
    // Projects the four corners of the pool's footprint at height 0. A positive z means the corner
    // is in front of the camera, and y grows upwards, so being above panelTop means being clear of
    // the buy panel.
    for (float x : {inside.min().x, inside.max().x})
        for (float z : {inside.min().z, inside.max().z}) {
            const eng::Vec3 screen = camera->worldToScreenPoint({x, 0, z});
            EXPECT_GT(screen.z, 0);
            EXPECT_GT(screen.x, 0);
            EXPECT_LT(screen.x, eng::Screen::width());
            EXPECT_GT(screen.y, panelTop);
            EXPECT_LT(screen.y, eng::Screen::height());
        }

    // The buy panel: one row per chain, the first type of each buyable and free, the others hidden.
    const struct {
        const char* name;
        bool shown;
    } buttons[] = {{"Buy_Coal", true},   {"Buy_Oil", false},     {"Buy_Electric", false},
                   {"Buy_Bolt", true},   {"Buy_Nut", false},     {"Buy_NewEngine", false},
                   {"Buy_Ticket", true}, {"Buy_Premium", false}, {"Buy_Gold", false}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        // find sees active objects, so a hidden button comes back as null and the comparison below
        // covers both the shown and the hidden rows.
        eng::SceneObject* o = world().find(b.name);
        EXPECT_EQ(o != nullptr, b.shown);
        if (!o) continue;
        const ItemButton* button = o->getComponent<ItemButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->priceTxt->text, "FREE");
        // Drops the four characters of "Buy_", so Buy_Coal must be labelled "Coal".
        EXPECT_EQ(button->nameTxt->text, std::string(b.name).substr(4));
        EXPECT_EQ(button->buyButton.get(), o->getComponent<eng::Button>());
    }
    EXPECT_EQ(Shop::Instance()->itemCategories.size(), 3u);

    // The dump walks every component the files name.
    const eng::Json dump = eng::dumpComponents(world());
    // One button stands for the rest. The flag turns true only if the dump lists it under its full
    // dotted path and writes its reference to the price label as that label's path and component
    // type.
    bool dumped = false;
    for (const eng::Json& c : dump)
        if (c["type"] == "ItemButton" && c["object"] == "HUD.BuyPanel.Fuel.Buy_Coal")
            dumped = c["fields"]["priceTxt"] == "@HUD.BuyPanel.Fuel.Buy_Coal.Price:Text";
    EXPECT_TRUE(dumped);
}

TEST_F(ShippedScene, TheTemplatesMakeWorkingCopies) {
    start();
    BalloonPoolManager& balloons = *BalloonPoolManager::Instance();
    FeedbackTextManager& labels = *FeedbackTextManager::Instance();
    EXPECT_EQ(balloons.balloonsInPool.size(), 8u);
    EXPECT_EQ(labels.feedbackTexts.size(), 6u);
    ASSERT_TRUE(balloons.balloonTemplate.valid());
    ASSERT_TRUE(labels.feedbackTextTemplate.valid());

    // The copy's references must be set, and its label must hang under the copy itself. If
    // instantiate left references pointing into the template, the parent check on levelText would
    // fail, and changing one balloon would change the template.
    const Balloon& balloon = world().instantiate(balloons.balloonTemplate, &balloons.transform());
    EXPECT_TRUE(balloon.canvasGroup && balloon.levelText && balloon.valueText && balloon.icon);
    EXPECT_EQ(balloon.transform().parent(), &balloons.transform());
    EXPECT_EQ(balloon.levelText->object().transform().parent(), &balloon.transform());

    // Every prepared label busy: the next one is a copy of the template, and it joins the pool.
    std::vector<FeedbackText*> shown;
    // Six labels are prepared and no frame runs between the calls, so none comes free again. The
    // seventh call therefore has to make a new one.
    for (int i = 0; i < 7; ++i) shown.push_back(&labels.GetFeedbackText());
    const FeedbackText& copy = *shown.back();
    EXPECT_EQ(copy.manager.get(), &labels);
    EXPECT_TRUE(copy.text && copy.rect && copy.coin);
    EXPECT_TRUE(copy.world);
    // Rules out that the seventh call simply handed out a label already in use.
    for (int i = 0; i < 6; ++i) EXPECT_NE(shown[size_t(i)], &copy);
}

// Feeds the loader one good entry among several bad ones in each list. A bad entry must be dropped
// whole and with a warning, while its neighbours still load.
TEST_F(ShippedScene, TheRecordReachesThePoolAndWhatDoesNotResolveIsSkipped) {
    PlayerData record;
    const int fuelCategory = int(Category::Fuel);
    record.itemTypeData = {
        {fuelCategory, int(ItemType::Coal), true, 3},
        {fuelCategory, int(ItemType::Oil), true, -4},  // a negative buy count
        {7, int(ItemType::Coal), true, 1},             // no such category
        {fuelCategory, 42, true, 1},                   // no such type
        {fuelCategory, int(ItemType::Bolt), true, 1},  // a type of another chain
    };
    record.poolData.itemsInPoolInfos = {
        {2, fuelCategory, int(ItemType::Coal), {}},
        {9, fuelCategory, int(ItemType::Coal), {}},  // no such level
        {0, fuelCategory, int(ItemType::Coal), {}},
        {1, int(Category::Earnings), int(ItemType::Bolt), {}},
        {1, 0, 0, {}},
    };
    // The record must be in the store before start(), since it is read while the scene comes up.
    prefs.setString("Save_Data", PlayerDataJson::Write(record));

    eng::Log::Capture log;
    start();
    // Four type entries fail (negative count, unknown category, unknown type, type of another
    // chain) and four pool entries (level 9, level 0, a type outside its category, category and
    // type 0). Level 0 counts as bad because levels start at 1.
    EXPECT_EQ(log.count(eng::LogLevel::Warning, "skipped"), 8);
    const ItemsManager& items = *ItemsManager::Instance();
    ASSERT_EQ(items.itemsInScene.size(), 1u);
    const Item& restored = *items.itemsInScene.front();
    EXPECT_EQ(restored.itemType, ItemType::Coal);
    EXPECT_EQ(restored.level, 2);
    // The entry in the record carries no value, so the item must have taken its worth from the
    // chain's figures for that type and level.
    EXPECT_FLOAT_EQ(restored.value, fuel().GetItemInfos(ItemType::Coal, 2)->value);
    EXPECT_EQ(fuel().GetItemType(ItemType::Coal)->buyAmount, 3);
    // The record says Oil is unlocked, but its negative count rejects the whole entry, so the
    // unlock is not applied either.
    EXPECT_FALSE(fuel().GetItemType(ItemType::Oil)->isUnlocked);
    EXPECT_EQ(fuel().GetItemType(ItemType::Oil)->buyAmount, 0);

    // A save writes the pool and all nine types back, whatever the record held.
    DataManager::Instance()->SaveData();
    const std::optional<PlayerData> stored = PlayerDataJson::Read(prefs.getString("Save_Data"));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->poolData.itemsInPoolInfos.size(), 1u);
    EXPECT_EQ(stored->poolData.itemsInPoolInfos[0].level, 2);
    // Three chains of three types, written in chain order: index 0 is Coal and index 1 is Oil. The
    // bad entries of the old record are gone, because the save is made from live state.
    ASSERT_EQ(stored->itemTypeData.size(), 9u);
    EXPECT_EQ(stored->itemTypeData[0].buyAmount, 3);
    EXPECT_FALSE(stored->itemTypeData[1].isUnlocked);
}

// The chains are assets and survive the scene, so a run without a saved record has to reset them
// itself. Otherwise the unlocks and buy counts of an earlier game would leak into a new one.
TEST_F(ShippedScene, AFreshGameResetsTheChainsThatOutliveTheScene) {
    // Dirties the chain before the scene exists, as an earlier game in the same process would have
    // left it.
    fuel().GetItemType(ItemType::Oil)->isUnlocked = true;
    fuel().GetItemType(ItemType::Coal)->buyAmount = 5;
    start();
    EXPECT_FALSE(fuel().GetItemType(ItemType::Oil)->isUnlocked);
    EXPECT_EQ(fuel().GetItemType(ItemType::Coal)->buyAmount, 0);
    EXPECT_TRUE(ItemsManager::Instance()->itemsInScene.empty());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A big saved pool comes back inside the walls: none on a wall top, none thrown over the interface, and
// one knocked out later comes back in.
TEST_F(ShippedScene, ARestoredPoolOfSixtyRestsInsideThePoolVolume) {
    PlayerData record;
    for (int i = 0; i < 60; ++i) {
        // Categories count from 1, with three types to a chain, so c = 1, 2, 3 gives types 1, 4,
        // 7. For i = 4 that is category 2, type 4, level 2. If the enums were renumbered, these
        // entries would no longer resolve and the count of 60 below would fail.
        const int c = 1 + i % 3;
        const int t = 1 + 3 * (c - 1);  // the first type of each chain
        record.poolData.itemsInPoolInfos.push_back({1 + i % 3, c, t, {}});
    }
    prefs.setString("Save_Data", PlayerDataJson::Write(record));
    start();
    const Pool& pool = *Pool::Instance();
    ASSERT_NE(pool.volume.get(), nullptr) << "the shipped pool names its volume";
    const eng::Bounds inside = pool.volume->bounds();
    // Copied by value, so the items first restored can still be told apart after the live list has
    // changed.
    std::vector<eng::Ref<Item>> restored = ItemsManager::Instance()->itemsInScene;
    ASSERT_EQ(restored.size(), 60u);
    // Time for the pile to fall and settle; the speed check below expects it to be at rest by
    // then.
    headless->seconds(5);
    const auto& now = ItemsManager::Instance()->itemsInScene;
    EXPECT_EQ(now.size(), 60u);
    int kept = 0;
    for (const eng::Ref<Item>& ref : now) {
        const Item& item = *ref;
        const eng::Vec3 p = item.transform().position();
        EXPECT_TRUE(inside.contains(p))
            << eng::enumName(item.itemType) << " at " << p.x << " " << p.y << " " << p.z;
        EXPECT_LT(item.rb->velocity().magnitude(), 0.5f) << "at rest";
        // Compares references, not positions. An item that left the pool and was replaced would
        // keep the count at 60 but would be missing from the first list.
        if (std::find(restored.begin(), restored.end(), ref) != restored.end()) ++kept;
    }
    EXPECT_EQ(kept, 60) << "none had to be sent back in";

    // Knocked onto a wall top.
    Item& knocked = *now.front();
    // Just outside the volume in x but still below its top, about where a wall's upper edge is.
    // Height alone would not show that the item is out.
    knocked.transform().setPosition({inside.max().x + 0.25f, inside.max().y - 0.2f, inside.center.z});
    // With no speed left the item cannot roll or fly back by its own motion, so the game has to
    // bring it in.
    knocked.rb->setVelocity({});
    headless->seconds(2);
    // The list is read afresh, and only count and positions are checked, so it makes no difference
    // whether the same item or a replacement came back.
    const auto& after = ItemsManager::Instance()->itemsInScene;
    EXPECT_EQ(after.size(), 60u);
    for (const eng::Ref<Item>& ref : after) EXPECT_TRUE(inside.contains(ref->transform().position()));
}

// Returns the first button whose object has this name, and throws when there is none, so a renamed
// button fails with a clear message.
eng::Button& buttonNamed(eng::World& world, std::string_view name) {
    for (eng::Button* b : world.findObjectsOfType<eng::Button>())
        if (b->object().name() == name) return *b;
    throw std::runtime_error("no button " + std::string(name));
}

// The run half of the scene: the track and train from the designs, the HUD's buttons bound to their actions,
// the camera's train view following the train, and a level end screen that outlives the reload it starts.
TEST_F(ShippedScene, TheRunIsWiredFromPlayToTheLevelEndScreen) {
    eng::Log::Capture log;
    ASSERT_NO_THROW(start());
    for (const eng::Log::Line& line : log.lines()) EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;

    LevelController* level = LevelController::Instance();
    ASSERT_NE(level, nullptr);
    const LevelListSO& list = assets.get<LevelListSO>("asset:train/levels");
    ASSERT_EQ(level->levelSetups.size(), list.levels.size());
    // Each slope has its own end trigger, and the search skips inactive objects, so a single hit
    // means the other slopes are hidden.
    EXPECT_EQ(world().findObjectsWithTag("EndTrigger").size(), 1u) << "only the current slope is shown";
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    eng::SceneObject& train = object("Train");
    ASSERT_NE(gm->upgradable.get(), nullptr);
    EXPECT_EQ(&gm->upgradable->object(), &train);
    CameraController* camera = CameraController::Instance();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->followTarget.get(), &train.transform());
    EXPECT_TRUE(gm->isFocusOnPool) << "the game opens at the pool";

    // Play: the countdown runs and the train starts at "GO!"; the camera goes to the train view.
    buttonNamed(world(), "Play").click();
    EXPECT_TRUE(gm->buttonPlayHit);
    // Brackets the start of the run: the train must still stand 2.3 s after the click and be
    // moving at 2.5 s.
    headless->seconds(2.3f);
    EXPECT_FALSE(gm->trainMoving);
    headless->seconds(0.2f);
    EXPECT_TRUE(gm->trainMoving);
    EXPECT_FALSE(gm->isFocusOnPool);
    // The vector from train to camera must equal the camera's offset to within 0.01, so this
    // checks direction as well as distance.
    EXPECT_NEAR(eng::distance(camera->transform().position() - train.transform().position(), camera->offset), 0,
                0.01f)
        << "the camera follows the train";

    // Without taps a fresh game's train stops soon; the fail screen opens and reloads the scene under it.
    LevelEndScreen* screen = LevelEndScreen::Instance();
    ASSERT_NE(screen, nullptr);
    const int loads = headless->engine().scenes().loadsCompleted();
    // Steps frame by frame until the load count changes, for at most 1200 frames, which is 20 s at
    // 60 frames a second. The assertion after it tells a reload from a timeout.
    for (int i = 0; i < 60 * 20 && headless->engine().scenes().loadsCompleted() == loads; ++i) headless->frames(1);
    ASSERT_GT(headless->engine().scenes().loadsCompleted(), loads) << "the fail screen never reloaded the scene";
    // Gives the freshly built scene one frame to come up before its objects are examined.
    headless->frames(1);
    EXPECT_EQ(LevelEndScreen::Instance(), screen) << "the screen survives the reload";
    EXPECT_TRUE(screen->levelFailedGO->activeSelf());
    EXPECT_FALSE(screen->levelCleardGO->activeSelf());
    // The scene has now been built twice, yet one screen must remain: the old one, as the pointer
    // check above shows.
    EXPECT_EQ(world().findObjectsOfType<LevelEndScreen>().size(), 1u);
    // Fetched anew on purpose. gm, train and camera belong to the scene before the reload and must
    // not be used from here on.
    EXPECT_FALSE(GameManager::Instance()->buttonPlayHit) << "the fresh scene is back at the pool";

    // The restart button becomes usable once the count has run; the extra 0.2 s absorbs frame
    // rounding.
    headless->seconds(LevelEndScreen::kCountSeconds + 0.2f);
    ASSERT_TRUE(screen->restartButton->object().activeInHierarchy());
    screen->restartButton->click();
    headless->seconds(LevelEndScreen::kHideDelay + LevelEndScreen::kFadeOutSeconds + 0.1f);
    EXPECT_FALSE(screen->object().activeSelf());
    // A faded screen that still blocked raycasts would swallow taps meant for the game beneath it.
    EXPECT_FALSE(screen->levelFailedGroup->blocksRaycasts);
}

}  // namespace
}  // namespace game
