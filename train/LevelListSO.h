// LevelListSO: the levels of the run as designers lay them out (content/assets/train/levels.json): each
// level's slope shape, the item type clearing it unlocks and the scenery shown with it, plus what all slopes
// share: where the station is, the track layer, the end trigger's size and how far below the track the
// fall-out zone lies.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/core/Math.h"
#include "merge/ItemToUnlock.h"
#include "train/SlopeProfile.h"

namespace game {

struct LevelDesign {
    SlopeProfile profile;
    ItemToUnlock itemToUnlock;
    std::string scenery;  // empty: none

    template <class V>
    void fields(V& v) {
        v("profile", profile);
        v("itemToUnlock", itemToUnlock);
        v("scenery", scenery);
    }
};

class LevelListSO : public eng::Asset {
public:
    eng::Vec3 station;  // where every slope starts; the train waits here
    std::string trackLayer = "Track";
    eng::Vec3 endTriggerSize{8, 6, 2};  // across the track, at the level's length
    float fallOutDepth = 10;            // below the track
    eng::Color trackColor = eng::Color::bytes(110, 98, 86, 255);
    std::vector<LevelDesign> levels;    // play order

    template <class V>
    void fields(V& v) {
        v("station", station);
        v("trackLayer", trackLayer, eng::NotEmpty{});
        v("endTriggerSize", endTriggerSize);
        v("fallOutDepth", fallOutDepth, eng::AtLeast{1});
        v("trackColor", trackColor);
        v("levels", levels, eng::NotEmpty{});
    }
};

}  // namespace game
