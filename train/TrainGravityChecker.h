// TrainGravityChecker: keeps the train glued to the track. Two probes (front, back) look down; while both
// find the track the body's gravity is off and it rides on the line through the two contacts: `rideHeight`
// above it, square to it, pitched with it and moving only along it. However hard the cargo presses or the
// taps push, the train neither sinks into the track nor takes off from it. As soon as one probe loses the
// track, gravity acts again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "train/LayerMaskField.h"

namespace game {

class TrainVfx;

class TrainGravityChecker : public eng::Component {
public:
    uint32_t trackLayer = 0;
    std::vector<eng::Ref<eng::SceneObject>> points;  // front probe, back probe; more are not used
    float distance = 0.8f;                           // probe length
    float rideHeight = 0.8f;  // of the body's origin above the track while both probes find it
    eng::Ref<eng::Rigidbody> targetRb;
    bool gravityState = false;  // true while gravity is on
    bool disable = false;
    eng::Ref<TrainVfx> trainVfxRef;
    eng::Ray front, back;
    eng::RaycastHit hit1, hit2;

    void onFixedUpdate() override;
    bool OnTrack() const { return !gravityState; }  // both probes found the track in the last step

    template <class V>
    void fields(V& v) {
        LayerMaskProperty(v, "trackLayer", trackLayer);
        v("points", points);
        v("distance", distance);
        v("rideHeight", rideHeight);
        v("targetRb", targetRb, eng::NotEmpty{});
        v("disable", disable);
        v("trainVfxRef", trainVfxRef);
    }
    void check(eng::FieldProblems& p) const {
        if (points.size() != 2) p.fail("points", "must name exactly two probes, the front one first");
    }

private:
    void RideOnTrack(eng::Rigidbody& body);
};

}  // namespace game
