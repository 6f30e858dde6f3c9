#include "core/ReviewPromptDelay.h"

#include "core/DataManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

void ReviewPromptDelay::Begin(eng::World& world) {
    if (Pending(world)) return;
    eng::SceneObject& host = world.createObject("ReviewPromptDelay");
    host.markSurvivesSceneLoads();
    ReviewPromptDelay& delay = host.addComponent<ReviewPromptDelay>();
    delay.startRoutine(delay.Wait());
}

bool ReviewPromptDelay::Pending(const eng::World& world) {
    return world.findObjectOfType<ReviewPromptDelay>() != nullptr;
}

eng::Routine ReviewPromptDelay::Wait() {
    co_await eng::waitSeconds(kDelaySeconds);
    // Between a scene's teardown and the next build there is no frame, so a DataManager is normally there;
    // waiting keeps a scene without one from losing the flag.
    co_await eng::waitUntil([] { return DataManager::Instance() != nullptr; });
    // The flag goes first, so a failed request still counts as shown; it is stored with the next save.
    DataManager::Instance()->Player_Data.reviewPromptShown = true;
    (void)resetRegistered;
    OnReviewPromptDue.raise();
    world().destroy(object());
}

}  // namespace game
