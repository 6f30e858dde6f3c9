// Keyframed curves: the designer's easing curves and the balancing curve shapes.
// Depends on the standard library only; the JSON loader uses nlohmann's forward header.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope (value per second) arriving at this key
    float outTangent = 0;  // slope leaving this key
};

// Cubic Hermite between keys; before the first key its value, after the last key its value.
// Keys must be sorted by time. A non-finite tangent on either side of a segment makes it a step
// that holds the left key's value, as curve editors export constant keys.
struct Curve {
    std::vector<Keyframe> keys;

    float evaluate(float t) const;
    bool empty() const { return keys.empty(); }
};

// Accepts `[[t, v, in, out], ...]`, `[{"time":..,"value":..,"inTangent":..,"outTangent":..}, ...]`
// or an object holding such an array under "keys". Tangents may be omitted (0) or given as
// "inf"/"-inf". Throws std::runtime_error naming the offending key on malformed data or unsorted times.
Curve curveFromJson(const nlohmann::ordered_json& j);
void from_json(const nlohmann::ordered_json& j, Curve& curve);

}  // namespace eng
