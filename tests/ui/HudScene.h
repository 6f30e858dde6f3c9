// HudScene: the HUD, the level end screen and the distance meter in one scene built in code, with the
// managers they call into (game, currencies, record, pool, level flow, start control) and a camera rig.
// Registered as "Ascentia", so the level end screen's reload by name rebuilds it; pointers are looked up
// again after each entry.
#pragma once

#include <string>

#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "merge/Item.h"
#include "merge/ItemsManager.h"
#include "merge/Pool.h"
#include "tests/widgets/UiScene.h"
#include "train/LevelController.h"
#include "train/LevelEndScreen.h"
#include "train/TravelDistaceMeter.h"
#include "train/UI_TrainController.h"
#include "ui/CanvasManager.h"
#include "widgets/CameraController.h"

namespace game::testing {

// Choices a test makes before the scene is built; they stay in force for every later load of it.
struct HudOptions {
    bool endTrigger = true;  // a slope end tagged "EndTrigger" at HudScene::kEndZ
};

// Tests derive from this and call enter() before using the pointers below, which are null until
// lookUp() has run. Objects a test creates itself, such as the items from addItem(), are not
// looked up again after a reload, so references to them must not be kept across one.
class HudScene : public UiScene {
protected:
    static constexpr eng::Vec3 kCameraStart{40, 20, -40};
    static constexpr eng::Vec3 kTrainView{28, 20.8f, -20};
    static constexpr eng::Vec3 kPoolFocus{40, 0, -12};
    // Train and end trigger share x = 40, so a run covers 100 units along z, from 0 to 100.
    static constexpr float kTrainStartZ = 0;
    static constexpr float kEndZ = 100;

    void enter(HudOptions options = {}) {
        // Stored in the fixture because build() runs again on each reload, when the argument is
        // long gone. The builder captures `this`, so the fixture must outlive the scene.
        options_ = options;
        startScene([this](eng::World& w) { build(w); });
        frames(1);
        lookUp();
    }
    // A new entry into the run scene, as after every run.
    void reloadScene() {
        engine().scenes().loadScene(0);
        // The new scene gets one frame for its starts before the pointers are fetched.
        frames(1);
        lookUp();
    }
    // Frames until the run scene has been loaded again (or limit seconds), then a frame for its starts.
    bool waitForReload(float limit = 5) {
        // The count is taken on entry, so call this before the reload finishes. One that completed
        // earlier goes unnoticed and the wait ends with false.
        const int loads = engine().scenes().loadsCompleted();
        const float start = now();
        while (engine().scenes().loadsCompleted() == loads && now() - start < limit) frames(1);
        // On a timeout the pointers are left as they were, still naming the scene that was not
        // replaced.
        if (engine().scenes().loadsCompleted() == loads) return false;
        frames(1);
        lookUp();
        return true;
    }
    void lookUp() {
        hud = CanvasManager::Instance();
        screen = LevelEndScreen::Instance();
        meter = TravelDistaceMeter::Instance();
        game = GameManager::Instance();
        money = ConsumableManager::Instance();
        data = DataManager::Instance();
        items = ItemsManager::Instance();
        level = LevelController::Instance();
        camera = CameraController::Instance();
        // The train has no instance of its own to ask for, so it is reached through the meter, and
        // is null when there is no meter.
        train = meter ? meter->trainTransform.get() : nullptr;
    }
    // A pool item worth value to its category's sum, with a body the countdown freezes.
    Item& addItem(Category category, float value) {
        eng::SceneObject& o = world().createObject("Item");
        eng::Rigidbody& body = o.addComponent<eng::Rigidbody>();
        Item& item = o.addComponent<Item>();
        item.rb = &body;
        item.category = category;
        item.value = value;
        // Body, category and value are set before the item is handed over, so the pool's sums
        // never see it half filled. Power items of 3 and 4.5, for example, make the HUD read "+
        // 7.5".
        items->AddItem(item);
        return item;
    }
    // Valid after lookUp() has found the end screen; both accessors dereference it without a
    // check.
    eng::SceneObject& clearPanel() { return *screen->levelCleardGO; }
    eng::SceneObject& failedPanel() { return *screen->levelFailedGO; }

    CanvasManager* hud = nullptr;
    LevelEndScreen* screen = nullptr;
    TravelDistaceMeter* meter = nullptr;
    GameManager* game = nullptr;
    ConsumableManager* money = nullptr;
    DataManager* data = nullptr;
    ItemsManager* items = nullptr;
    LevelController* level = nullptr;
    CameraController* camera = nullptr;
    eng::Transform* train = nullptr;

private:
    static eng::Text& text(eng::World& w, const std::string& name, eng::Transform& parent) {
        return w.createObject(name, &parent).addComponent<eng::Text>();
    }

    // Builds the whole scene by hand and wires the references that a scene file would otherwise
    // hold. It runs for the first entry and for each reload, so nothing a test changed on the old
    // objects carries over.
    void build(eng::World& w) {
        eng::SceneObject& managers = w.createObject("Core");
        managers.addComponent<GameManager>();
        managers.addComponent<ConsumableManager>();
        managers.addComponent<ItemsManager>();
        managers.addComponent<UI_TrainController>();
        eng::SceneObject& slope = w.createObject("Slope");
        // One level only, whose slope is the parent of the end trigger below.
        managers.addComponent<LevelController>().levelSetups = {{&slope, {}}};
        // With the option off, the slope has no object tagged as its end, which lets a test run
        // without one.
        if (options_.endTrigger) {
            eng::SceneObject& end = w.createObject("EndTrigger", &slope.transform());
            end.setTag("EndTrigger");
            end.transform().setPosition({40, 0, kEndZ});
        }
        // Added last on the Core object, when the other managers and the level setup are already
        // in place.
        managers.addComponent<DataManager>();

        eng::SceneObject& pool = w.createObject("Pool");
        eng::SceneObject& focus = w.createObject("PointToFocus", &pool.transform());
        focus.transform().setPosition(kPoolFocus);
        pool.addComponent<Pool>().pointToFocus = &focus.transform();

        eng::SceneObject& trainObject = w.createObject("Train");
        trainObject.transform().setPosition({40, 0.8f, kTrainStartZ});

        eng::SceneObject& rig = w.createObject("MainCamera");
        rig.setTag(eng::Camera::kMainCameraTag);
        rig.transform().setPosition(kCameraStart);
        rig.transform().setLocalEulerAngles({40.6f, 31, 0});
        CameraController& controller = rig.addComponent<CameraController>();
        controller.cam = &rig.addComponent<eng::Camera>();
        controller.cam->orthographicSize = 14;
        controller.initialPos = kTrainView;
        // Seen from kTrainView the train lies at about (12, -20, 20), which is the direction given
        // by 40.6 degrees of pitch down and 31 of yaw. The train view therefore centres on the
        // train at its start; change position and angles together.
        controller.initialRotation = {40.6f, 31, 0};
        controller.followTarget = &trainObject.transform();

        eng::Canvas& canvas = overlayCanvas(w, "UI");
        eng::Transform& ui = canvas.transform();
        CanvasManager& h = canvas.object().addComponent<CanvasManager>();
        h.cleanMoneyText = &text(w, "CleanMoney", ui);
        h.dirtyMoneyText = &text(w, "DirtyMoney", ui);
        h.mafiaGuysText = &text(w, "MafiaGuys", ui);
        h.dirtyMoneyRateText = &text(w, "DirtyRate", ui);
        h.tapPowerText = &text(w, "TapPower", ui);
        h.earningsPercetageText = &text(w, "Earnings", ui);
        h.moneyDisplayTexts = {&text(w, "StationSign", ui)};
        eng::Text& count = text(w, "TimeCount", ui);
        // The countdown text starts inactive, at zero scale and transparent. Tests take its active
        // flag as the sign that a countdown runs, so it must be off before the first one.
        count.object().setActive(false);
        count.transform().setLocalScale(eng::Vec3::zero());
        count.setAlpha(0);
        h.timeCountText = &count;
        eng::SceneObject& play = w.createObject("Play", &ui);
        play.addComponent<eng::Button>();
        // The HUD holds the Play button as an object, to show or hide it whole, but the switch as
        // a Button, whose interactable state it changes.
        h.playButton = &play;
        eng::SceneObject& switcher = w.createObject("Switch", &ui);
        h.switchButton = &switcher.addComponent<eng::Button>();
        h.switchButtonIcon = &w.createObject("Arrow", &switcher.transform()).addComponent<eng::Image>();
        // The sprites are plain names, which lets a test tell the arrow's direction by comparing
        // strings.
        h.arrowUp = {"arrow_up"};
        h.arrowDown = {"arrow_down"};
        h.buyButtonsGroup = &w.createObject("Shop", &ui).addComponent<eng::CanvasGroup>();
        h.trainInfos = &w.createObject("TrainInfos", &ui).addComponent<eng::CanvasGroup>();
        h.mafiaInfosGroup = &w.createObject("MafiaInfos", &ui).addComponent<eng::CanvasGroup>();
        h.diamondIcon = &w.createObject("Diamond", &ui).addComponent<eng::Image>();

        TravelDistaceMeter& m = canvas.object().addComponent<TravelDistaceMeter>();
        // lookUp() reads the train from this reference, and the camera rig above follows the same
        // transform.
        m.trainTransform = &trainObject.transform();
        m.progressBar = &w.createObject("Progress", &ui).addComponent<eng::Slider>();
        m.checkPointBar = &w.createObject("CheckPoint", &ui).addComponent<eng::Slider>();

        eng::Canvas& endCanvas = overlayCanvas(w, "LevelEndScreen");
        LevelEndScreen& s = endCanvas.object().addComponent<LevelEndScreen>();
        // The helper fills the end screen's members through its reference parameters: the clear
        // panel gets the continue button and first reward text, the failed panel the restart
        // button and the second.
        buildPanel(w, endCanvas.transform(), "Clear", s.levelCleardGO, s.levelClearGroup, s.continueButton,
                   s.coinReward1);
        buildPanel(w, endCanvas.transform(), "Failed", s.levelFailedGO, s.levelFailedGroup, s.restartButton,
                   s.coinReward2);
    }

    // Creates one result panel and writes its object, group, button and counter into the four
    // references passed in. The name prefixes the children, so "Clear" gives "ClearButton" and
    // "ClearReward".
    static void buildPanel(eng::World& w, eng::Transform& parent, const std::string& name,
                           eng::Ref<eng::SceneObject>& panel, eng::Ref<eng::CanvasGroup>& group,
                           eng::Ref<eng::Button>& button, eng::Ref<eng::Text>& counter) {
        eng::SceneObject& o = w.createObject(name, &parent);
        // The panel is hidden twice over, by the inactive object and by a transparent group that
        // takes no input, so showing it has to undo both.
        o.setActive(false);
        panel = &o;
        eng::CanvasGroup& g = o.addComponent<eng::CanvasGroup>();
        g.alpha = 0;
        g.blocksRaycasts = false;
        g.interactable = false;
        group = &g;
        button = &w.createObject(name + "Button", &o.transform()).addComponent<eng::Button>();
        counter = &text(w, name + "Reward", o.transform());
    }

    // Set by enter() and read by build() on every load.
    HudOptions options_;
};

}  // namespace game::testing
