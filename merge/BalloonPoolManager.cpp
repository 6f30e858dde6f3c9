/*
 * Seeds a queue from the scene's balloons, lends the front one to an item and takes it back at the
 * end. A lent balloon is out of the queue until it is returned, normally by its own Hidden step.
 */
#include "merge/BalloonPoolManager.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "merge/Balloon.h"
#include "merge/Item.h"

namespace game {

void BalloonPoolManager::onStart() {
    for (const eng::Ref<Balloon>& b : balloonsInPool)
        if (b && std::find(balloonStack.begin(), balloonStack.end(), b) == balloonStack.end())
            balloonStack.push_back(b);
}

Balloon* BalloonPoolManager::ShowAvailableBalloon(Item& item) {
    // Balloons destroyed while queued read empty; they are dropped here.
    while (!balloonStack.empty() && !balloonStack.front()) balloonStack.pop_front();
    if (balloonStack.empty()) {
        if (!balloonTemplate.valid()) {
            eng::Log::warning(
                "BalloonPoolManager: no free balloon and no template to make one; no balloon shown");
            return nullptr;
        }
        // The new balloon goes through the queue too, so the front is filled when read below.
        balloonStack.emplace_back(&world().instantiate(balloonTemplate, &transform()));
    }
    Balloon* balloon = balloonStack.front().get();
    balloonStack.pop_front();
    balloon->object().setActive(true);
    balloon->Show(item);
    return balloon;
}

void BalloonPoolManager::ReturnBalloonToStack(Balloon* balloonToReturn) {
    if (!balloonToReturn) return;
    // Done before queueing, so no old timer or tween acts on a waiting balloon.
    balloonToReturn->Recycled();
    const eng::Ref<Balloon> ref(balloonToReturn);
    // A second return adds nothing; a duplicate entry could lend one balloon to two items.
    if (std::find(balloonStack.begin(), balloonStack.end(), ref) == balloonStack.end())
        balloonStack.push_back(ref);
    balloonToReturn->object().setActive(false);
}

}  // namespace game
