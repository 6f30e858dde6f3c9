// A merge pool for scenario tests and the benchmark: the shipped pool file (a walled box with its "Pool"
// volume and the "Pit" below, four spawn points) playing three test chains (three types of three levels
// each), with a top-down main camera, the core managers, the balloon pool and a buy panel. Touches go through
// the scripted input, as a finger would.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/Library.h"
#include "engine/EngineSetup.h"
#include "engine/content/Assets.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Headless.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/services/RecordingServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "merge/Balloon.h"
#include "merge/BalloonPoolManager.h"
#include "merge/Item.h"
#include "merge/ItemButton.h"
#include "merge/ItemCategory.h"
#include "merge/ItemEvolutionSO.h"
#include "merge/ItemsManager.h"
#include "merge/Pool.h"
#include "merge/Shop.h"

namespace game::testing {

// Values double along each chain, as the shipped chains do; prices are a short ladder.
struct TestChains {
    // Owns every template. The chains keep only the raw pointers taken below, and holding each
    // template through a unique_ptr keeps its address fixed while this vector grows.
    std::vector<std::unique_ptr<ItemTemplate>> templates;
    ItemEvolutionSO fuel, power, earnings;

    TestChains() {
        // The last argument is the value of level 1 of the first type. It is not restarted for the
        // next type, so fuel runs 0.5, 1, 2 for Coal, 4, 8, 16 for Oil and 32, 64, 128 for
        // Electric.
        make(fuel, Category::Fuel, {ItemType::Coal, ItemType::Oil, ItemType::Electric}, 0.5f);
        make(power, Category::Power, {ItemType::Bolt, ItemType::Nut, ItemType::NewEngine}, 1);
        make(earnings, Category::Earnings, {ItemType::Ticket, ItemType::Premium, ItemType::Gold}, 5);
    }
    std::vector<ItemEvolutionSO*> all() { return {&fuel, &power, &earnings}; }
    // Any category other than Fuel or Power falls through to earnings.
    ItemEvolutionSO& of(Category c) {
        return c == Category::Fuel ? fuel : c == Category::Power ? power : earnings;
    }
    // Dereferences the lookup result unchecked, so the type must belong to the category's chain
    // and the level must be 1 to 3.
    const ItemTemplate& item(Category c, ItemType t, int level) { return *of(c).GetItem(t, level); }

private:
    void make(ItemEvolutionSO& chain, Category category, std::vector<ItemType> types, float firstValue) {
        chain.category = category;
        chain.intArray_Price = {0, 10, 15, 25, 1500};
        float value = firstValue;
        for (ItemType type : types) {
            // Taken afresh for each type and filled completely before the next one is appended,
            // since growing the list could move the entries.
            ItemInfosPerType& t = chain.itemInfosPerType.emplace_back();
            t.itemType = type;
            t.color = {1, 0.5f, 0, 1};
            t.gradientColor = {1, 0.8f, 0.4f, 1};
            for (int level = 1; level <= 3; ++level) {
                auto& item = templates.emplace_back(std::make_unique<ItemTemplate>());
                item->category = category;
                item->itemType = type;
                item->level = level;
                // Counts through the whole chain rather than within a type. It must be read before
                // this level's value is appended below: for level 2 of the second type four values
                // are stored, so it gets 5.
                item->visualLevel = int(chain.floatArray_Value.size()) + 1;
                // Reaches a lying partner from the lifted drag height (extraOffset 1).
                item->magnetRadius = 0.75f;
                // The entry's own level counts from 0 while the template's counts from 1. The
                // sprite name depends on the level alone, so the three types share icon_1 to
                // icon_3.
                t.itemInfos.push_back(
                    {level - 1, eng::SpriteName{"icon_" + std::to_string(level)}, item.get(), 0});
                chain.floatArray_Value.push_back(value);
                value *= 2;
            }
        }
        // Both calls come after the loops, when the chain's types, prices and values are all
        // filled in.
        chain.UpdateValues();
        chain.ResetValues();
    }
};

class PoolScene {
public:
    static constexpr const char* kPoolFile = "scenes/Ascentia/pool.json";
    static constexpr float kFloorTop = 0;
    static constexpr float kHalfWidth = 3;  // inner half width of the shipped box

    // Static state left by an earlier scene is cleared before the new engine exists. The members
    // below are already constructed here, so makeEngine() can hand out references to them.
    PoolScene() {
        eng::StaticState::resetAll();
        eng::Screen::setSize(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight);
        makeEngine();
    }
    // The engine goes first, while the static state its objects may still use is intact; only then
    // is that state cleared.
    ~PoolScene() {
        headless.reset();
        eng::StaticState::resetAll();
    }
    // The scene callback registered in start() captures this, and the engine refers to members, so
    // a copy would point back into the original.
    PoolScene(const PoolScene&) = delete;
    PoolScene& operator=(const PoolScene&) = delete;

    // Optional changes to the scene before it wakes (spawn points, tutorial points, ...).
    std::function<void(eng::World&)> beforeWake;

    // Registers build() as the scene, starts it and runs one frame. The manager accessors below
    // are meant for use after this call.
    void start() {
        headless->addScene("Ascentia", [this](eng::World& w) { build(w); });
        headless->start(0);
        frames(1);
    }
    // Quitting saves the record; the next launch runs on the same preference store.
    void quit() {
        // The notification has to go out while the managers are still alive to act on it. After
        // the reset there is no engine, so nothing here that reaches for the engine, world, input
        // or managers may be called until launch().
        engine().app().notifyQuit();
        headless.reset();
        eng::StaticState::resetAll();
    }
    // Call after quit(). Besides the preferences, the clock, the recorded service calls and the
    // chains are the same objects as before, so counts and changes made in the first run carry
    // over.
    void launch() {
        makeEngine();
        start();
    }

    eng::Engine& engine() { return headless->engine(); }
    eng::World& world() { return headless->world(); }
    void frames(int n) { headless->frames(n); }
    void seconds(float s) { headless->seconds(s); }

    // These accessors dereference the singletons unchecked, so they need a running scene.
    ItemsManager& items() { return *ItemsManager::Instance(); }
    Pool& pool() { return *Pool::Instance(); }
    DataManager& data() { return *DataManager::Instance(); }
    ConsumableManager& money() { return *ConsumableManager::Instance(); }
    GameManager& gameManager() { return *GameManager::Instance(); }
    BalloonPoolManager& balloons() { return *BalloonPoolManager::Instance(); }

    // An item lying still at a place of the floor (not bought: no push, no balloon).
    Item& place(Category c, ItemType t, int level, float x, float z) {
        // The position is set after loading, so wherever the item first appeared does not matter.
        // The height 0.45 is half the 0.9 collider edge that PileTest.cpp gives for these items.
        Item* item = items().LoadItem(chains.item(c, t, level), {});
        item->transform().setPosition({x, kFloorTop + 0.45f, z});
        item->rb->setVelocity({});
        return *item;
    }
    Item& placeCoal(int level, float x, float z) {
        return place(Category::Fuel, ItemType::Coal, level, x, z);
    }

    eng::Vec2 screenOf(eng::Vec3 p) const { return eng::Camera::main()->worldToScreenPoint(p).xy(); }
    // Moves the finger over the floor point in steps of one frame each.
    void dragTo(float x, float z, int steps = 6) {
        // Both ends are fixed before the loop, so the steps are even: with 6 steps the finger is
        // at 1/6, 2/6 and so on, and the last one lands on the target. The path starts at the last
        // finger position, so pickUp() comes first; zero steps move nothing.
        const eng::Vec2 from = finger;
        const eng::Vec2 to = screenOf({x, kFloorTop, z});
        for (int i = 1; i <= steps; ++i) {
            finger = from + (to - from) * (float(i) / float(steps));
            input->touchMove(0, finger);
            frames(1);
        }
    }
    // Touches the item where it is now and remembers that point as the start for dragTo(). The
    // frame lets the engine process the touch before the next one is scripted.
    void pickUp(const Item& item) {
        finger = screenOf(item.transform().position());
        input->touchBegin(0, finger);
        frames(1);
    }
    void release() {
        input->touchEnd(0);
        frames(1);
    }

    int count(ItemType t, int level) const {
        int n = 0;
        // References in the list can be empty, so each is tested before its type and level are
        // read.
        for (const eng::Ref<Item>& r : ItemsManager::Instance()->itemsInScene)
            if (r && r->itemType == t && r->level == level) ++n;
        return n;
    }
    // Counts over the life of this object, not of one launch, because the recorder survives
    // quit(). A test that checks a single action should compare the count before and after it.
    int pulses(std::string_view kind) const {
        int n = 0;
        for (const eng::Json& call : services.recorder.callsOf("haptics"))
            if (call.value("kind", std::string()) == kind) ++n;
        return n;
    }

    // Members are destroyed in reverse order, so the chains, preferences, clock and services
    // declared ahead of the engine outlive it.
    TestChains chains;
    eng::MemoryPreferenceStore prefs;
    eng::FakeClock clock;
    eng::RecordingServices services;
    std::unique_ptr<eng::Headless> headless;
    // Not owned: the engine holds the input, and each makeEngine() replaces this pointer.
    eng::ScriptedInput* input = nullptr;
    // Last touch position in screen coordinates, shared by pickUp() and dragTo().
    eng::Vec2 finger;
    std::vector<eng::Ref<eng::Transform>> spawnPoints;
    std::vector<eng::Ref<ItemButton>> buttons;  // chain order, type order

private:
    // Any previous engine must be gone already, as quit() ensures, because the assignment
    // constructs the new one before it would destroy the old.
    void makeEngine() {
        headless = std::make_unique<eng::Headless>();
        engine().addSystem<eng::Platform>(prefs, clock, services.services());
        auto scripted = std::make_unique<eng::ScriptedInput>();
        // Taken before the move below, which leaves the unique_ptr empty.
        input = scripted.get();
        eng::installStandardSystems(engine(), std::move(scripted));
    }

    void build(eng::World& w) {
        eng::SceneObject& camera = w.createObject("Main Camera");
        camera.setTag(eng::Camera::kMainCameraTag);
        camera.transform().setPosition({0, 20, 0});
        // Looks straight down with world +z as the up direction, so a larger z is higher on the
        // screen.
        camera.transform().setRotation(eng::Quat::lookRotation({0, -1, 0}, {0, 0, 1}));
        eng::Camera& cam = camera.addComponent<eng::Camera>();
        cam.orthographicSize = 8;

        eng::SceneObject& managers = w.createObject("Managers");
        managers.addComponent<GameManager>();
        managers.addComponent<ConsumableManager>();
        managers.addComponent<DataManager>();
        Library& library = managers.addComponent<Library>();
        library.greenButton = "button_green";
        library.greyButton = "button_grey";
        library.fire = "icon_fire";
        library.coin = "icon_coin";
        library.finger = "icon_finger";
        library.itemBounce.keys = {{0, 0, 1, 1}, {1, 1, 1, 1}};

        // The shipped pool (box, volume, pit, spawn points), playing the test chains. Its tutorial points
        // are left out: new items go to the spawn points, and a test that wants tutorial points adds its own.
        for (eng::SceneObject* root : eng::SceneLoader(eng::Assets::shared()).build(w, {kPoolFile}))
            if (ItemsManager* manager = root->getComponent<ItemsManager>()) {
                // Only the root carrying the ItemsManager is changed, and it must carry the Pool
                // too, since that is dereferenced unchecked. The manager gets pointers into
                // chains, which has to outlive the world.
                manager->itemEvolutions = chains.all();
                Pool& p = *root->getComponent<Pool>();
                p.tutorialPos.clear();
                spawnPoints = p.spawnPoints;
            }
        buildBalloons(w);
        buildShop(w);
        // Stays last so that the hook can find and change everything built above.
        if (beforeWake) beforeWake(w);
    }

    // Static, so the template's function in buildBalloons() needs no capture. Pooled balloons and
    // those made from the template share this one layout.
    static Balloon& buildBalloon(eng::World& w, eng::Transform* parent) {
        eng::SceneObject& o = w.createObject("Balloon", parent);
        o.addComponent<eng::Canvas>().mode = eng::Canvas::Mode::World;
        o.addComponent<eng::RectTransform>(eng::Vec2{}, eng::Vec2{1, 0.5f});
        eng::CanvasGroup& group = o.addComponent<eng::CanvasGroup>();
        Balloon& b = o.addComponent<Balloon>();
        b.canvasGroup = &group;
        b.levelText = &w.createObject("Level", &o.transform()).addComponent<eng::Text>();
        b.valueText = &w.createObject("Value", &o.transform()).addComponent<eng::Text>();
        b.icon = &w.createObject("Icon", &o.transform()).addComponent<eng::Image>();
        return b;
    }

    void buildBalloons(eng::World& w) {
        eng::SceneObject& o = w.createObject("Balloons");
        BalloonPoolManager& m = o.addComponent<BalloonPoolManager>();
        // Gives the manager a way to create balloons beyond the two pooled below.
        m.balloonTemplate =
            eng::Template<Balloon>("balloon", [](eng::World& world, eng::Transform* parent) -> Balloon& {
                return buildBalloon(world, parent);
            });
        for (int i = 0; i < 2; ++i) {
            Balloon& b = buildBalloon(w, &o.transform());
            // Pooled balloons start inactive, unlike one fresh from buildBalloon().
            b.object().setActive(false);
            m.balloonsInPool.emplace_back(&b);
        }
    }

    void buildShop(eng::World& w) {
        eng::SceneObject& panel = w.createObject("BuyPanel");
        panel.addComponent<eng::Canvas>();
        panel.addComponent<eng::RectTransform>();
        Shop& shop = panel.addComponent<Shop>();
        shop.canvasGroup = &panel.addComponent<eng::CanvasGroup>();
        // build() runs again on launch(); without this the list would keep the old world's buttons
        // in front and every index would be off by nine.
        buttons.clear();
        // Read as row * 3 + i, so Bolt is row 1, place 0, index 3. Rows follow the order of
        // chains.all() and places the order of types in each chain; a button gets only its title
        // here, so keep the orders in step.
        const char* titles[] = {"Coal",   "Oil",    "Electric", "Bolt", "Nut",
                                "Engine", "Ticket", "Premium",  "Gold"};
        for (int row = 0; row < 3; ++row) {
            eng::SceneObject& r = w.createObject("Row", &panel.transform());
            r.addComponent<eng::RectTransform>();
            ItemCategory& category = r.addComponent<ItemCategory>();
            for (int i = 0; i < 3; ++i) {
                eng::SceneObject& o = w.createObject(titles[row * 3 + i], &r.transform());
                o.addComponent<eng::RectTransform>();
                ItemButton& b = o.addComponent<ItemButton>();
                b.title = titles[row * 3 + i];
                b.buyButtonImage = &o.addComponent<eng::Image>();
                b.buyButton = &o.addComponent<eng::Button>();
                b.icon = &w.createObject("Icon", &o.transform()).addComponent<eng::Image>();
                b.background = &w.createObject("Background", &o.transform()).addComponent<eng::Image>();
                b.gradientColor = &w.createObject("Gradient", &o.transform()).addComponent<eng::Image>();
                b.priceTxt = &w.createObject("Price", &o.transform()).addComponent<eng::Text>();
                b.nameTxt = &w.createObject("Name", &o.transform()).addComponent<eng::Text>();
                b.upgradeValueTxt = &w.createObject("Value", &o.transform()).addComponent<eng::Text>();
                // The same button is listed twice: under its row for the shop, and in the flat
                // list for tests to index.
                category.itemButtons.emplace_back(&b);
                buttons.emplace_back(&b);
            }
            shop.itemCategories.emplace_back(&category);
        }
    }
};

}  // namespace game::testing
