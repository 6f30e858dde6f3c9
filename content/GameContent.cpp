// The classes the game's content files may name. A new asset or component class joins here with one line.
#include "content/ContentTypes.h"
#include "core/ApplicationSetup.h"
#include "core/ConsumableManager.h"
#include "core/CurveSO.h"
#include "core/DataManager.h"
#include "core/GainsSO.h"
#include "core/GameManager.h"
#include "core/Library.h"
#include "core/LoadingScreen.h"
#include "core/Quit.h"
#include "core/TweenableElement.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "merge/Balloon.h"
#include "merge/BalloonPoolManager.h"
#include "merge/ItemButton.h"
#include "merge/ItemCategory.h"
#include "merge/ItemEvolutionSO.h"
#include "merge/ItemTemplate.h"
#include "merge/ItemsManager.h"
#include "merge/Pool.h"
#include "merge/Shop.h"
#include "progression/Upgradable.h"
#include "progression/UpgradesSO.h"
#include "merge/Stack.h"
#include "merge/StackGroup.h"
#include "merge/StackManager.h"
#include "train/LevelController.h"
#include "train/LevelEndScreen.h"
#include "train/LevelListSO.h"
#include "train/SlopeEndTrigger.h"
#include "train/TrainAnimation.h"
#include "train/TrainDesignSO.h"
#include "train/TrainGravityChecker.h"
#include "train/TrainMovement.h"
#include "train/TrainSkinChanger.h"
#include "train/TrainSuspension.h"
#include "train/TrainVfx.h"
#include "train/TravelDistaceMeter.h"
#include "train/UI_TrainController.h"
#include "ui/CameraController.h"
#include "ui/CanvasManager.h"
#include "ui/FeedbackText.h"
#include "ui/FeedbackTextManager.h"
#include "ui/UIChecker.h"

namespace game {

// Engine components keep their values behind setters; their designer fields are listed here.
template <class V>
void contentFields(V& v, eng::BoxCollider& c) {
    // The visitor gets a getter and a setter as separate lambdas, so this one list serves for
    // reading the value and for writing it. Both capture the collider by reference and must not be
    // called after it is gone.
    v.property(
        "isTrigger", [&] { return c.isTrigger(); }, [&](bool on) { c.setTrigger(on); });
    v.property(
        "center", [&] { return c.center(); }, [&](eng::Vec3 p) { c.setCenter(p); });
    // The value goes through setSize rather than into a member, so whatever the collider does when
    // its size changes also happens for a size set from content.
    v.property(
        "size", [&] { return c.size(); }, [&](eng::Vec3 s) { c.setSize(s); });
}

// Same shape as the box's list, with a single radius in place of the three-part size.
template <class V>
void contentFields(V& v, eng::SphereCollider& c) {
    v.property(
        "isTrigger", [&] { return c.isTrigger(); }, [&](bool on) { c.setTrigger(on); });
    v.property(
        "center", [&] { return c.center(); }, [&](eng::Vec3 p) { c.setCenter(p); });
    v.property(
        "radius", [&] { return c.radius(); }, [&](float r) { c.setRadius(r); });
}

// All five values are bound through the body's own accessors. A value added here needs a getter
// and setter pair of matching type, since the setter lambda takes what the getter returns.
template <class V>
void contentFields(V& v, eng::Rigidbody& b) {
    v.property(
        "mass", [&] { return b.mass(); }, [&](float m) { b.setMass(m); });
    v.property(
        "drag", [&] { return b.drag(); }, [&](float d) { b.setDrag(d); });
    v.property(
        "angularDrag", [&] { return b.angularDrag(); }, [&](float d) { b.setAngularDrag(d); });
    v.property(
        "useGravity", [&] { return b.useGravity(); }, [&](bool on) { b.setUseGravity(on); });
    v.property(
        "isKinematic", [&] { return b.isKinematic(); }, [&](bool on) { b.setKinematic(on); });
}

template <class V>
void contentFields(V& v, eng::Renderer& r) {
    v("shape", r.shape);
    v("size", r.size);
    // The colour belongs to the material, not to the renderer, so both directions go through
    // r.material(). The call is made anew inside each lambda, so the material is looked up when
    // the value is read or written, not when the field is listed.
    v.property(
        "color", [&] { return r.material().color; }, [&](eng::Color c) { r.material().setColor(c); });
}

template <class V>
void contentFields(V& v, eng::Camera& c) {
    v("orthographic", c.orthographic);
    // The third argument attaches a rule to the field, here a lower bound of 0. Fields without
    // one, such as depth, are bound with no limit, so negative depths are not ruled out here.
    v("orthographicSize", c.orthographicSize, AtLeast{0});
    // The bound is 1 rather than 0, so a field of view of 0 falls outside the rule while an
    // orthographicSize of 0 meets its own.
    v("fieldOfView", c.fieldOfView, AtLeast{1});
    v("nearClip", c.nearClip, AtLeast{0});
    v("farClip", c.farClip, AtLeast{0});
    v("depth", c.depth);
    v("backgroundColor", c.backgroundColor);
}

template <class V>
void contentFields(V& v, eng::Canvas& c) {
    // The two-way choice of mode is shown to content as a bool: true stands for World, false for
    // Overlay. Any mode other than World reads as false and would be written back as Overlay, so a
    // third mode could not be carried by this field.
    v.property(
        "worldSpace", [&] { return c.mode == eng::Canvas::Mode::World; },
        [&](bool world) { c.mode = world ? eng::Canvas::Mode::World : eng::Canvas::Mode::Overlay; });
    v("scaleFactor", c.scaleFactor, AtLeast{0});
    v("referenceResolution", c.referenceResolution);
    v("matchWidthOrHeight", c.matchWidthOrHeight);
    v("sortOrder", c.sortOrder);
}

// The layout values are plain members with no rule attached. Negative offsets are ordinary: an
// element hung from the top edge has an anchoredPosition such as (0, -90).
template <class V>
void contentFields(V& v, eng::RectTransform& r) {
    v("anchorMin", r.anchorMin);
    v("anchorMax", r.anchorMax);
    v("anchoredPosition", r.anchoredPosition);
    v("sizeDelta", r.sizeDelta);
    v("pivot", r.pivot);
}

template <class V>
void contentFields(V& v, eng::CanvasGroup& g) {
    v("alpha", g.alpha);
    v("interactable", g.interactable);
    v("blocksRaycasts", g.blocksRaycasts);
    v("ignoreParentGroups", g.ignoreParentGroups);
}

// The image's type and fill amount are not bound here. A filled bar gets them from code, through
// type and setFillAmount.
template <class V>
void contentFields(V& v, eng::Image& i) {
    v("sprite", i.sprite);
    v("color", i.color);
    v("raycastTarget", i.raycastTarget);
    v("preserveAspect", i.preserveAspect);
}

template <class V>
void contentFields(V& v, eng::Text& t) {
    v("text", t.text);
    v("fontSize", t.fontSize, AtLeast{0});
    v("color", t.color);
    v("raycastTarget", t.raycastTarget);
    v("richText", t.richText);
}

// Only the switch is content's to set; what a click does is not part of this list.
template <class V>
void contentFields(V& v, eng::Button& b) {
    v("interactable", b.interactable);
}

// The core managers keep their designer fields as plain members.
template <class V>
void contentFields(V& v, GameManager& g) {
    v("divideQualityLevelBy", g.divideQualityLevelBy);
    v("minUpgradesToAppReview", g.minUpgradesToAppReview);
    v("upgradable", g.upgradable);
}

template <class V>
void contentFields(V& v, ConsumableManager& c) {
    v("dirtyMoneyTotalRate", c.dirtyMoneyTotalRate);
    // The bound sits just above zero, so 0 and negative waits both break the rule and 0.001 is the
    // shortest wait that meets it.
    v("secondsToWait", c.secondsToWait, AtLeast{0.001});
    v("canIncreaseDirtyMoney", c.canIncreaseDirtyMoney);
}

template <class V>
void contentFields(V& v, DataManager& d) {
    v("gameManager", d.gameManager);
    v("itemsManager", d.itemsManager);
    // Save_Key is the one field here with NotEmpty; the two manager fields carry no such rule, so
    // leaving them unset breaks nothing in this list.
    v("Save_Key", d.Save_Key, NotEmpty{});
}

template <class V>
void contentFields(V& v, Library& l) {
    v("greyColor", l.greyColor);
    v("greenColor", l.greenColor);
    v("greenButton", l.greenButton);
    v("greyButton", l.greyButton);
    v("fire", l.fire);
    v("coin", l.coin);
    v("finger", l.finger);
    v("itemBounce", l.itemBounce);
}

// Quit has no values for content to set. The empty list gives it the same call as the other
// components, and the parameters are unnamed because nothing uses them.
template <class V>
void contentFields(V&, Quit&) {}

template <class V>
void contentFields(V& v, ApplicationSetup& a) {
    v("canvas", a.canvas);
    v("mainCamera", a.mainCamera, NotEmpty{});
    v("camPosMultiplier", a.camPosMultiplier);
}

// This type has a field list but no registration in game() below. Of its four fields only trans
// carries NotEmpty; image, textLabel and rotation may be left out as far as these rules go.
template <class V>
void contentFields(V& v, TweenableElement& e) {
    v("trans", e.trans, NotEmpty{});
    v("image", e.image);
    v("textLabel", e.textLabel);
    v("rotation", e.rotation);
}

template <class V>
void contentFields(V& v, LoadingScreen& s) {
    v("canvasGroup", s.canvasGroup, NotEmpty{});
    v("tweenableElements", s.tweenableElements);
    v("container", s.container, NotEmpty{});
    // Zero meets this rule, unlike secondsToWait above, whose bound is 0.001.
    v("waitTime", s.waitTime, AtLeast{0});
}

// The table is built on the first call and shared by later ones; the language makes that first
// initialisation run once even if several threads arrive together. The field lists above are
// templates defined in a .cpp, so registrations that rely on them have to be compiled in this file
// as well.
const ContentTypes& ContentTypes::game() {
    static const ContentTypes types = [] {
        ContentTypes t;
        // The string is the name content files use and is independent of the C++ class name.
        // Renaming the class leaves existing files working, while changing the string breaks files
        // that still use the old one.
        t.addAsset<CurveSO>("CurveSO");
        t.addAsset<GainsSO>("GainsSO");
        t.addAsset<ItemEvolutionSO>("ItemEvolutionSO");
        t.addAsset<ItemTemplate>("ItemTemplate");
        t.addAsset<UpgradesSO>("UpgradesSO");
        t.addAsset<TrainDesignSO>("TrainDesignSO");
        t.addAsset<LevelListSO>("LevelListSO");

        // Engine classes are entered without their eng:: prefix, so their names share one set with
        // the game's own components below. A new game component should not reuse a name such as
        // "Button" or "Image".
        t.addComponent<eng::BoxCollider>("BoxCollider");
        t.addComponent<eng::SphereCollider>("SphereCollider");
        t.addComponent<eng::Rigidbody>("Rigidbody");
        t.addComponent<eng::Renderer>("Renderer");
        t.addComponent<eng::Camera>("Camera");
        t.addComponent<eng::Canvas>("Canvas");
        t.addComponent<eng::RectTransform>("RectTransform");
        t.addComponent<eng::CanvasGroup>("CanvasGroup");
        t.addComponent<eng::Image>("Image");
        t.addComponent<eng::Text>("Text");
        t.addComponent<eng::Button>("Button");

        t.addComponent<GameManager>("GameManager");
        t.addComponent<ConsumableManager>("ConsumableManager");
        t.addComponent<DataManager>("DataManager");
        t.addComponent<Library>("Library");
        t.addComponent<Quit>("Quit");
        t.addComponent<ApplicationSetup>("ApplicationSetup");
        t.addComponent<LoadingScreen>("LoadingScreen");

        t.addComponent<ItemsManager>("ItemsManager");
        t.addComponent<Pool>("Pool");
        t.addComponent<Shop>("Shop");
        t.addComponent<ItemCategory>("ItemCategory");
        t.addComponent<ItemButton>("ItemButton");
        t.addComponent<BalloonPoolManager>("BalloonPoolManager");
        t.addComponent<Balloon>("Balloon");

        t.addComponent<CameraController>("CameraController");
        t.addComponent<FeedbackTextManager>("FeedbackTextManager");
        t.addComponent<FeedbackText>("FeedbackText");
        t.addComponent<UIChecker>("UIChecker");
        t.addComponent<CanvasManager>("CanvasManager");

        t.addComponent<StackManager>("StackManager");
        t.addComponent<StackGroup>("StackGroup");
        t.addComponent<Stack>("Stack");
        t.addComponent<TrainMovement>("TrainMovement");
        t.addComponent<TrainGravityChecker>("TrainGravityChecker");
        t.addComponent<TrainSuspension>("TrainSuspension");
        t.addComponent<TrainAnimation>("TrainAnimation");
        t.addComponent<TrainVfx>("TrainVfx");
        t.addComponent<TrainSkinChanger>("TrainSkinChanger");
        t.addComponent<LevelController>("LevelController");
        t.addComponent<SlopeEndTrigger>("SlopeEndTrigger");
        t.addComponent<UI_TrainController>("UI_TrainController");
        t.addComponent<TravelDistaceMeter>("TravelDistaceMeter");
        t.addComponent<LevelEndScreen>("LevelEndScreen");
        // Filling a local t inside the lambda lets the table be built with ordinary calls and
        // still end up const: after this return there is no way to add a type through game().
        return t;
    }();
    // Callers get a reference to the static table and do not own it; it stays valid until static
    // objects are destroyed at program exit.
    return types;
}

}  // namespace game
