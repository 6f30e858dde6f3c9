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
#include "train/SceneryDesign.h"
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
    // The track's dressing and the worlds around it; a level's scenery names one of sceneries.
    eng::Color railColor = eng::Color::bytes(70, 74, 82);
    eng::Color sleeperColor = eng::Color::bytes(120, 84, 56);
    float gauge = 1.2f;          // between the rails' centres
    float sleeperEvery = 0.9f;   // metres of track
    std::vector<ScenePartDesign> stationLook;  // from the station, beside the track
    std::vector<ScenePartDesign> finishLook;   // from the end of the level, square to the track
    std::vector<SceneryDesign> sceneries;

    template <class V>
    void fields(V& v) {
        v("station", station);
        v("trackLayer", trackLayer, eng::NotEmpty{});
        v("endTriggerSize", endTriggerSize);
        v("fallOutDepth", fallOutDepth, eng::AtLeast{1});
        v("trackColor", trackColor);
        v("levels", levels, eng::NotEmpty{});
        v("railColor", railColor);
        v("sleeperColor", sleeperColor);
        v("gauge", gauge, eng::AtLeast{0.2});
        v("sleeperEvery", sleeperEvery, eng::AtLeast{0.3});
        v("stationLook", stationLook);
        v("finishLook", finishLook);
        v("sceneries", sceneries);
    }
    // The scenery of that name; null when none has it.
    const SceneryDesign* sceneryNamed(const std::string& name) const {
        for (const SceneryDesign& s : sceneries)
            if (s.name == name) return &s;
        return nullptr;
    }
    void check(eng::FieldProblems& p) const {
        for (const LevelDesign& l : levels)
            if (!l.scenery.empty() && !sceneries.empty() && !sceneryNamed(l.scenery))
                p.fail("levels", "scenery \"" + l.scenery + "\" is not among the sceneries");
    }
};

}  // namespace game
