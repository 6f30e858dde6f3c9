// SlopeDressing: what a slope looks like beyond the surface the train rides on: rails and sleepers, the
// mountain under the track and the valley around it, the props of its scenery, the station at the start and
// the finish marker at the end. Baked into a few vertex-coloured meshes, one per stretch of track so the
// window draws only the stretches in view, the first frame the slope is shown (a hidden level costs nothing).
// Deterministic: the props are strewn from the level's index, not from the game's random source.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "train/LevelListSO.h"
#include "train/SceneryDesign.h"
#include "train/SlopeProfile.h"

namespace game {

class SlopeDressing : public eng::Component {
public:
    SlopeProfile profile;
    SceneryDesign scenery;
    std::vector<ScenePartDesign> stationLook, finishLook;
    eng::Color railColor, sleeperColor;
    float gauge = 1.2f, sleeperEvery = 0.9f;
    int seed = 0;
    float chunkLength = 20;  // metres of track per mesh

    void Setup(const LevelListSO& list, const LevelDesign& level, int index);
    void Build();  // once; later calls do nothing
    bool built() const { return built_; }
    int chunkCount() const { return chunks_; }
    // The height of the mountain's or the valley's surface at x across the track, where the track is at top.
    float GroundAt(float x, float top) const;

    void onUpdate() override;

private:
    bool built_ = false;
    int chunks_ = 0;
};

}  // namespace game
