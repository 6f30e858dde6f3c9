// SlopeProfile: the shape of one level's track, as designers give it: from the station (z 0) a flat run, a
// circular bend up to the tilt, a straight climb to the end of the level at path length `length`, and a flat
// summit beyond. Everything climbs along +z in the slope object's own space; the mesh and the trigger poses
// are made from it when the level is built.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Math.h"
#include "engine/physics/TriangleMesh.h"

namespace game {

struct SlopeProfile {
    float length = 60;      // path length from the station to the end trigger
    float tilt = 12;        // degrees of the straight climb
    float flat = 10;        // level track after the station
    float transition = 10;  // path length of the bend from level to the tilt
    float summit = 15;      // level track past the end
    float runOut = 5;       // level track behind the station
    float width = 3;

    // On the centre line at path length s (negative behind the station), and the track's up there.
    eng::Vec3 PointAt(float s) const;
    eng::Vec3 UpAt(float s) const;
    eng::Vec3 ForwardAt(float s) const;
    // The track surface, facing up: the bend in steps of at most bendStep along the path, the straight parts
    // in steps of at most straightStep.
    eng::TriangleMesh BuildMesh(float straightStep = 10, float bendStep = 0.5f) const;

    template <class V>
    void fields(V& v) {
        v("length", length, eng::AtLeast{1});
        v("tilt", tilt, eng::AtLeast{0});
        v("flat", flat, eng::AtLeast{0});
        v("transition", transition, eng::AtLeast{0});
        v("summit", summit, eng::AtLeast{0});
        v("runOut", runOut, eng::AtLeast{0});
        v("width", width, eng::AtLeast{0.5});
    }
    void check(eng::FieldProblems& p) const;
};

}  // namespace game
