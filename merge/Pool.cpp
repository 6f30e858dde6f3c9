#include "merge/Pool.h"

#include <string>

#include "core/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace game {

int Pool::DrawSpawnPoint() {
    const int count = static_cast<int>(spawnPoints.size());
    if (count <= 1) return 0;
    eng::Random& random = eng::Engine::current().random();
    int drawn = random.range(0, count);
    // With two or more points a different one always exists, so this ends.
    while (drawn == previousValue) drawn = random.range(0, count);
    return drawn;
}

eng::Transform& Pool::PointToSpawn() {
    if (!spawnPoints.empty()) {
        newValue = DrawSpawnPoint();
        previousValue = newValue;
    }

    const DataManager* data = DataManager::Instance();
    const bool mergeLearnt = data && data->HasCompletedTutorial(TutorialStepName::Merge);
    // Once the lesson's entry points are used up, items enter like in normal play.
    if (!mergeLearnt && pos < static_cast<int>(tutorialPos.size())) {
        eng::Transform* point = tutorialPos[static_cast<size_t>(pos)].get();
        ++pos;
        if (point) return *point;
        return Fallback("a tutorial entry point is gone");
    }

    if (spawnPoints.empty()) return Fallback("it has no spawn point");
    if (eng::Transform* point = spawnPoints[static_cast<size_t>(newValue)].get()) return *point;
    return Fallback("a spawn point is gone");
}

eng::Transform& Pool::Fallback(const char* why) {
    if (!loggedFallback_) {
        loggedFallback_ = true;
        eng::Log::warning(std::string("Pool: ") + why + "; new items enter at the pool's own position");
    }
    return transform();
}

}  // namespace game
