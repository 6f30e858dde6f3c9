#include "core/LoadingScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {

constexpr eng::Vec3 kTilted{0, 0, -30};

}  // namespace

void LoadingScreen::onCreate() {
    LoadingScreen* stored = StoredInstance();
    if (stored && stored != this) {
        // The screen that started the reload is still running its sequence; this scene's copy steps aside.
        world().destroy(object());
        return;
    }
    StoreInstance(this);
    object().markSurvivesSceneLoads();
}

void LoadingScreen::OpenAnimation() {
    startRoutine(Open());
}

void LoadingScreen::CloseAnimation() {
    startRoutine(Close());
}

eng::Routine LoadingScreen::Open() {
    if (eng::SceneObject* c = container.get()) c->setActive(true);
    if (eng::CanvasGroup* group = canvasGroup.get()) group->alpha = 1;
    for (size_t i = 0; i < tweenableElements.size(); ++i) {
        const TweenableElement& e = tweenableElements[i];
        PopIn(e, kTilted, eng::Vec3::zero(), kPopSeconds);
        co_await eng::waitRealtime(waitTime);
    }
    // Real time: a tutorial step that holds the game at time scale 0 must not keep the screen up for ever.
    co_await eng::waitRealtime(kHoldSeconds);
    eng::SceneManager& scenes = eng::Engine::current().scenes();
    const int loads = scenes.loadsCompleted();
    scenes.loadScene(0);
    // The close sequence ends in the new scene, whose greeting hears OnClosed.
    co_await eng::waitUntil([&scenes, loads] { return scenes.loadsCompleted() != loads; });
    CloseAnimation();
}

eng::Routine LoadingScreen::Close() {
    if (eng::CanvasGroup* group = canvasGroup.get()) eng::tw::fade(*group, 0, kFadeSeconds).delay(kFadeDelay);
    for (size_t i = tweenableElements.size(); i-- > 0;) {
        const TweenableElement& e = tweenableElements[i];
        if (const eng::Transform* t = e.trans.get()) eng::Log::info(t->object().name());
        PopOut(e, kTilted, kHideSeconds);
        co_await eng::waitRealtime(waitTime);
    }
    OnClosed();
}

}  // namespace game
