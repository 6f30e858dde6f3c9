/*
 * Adds to an already loaded scene what a run needs: the level flow, the slopes and the train, the
 * HUD's texts, icons, bars and buttons, and the level end screen. buildAscentiaRun first finds the
 * objects that the scene files must supply, then creates the rest and stores plain pointers
 * between the parts, so the train exists before the camera and the distance meter point at it. The
 * small helpers each create an object or a component and return a reference to it, which lets the
 * calls nest. Clicks reach their targets through ClickBinding and an eng::Ref that is checked on
 * each click.
 */
#include "app/scenes/AscentiaRun.h"

#include <string>

#include "engine/content/ContentError.h"
#include "app/scenes/ClickBinding.h"
#include "core/GameManager.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "train/LevelController.h"
#include "train/LevelEndScreen.h"
#include "train/LevelListSO.h"
#include "train/RunTrackBuilder.h"
#include "train/TrainDesignSO.h"
#include "train/TravelDistaceMeter.h"
#include "train/UI_TrainController.h"
#include "ui/CanvasManager.h"
#include "widgets/CameraController.h"

namespace game {
namespace {

constexpr const char* kLevels = "asset:train/levels";
constexpr const char* kTrain = "asset:train/train";
// Serves both as the end screen's reference resolution and as the size of its panels, so a panel
// at {0, 0} covers that whole canvas. Positions there run from -540 to 540 in x and from -960 to
// 960 in y: the button at y -600 with height 170 spans -685 to -515.
const eng::Vec2 kCanvasSize{1080, 1920};

// Returns the first match, going through the roots in their given order; further ones are ignored.
// Finding none is a content error, and what is put into its message as it stands, so callers pass
// the article too ("the GameManager").
template <class T>
T& findUnder(const std::vector<eng::SceneObject*>& roots, const char* what) {
    for (eng::SceneObject* root : roots)
        for (T* c : root->getComponentsInChildren<T>(true)) return *c;
    throw eng::ContentError({std::string("scenes/Ascentia: the run needs ") + what + " in the scene files"});
}

// Compares the roots themselves and not their children, so a nested object of that name is not
// found. The first of several equal names wins.
eng::SceneObject& rootNamed(const std::vector<eng::SceneObject*>& roots, const std::string& name) {
    for (eng::SceneObject* root : roots)
        if (root->name() == name) return *root;
    throw eng::ContentError({"scenes/Ascentia: the run needs the object '" + name + "' in the scene files"});
}

// A centred element: pos in canvas pixels from its parent's centre.
eng::SceneObject& element(eng::World& w, eng::Transform& parent, const std::string& name, eng::Vec2 pos,
                          eng::Vec2 size, bool active = true) {
    eng::SceneObject& o = w.createObject(name, &parent, active);
    o.addComponent<eng::RectTransform>(pos, size);
    return o;
}

eng::Text& text(eng::World& w, eng::Transform& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                const std::string& initial, float fontSize) {
    eng::Text& t = element(w, parent, name, pos, size).addComponent<eng::Text>(initial);
    t.fontSize = fontSize;
    // The label lies over its button and has the same size; it must not take the click that is
    // meant for the button below it.
    t.raycastTarget = false;
    return t;
}

// Leaves raycastTarget at its default, so a caller that wants a purely decorative image has to
// turn it off, as slider does.
eng::Image& image(eng::SceneObject& o, const std::string& sprite) {
    eng::Image& i = o.addComponent<eng::Image>();
    i.sprite = sprite;
    return i;
}

// A button with a background and a label child "Label".
eng::Button& button(eng::World& w, eng::Transform& parent, const std::string& name, eng::Vec2 pos,
                    eng::Vec2 size, const std::string& sprite, const std::string& label) {
    eng::SceneObject& o = element(w, parent, name, pos, size);
    image(o, sprite);
    eng::Button& b = o.addComponent<eng::Button>();
    // An empty label makes no child at all. The camera switch uses this and gets an arrow image in
    // place of a text.
    if (!label.empty()) text(w, o.transform(), "Label", {0, 0}, size, label, 56);
    return b;
}

// Only the Fill child has an image; the slider's own object draws no background. The fill starts
// at the full size, and the Slider gets its rect through fillRect.
eng::Slider& slider(eng::World& w, eng::Transform& parent, const std::string& name, eng::Vec2 pos,
                    eng::Vec2 size, const std::string& sprite) {
    eng::SceneObject& o = element(w, parent, name, pos, size);
    eng::Slider& s = o.addComponent<eng::Slider>();
    eng::SceneObject& fill = element(w, o.transform(), "Fill", {0, 0}, size);
    image(fill, sprite).raycastTarget = false;
    s.fillRect = fill.getComponent<eng::RectTransform>();
    return s;
}

// Carries the parts of a fresh panel from buildPanel to buildLevelEndScreen. The pointers own
// nothing; they refer to objects and components in the world.
struct Panel {
    eng::SceneObject* object;
    eng::CanvasGroup* group;
    eng::Button* button;
    eng::Text* reward;
};

// Hidden and see-through until the screen opens it; its button appears once the count-up is done.
Panel buildPanel(eng::World& w, eng::Transform& parent, const std::string& name, const std::string& title,
                 const std::string& buttonLabel) {
    eng::SceneObject& o = element(w, parent, name, {0, 0}, kCanvasSize, false);
    image(o, "panel").color = {0, 0, 0, 0.75f};
    eng::CanvasGroup& group = o.addComponent<eng::CanvasGroup>();
    group.alpha = 0;
    // Turned off along with the alpha, so that a panel that cannot be seen does not take clicks
    // either. Opening a panel means activating its object as well as setting the group.
    group.blocksRaycasts = false;
    group.interactable = false;
    text(w, o.transform(), "Title", {0, 420}, {900, 160}, title, 110);
    image(element(w, o.transform(), "Coin", {-260, 120}, {120, 120}), "icon_coin");
    eng::Text& reward = text(w, o.transform(), "Reward", {60, 120}, {520, 140}, "0", 100);
    eng::Button& b = button(w, o.transform(), "Continue", {0, -600}, {520, 170}, "button_green", buttonLabel);
    return {&o, &group, &b, &reward};
}

// Builds the two result panels from the same layout and hands their parts to one LevelEndScreen.
// The buttons of both panels lead to Continue, the one stored as restartButton included.
LevelEndScreen& buildLevelEndScreen(eng::World& w) {
    eng::SceneObject& root = w.createObject("LevelEndScreen");
    eng::Canvas& canvas = root.addComponent<eng::Canvas>();
    canvas.referenceResolution = kCanvasSize;
    canvas.sortOrder = 50;  // over the HUD, under the loading screen
    root.addComponent<eng::RectTransform>(eng::Vec2{0, 0}, kCanvasSize);
    LevelEndScreen& screen = root.addComponent<LevelEndScreen>();
    const Panel clear = buildPanel(w, root.transform(), "LevelClear", "LEVEL CLEARED!", "CONTINUE");
    const Panel failed = buildPanel(w, root.transform(), "LevelFailed", "LEVEL FAILED", "CONTINUE");
    screen.levelCleardGO = clear.object;
    screen.levelClearGroup = clear.group;
    screen.continueButton = clear.button;
    screen.coinReward1 = clear.reward;
    screen.levelFailedGO = failed.object;
    screen.levelFailedGroup = failed.group;
    screen.restartButton = failed.button;
    screen.coinReward2 = failed.reward;
    // The screen outlives the scene that built it; its buttons and their bindings go with it.
    eng::Ref<LevelEndScreen> self(&screen);
    for (eng::Button* b : {clear.button, failed.button})
        ClickBinding::Bind(*b, [self] {
            // The reference is looked up at click time; when the screen is gone, the click does
            // nothing.
            if (LevelEndScreen* s = self.get()) s->Continue();
        });
    return screen;
}

}  // namespace

// Needs a GameManager, a CameraController and a root named "HUD" among roots, and looks for them
// before it creates anything, so a failed lookup leaves no half-made run behind. Fields are filled
// in after addComponent; the caller, buildAscentiaScene, defers the hooks during this call, so
// components do not wake with their pointers still unset.
void buildAscentiaRun(eng::World& w, eng::Assets& assets, const std::vector<eng::SceneObject*>& roots) {
    const LevelListSO& levels = assets.get<LevelListSO>(kLevels);
    const TrainDesignSO& design = assets.get<TrainDesignSO>(kTrain);
    GameManager& gm = findUnder<GameManager>(roots, "the GameManager");
    CameraController& camera = findUnder<CameraController>(roots, "the CameraController");
    eng::SceneObject& hudObject = rootNamed(roots, "HUD");
    eng::Transform& hud = hudObject.transform();
    eng::SceneObject* buyPanel = nullptr;
    // Looks at the HUD's direct children only. The panel is optional: when it is absent, buyPanel
    // stays null and the buy group is not set further down.
    for (size_t i = 0; i < hud.childCount(); ++i)
        if (hud.child(i).object().name() == "BuyPanel") buyPanel = &hud.child(i).object();

    // The level flow and the track: only the current level's slope is shown, from the record's level on.
    eng::SceneObject& run = w.createObject("Run");
    run.addComponent<UI_TrainController>();
    LevelController& level = run.addComponent<LevelController>();
    // Takes the LevelController, so that component has to be added to the run object first.
    BuildLevels(w, levels, level);
    TrainMovement& train = BuildTrain(w, design, levels);
    gm.upgradable = &train;
    // The game opens at the pool; Play sends the camera to the train and it follows from there.
    gm.isFocusOnPool = true;
    camera.followTarget = &train.transform();

    CanvasManager& hm = hudObject.addComponent<CanvasManager>();
    hm.cleanMoneyText = &text(w, hud, "CleanMoney", {0, 860}, {640, 110}, "0", 72);
    level.levelText = &text(w, hud, "LevelText", {-430, 860}, {180, 90}, "1", 56);

    // The train's readouts: fuel, tap power, earnings, and the distance meter.
    eng::SceneObject& infos = element(w, hud, "TrainInfos", {0, 690}, {1040, 220});
    eng::CanvasGroup& infosGroup = infos.addComponent<eng::CanvasGroup>();
    // The readouts are there to be read, so the group lets clicks through to whatever lies behind
    // it.
    infosGroup.blocksRaycasts = false;
    hm.trainInfos = &infosGroup;
    // Positions from here to the distance bars count from the centre of TrainInfos, which is at y
    // 690 in the HUD: the fuel row at y 40 is therefore at 730, and the bars at -60 are at 630.
    eng::Transform& it = infos.transform();
    train.fireIcon = &image(element(w, it, "FireIcon", {-460, 40}, {80, 80}), "icon_fire");
    train.fuelBar = &image(element(w, it, "FuelBar", {-160, 40}, {480, 50}), "button_green");
    train.fuelCapacityText = &text(w, it, "FuelText", {140, 40}, {160, 70}, "0", 44);
    image(element(w, it, "PowerIcon", {260, 40}, {70, 70}), "icon_power");
    hm.tapPowerText = &text(w, it, "TapPower", {360, 40}, {140, 70}, "+ 0", 40);
    hm.earningsPercetageText = &text(w, it, "Earnings", {360, -20}, {140, 60}, "+0%", 36);
    TravelDistaceMeter& meter = hudObject.addComponent<TravelDistaceMeter>();
    meter.trainTransform = &train.transform();
    // Both bars have the same centre and the same width of 800, so equal values end at the same x.
    // They differ in height, 28 against 12, which keeps both visible.
    meter.progressBar = &slider(w, it, "Progress", {-60, -60}, {800, 28}, "button_green");
    meter.checkPointBar = &slider(w, it, "CheckPoint", {-60, -60}, {800, 12}, "button_grey");

    // Above the buy panel: Play in the middle, the camera switch at the side.
    eng::Button& play = button(w, hud, "Play", {0, -250}, {420, 150}, "button_green", "PLAY");
    hm.playButton = &play.object();
    eng::Button& switcher = button(w, hud, "Switch", {430, -250}, {130, 130}, "button_grey", "");
    hm.switchButton = &switcher;
    hm.switchButtonIcon = &image(element(w, switcher.transform(), "Arrow", {0, 0}, {90, 90}), "icon_arrow_up");
    hm.arrowUp = {"icon_arrow_up"};
    hm.arrowDown = {"icon_arrow_down"};
    if (buyPanel) hm.buyButtonsGroup = buyPanel->getComponent<eng::CanvasGroup>();

    // The countdown's number pops in from nothing.
    eng::Text& count = text(w, hud, "TimeCount", {0, 250}, {600, 320}, "", 220);
    count.object().setActive(false);
    // The number is hidden in three ways: inactive, scaled to zero and fully transparent. Showing
    // it takes all three to be undone.
    count.transform().setLocalScale(eng::Vec3::zero());
    count.setAlpha(0);
    hm.timeCountText = &count;

    // The click actions outlive this function, so they hold a copy of this reference and not a
    // reference to the local hm.
    eng::Ref<CanvasManager> hmRef(&hm);
    ClickBinding::Bind(play, [hmRef] {
        if (CanvasManager* h = hmRef.get()) h->PlayButton();
    });
    ClickBinding::Bind(switcher, [hmRef] {
        if (CanvasManager* h = hmRef.get()) h->Switch();
    });

    buildLevelEndScreen(w);
}

}  // namespace game
