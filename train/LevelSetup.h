// LevelSetup: one level of the run: the slope placed in the scene (switched on only while it is the current
// level) and the item type clearing it unlocks (category None: nothing).
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "merge/ItemToUnlock.h"

namespace game {

struct LevelSetup {
    eng::Ref<eng::SceneObject> slopeObject;
    ItemToUnlock itemToUnlock;

    template <class V>
    void fields(V& v) {
        v("slopeObject", slopeObject, eng::NotEmpty{});
        v("itemToUnlock", itemToUnlock);
    }
};

}  // namespace game
