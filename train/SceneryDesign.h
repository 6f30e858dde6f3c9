// SceneryDesign: how a level's world looks around its track, as designers give it in the level list: the
// colours of the mountain the track climbs and of the valley, the sky, and the props strewn along the way
// (rocks, trees, hills, poles), each built from a few simple shapes. Positions of a prop's parts are from
// the prop's foot; a prop is repeated every `every` metres of track on both sides.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Math.h"

namespace game {

struct ScenePartDesign {
    std::string shape = "box";  // "box", "cone", "cylinder" or "sphere"
    eng::Vec3 at;
    eng::Vec3 size{1, 1, 1};
    eng::Vec3 rot;  // Euler degrees
    eng::Color color;

    template <class V>
    void fields(V& v) {
        v("shape", shape, eng::NotEmpty{});
        v("at", at);
        v("size", size);
        v("rot", rot);
        v("color", color);
    }
    void check(eng::FieldProblems& p) const {
        if (shape != "box" && shape != "cone" && shape != "cylinder" && shape != "sphere")
            p.fail("shape", "must be box, cone, cylinder or sphere");
    }
};

struct PropDesign {
    std::string name;
    float every = 10;              // metres of track between two on one side
    eng::Vec2 side{4, 20};         // nearest and furthest distance from the track's centre line
    eng::Vec2 scale{1, 1};         // smallest and largest
    std::vector<ScenePartDesign> parts;

    template <class V>
    void fields(V& v) {
        v("name", name, eng::NotEmpty{});
        v("every", every, eng::AtLeast{0.5});
        v("side", side);
        v("scale", scale);
        v("parts", parts, eng::NotEmpty{});
    }
    void check(eng::FieldProblems& p) const {
        if (side.x < 2 || side.y < side.x) p.fail("side", "must be [near, far] with 2 <= near <= far");
        if (scale.x <= 0 || scale.y < scale.x) p.fail("scale", "must be [smallest, largest] above 0");
    }
};

struct SceneryDesign {
    std::string name;
    eng::Color grass = eng::Color::bytes(110, 170, 80);
    eng::Color rock = eng::Color::bytes(130, 120, 110);
    eng::Color snow = eng::Color::bytes(240, 244, 250);
    eng::Color valley = eng::Color::bytes(120, 180, 90);
    eng::Color skyTop = eng::Color::bytes(70, 130, 210);
    eng::Color skyHorizon = eng::Color::bytes(200, 225, 245);
    float fogStart = 40;
    float fogEnd = 190;
    float snowLine = 120;  // metres above the valley where the mountain turns white
    float viewSideClear = 16;  // the camera's side (+x) keeps this far from the track free of props
    std::vector<PropDesign> props;

    template <class V>
    void fields(V& v) {
        v("name", name, eng::NotEmpty{});
        v("grass", grass);
        v("rock", rock);
        v("snow", snow);
        v("valley", valley);
        v("skyTop", skyTop);
        v("skyHorizon", skyHorizon);
        v("fogStart", fogStart, eng::AtLeast{0});
        v("fogEnd", fogEnd, eng::AtLeast{1});
        v("snowLine", snowLine, eng::AtLeast{1});
        v("viewSideClear", viewSideClear, eng::AtLeast{0});
        v("props", props);
    }
};

}  // namespace game
