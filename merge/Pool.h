// Pool: the walled box the bought items lie in, and where new items enter it. During the tutorial's merge
// lesson items drop in at fixed entry points, in order; afterwards at a random spawn point, never the same
// one twice in a row.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace game {

class Pool : public Singleton<Pool> {
public:
    eng::Ref<eng::Transform> pointToFocus;              // where the camera looks at the pool
    eng::Ref<eng::SceneObject> poolWall;                // switched off while the saved items drop back in
    std::vector<eng::Ref<eng::Transform>> spawnPoints;  // entry points in normal play
    int previousValue = 0;                              // spawn point chosen last
    int newValue = 0;                                   // spawn point just chosen
    std::vector<eng::Ref<eng::Transform>>
        tutorialPos;                    // entry points, in order, until the merge lesson is done
    int pos = 0;                        // tutorial entry points used in this scene
    eng::Ref<eng::BoxCollider> volume;  // the pool's inside; what strays out of it for long goes back in
    float restoreSpacing = 1;           // between restored items, wider than the largest item

    // Where the saved item `index` drops back in: rows on the floor inside the volume, then rows above them,
    // so no two restored items start inside each other.
    eng::Vec3 RestorePoint(int index) const;
    // The point is inside the pool's volume (true when the scene gives no volume).
    bool Contains(eng::Vec3 worldPoint) const;

    // Where the next new item is created (as a child). Never fails: with no spawn point at all the pool's
    // own transform serves.
    eng::Transform& PointToSpawn();

    template <class V>
    void fields(V& v) {
        v("pointToFocus", pointToFocus);
        v("poolWall", poolWall);
        v("spawnPoints", spawnPoints);
        v("previousValue", previousValue);
        v("tutorialPos", tutorialPos);
        v("volume", volume);
        v("restoreSpacing", restoreSpacing, eng::AtLeast{0.1});
    }

private:
    int DrawSpawnPoint();
    eng::Transform& Fallback(const char* why);

    bool loggedFallback_ = false;
};

}  // namespace game
