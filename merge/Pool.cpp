#include "merge/Pool.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

eng::Vec3 Pool::RestorePoint(int index) const {
    const eng::BoxCollider* box = volume.get();
    if (!box) return transform().position();
    const eng::Bounds b = box->bounds();
    const eng::Vec3 size = b.size();
    const int across = std::max(1, int(size.x / restoreSpacing));
    const int deep = std::max(1, int(size.z / restoreSpacing));
    // Each layer fills from the middle out, so a small pool lies where the camera sees it best, clear of
    // the walls.
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < deep; ++row)
        for (int column = 0; column < across; ++column) cells.emplace_back(row, column);
    auto offCentre = [&](const std::pair<int, int>& c) {
        const float dr = float(c.first) - float(deep - 1) * 0.5f,
                    dc = float(c.second) - float(across - 1) * 0.5f;
        return dr * dr + dc * dc;
    };
    std::stable_sort(cells.begin(), cells.end(),
                     [&](const auto& a, const auto& c) { return offCentre(a) < offCentre(c); });
    const int perLayer = int(cells.size());
    const int layer = std::max(0, index) / perLayer;
    const auto [row, column] = cells[size_t(std::max(0, index) % perLayer)];
    const eng::Vec3 lo = b.min();
    // A layer above the volume's top still starts inside the walls and falls onto the ones below.
    const float x0 = lo.x + (size.x - float(across - 1) * restoreSpacing) * 0.5f;
    const float z0 = lo.z + (size.z - float(deep - 1) * restoreSpacing) * 0.5f;
    return {x0 + float(column) * restoreSpacing, lo.y + restoreSpacing * (0.5f + float(layer)),
            z0 + float(row) * restoreSpacing};
}

bool Pool::Contains(eng::Vec3 worldPoint) const {
    const eng::BoxCollider* box = volume.get();
    return !box || box->bounds().contains(worldPoint);
}

eng::Transform& Pool::Fallback(const char* why) {
    if (!loggedFallback_) {
        loggedFallback_ = true;
        eng::Log::warning(std::string("Pool: ") + why + "; new items enter at the pool's own position");
    }
    return transform();
}

}  // namespace game
