/*
 * Builds a basic game scene in code from the values in GameSceneContent: the managers, the camera,
 * the main canvas, the screen setup and the loading screen. buildGameScene creates the parts in an
 * order that lets later ones take pointers to earlier ones, such as the setup to the camera and
 * canvas. The content is read before any object is made, so a bad file fails with the world
 * untouched.
 */
#include "app/scenes/GameScene.h"

#include "app/scenes/GameSceneContent.h"
#include "core/ApplicationSetup.h"
#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/Library.h"
#include "core/LoadingScreen.h"
#include "core/Quit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

// Sets both the field of view and the orthographic size, whichever projection is chosen, so the
// orthographic flag can change later and find its value in place.
eng::Camera& buildCamera(eng::World& world, const GameSceneContent::Camera& c) {
    eng::SceneObject& object = world.createObject("Main Camera");
    object.setTag(eng::Camera::kMainCameraTag);
    object.transform().setPosition(c.position);
    object.transform().setEulerAngles(c.rotation);
    eng::Camera& camera = object.addComponent<eng::Camera>();
    camera.orthographic = c.orthographic;
    camera.fieldOfView = c.fieldOfView;
    camera.orthographicSize = c.orthographicSize;
    return camera;
}

eng::Canvas& buildCanvas(eng::World& world, const GameSceneContent::Canvas& c) {
    eng::SceneObject& object = world.createObject("Canvas");
    eng::Canvas& canvas = object.addComponent<eng::Canvas>();
    canvas.referenceResolution = c.referenceResolution;
    canvas.matchWidthOrHeight = c.matchWidthOrHeight;
    object.addComponent<eng::RectTransform>();
    return canvas;
}

// Builds a canvas of its own, apart from the main one, with the same scaling but a separate sort
// order. The root stays active with a group at alpha 0, while the container that holds the pieces
// starts inactive.
void buildLoadingScreen(eng::World& world, const GameSceneContent& content) {
    const auto& c = content.loadingScreen;
    eng::SceneObject& root = world.createObject("LoadingScreen");
    eng::Canvas& canvas = root.addComponent<eng::Canvas>();
    canvas.referenceResolution = content.canvas.referenceResolution;
    canvas.matchWidthOrHeight = content.canvas.matchWidthOrHeight;
    canvas.sortOrder = c.sortOrder;
    root.addComponent<eng::RectTransform>();
    eng::CanvasGroup& group = root.addComponent<eng::CanvasGroup>();
    group.alpha = 0;

    eng::SceneObject& container = world.createObject("Container", &root.transform(), false);
    // Anchors from {0, 0} to {1, 1} stretch the container over its parent, so the pieces are laid
    // out within the full canvas.
    container.addComponent<eng::RectTransform>().setAnchors({0, 0}, {1, 1});

    LoadingScreen& screen = root.addComponent<LoadingScreen>();
    screen.canvasGroup = &group;
    screen.container = &container;
    screen.waitTime = c.waitTime;
    // The pieces enter tweenableElements in the order of the content file. Image and text are
    // independent: a piece may have one, both on the same object, or neither, and the pointer for
    // an absent one is not set.
    for (const LoadingElementContent& e : c.elements) {
        eng::SceneObject& piece = world.createObject(e.name, &container.transform());
        piece.addComponent<eng::RectTransform>(e.position, e.size);
        TweenableElement element;
        element.trans = &piece.transform();
        if (e.image) {
            eng::Image& image = piece.addComponent<eng::Image>();
            image.sprite = *e.image;
            // Starts transparent, as the text below does, so a piece does not show at once when
            // the container is activated.
            image.setAlpha(0);
            element.image = &image;
        }
        if (e.text) {
            eng::Text& text = piece.addComponent<eng::Text>(*e.text);
            text.setAlpha(0);
            element.textLabel = &text;
        }
        screen.tweenableElements.push_back(element);
    }
}

}  // namespace

// Throws if the content cannot be loaded. The content reference stays valid for the whole program,
// but the values are assigned to the components here, so the scene has to be built again to pick
// up others.
void buildGameScene(eng::World& world) {
    const GameSceneContent& content = GameSceneContent::Shipped();

    eng::SceneObject& managers = world.createObject("Managers");
    GameManager& gameManager = managers.addComponent<GameManager>();
    ConsumableManager& consumables = managers.addComponent<ConsumableManager>();
    consumables.dirtyMoneyTotalRate = content.dirtyMoneyTotalRate;
    consumables.canIncreaseDirtyMoney = content.canIncreaseDirtyMoney;
    DataManager& data = managers.addComponent<DataManager>();
    // GameManager is on the same object and was added first, so the pointer refers to a component
    // that already exists.
    data.gameManager = &gameManager;
    Library& library = managers.addComponent<Library>();
    library.greyColor = content.library.greyColor;
    library.greenColor = content.library.greenColor;
    library.greenButton = content.library.greenButton;
    library.greyButton = content.library.greyButton;
    library.fire = content.library.fire;
    library.coin = content.library.coin;
    library.finger = content.library.finger;
    library.itemBounce = content.library.itemBounce;
    managers.addComponent<Quit>();

    eng::Camera& camera = buildCamera(world, content.camera);
    eng::Canvas& canvas = buildCanvas(world, content.canvas);
    // Comes after the camera and the canvas because it stores pointers to both.
    eng::SceneObject& setupObject = world.createObject("ApplicationSetup");
    ApplicationSetup& setup = setupObject.addComponent<ApplicationSetup>();
    setup.mainCamera = &camera;
    setup.canvas = &canvas;
    setup.camPosMultiplier = content.camPosMultiplier;

    buildLoadingScreen(world, content);
}

}  // namespace game
