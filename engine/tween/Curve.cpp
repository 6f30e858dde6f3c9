/*
 * Loads keyframed curves from JSON and evaluates them. The loader turns each entry into a key and
 * throws on the first bad one, so a finished curve has finite times and values in non-decreasing
 * time order. Evaluation relies on that order: it clamps outside the keys, finds the segment
 * around t by binary search and computes a cubic from the two keys' values and tangents.
 */
#include "engine/tween/Curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

float Curve::evaluate(float t) const {
    const size_t n = keys.size();
    if (n == 0) return 0.f;
    const Keyframe* k = keys.data();
    if (!(t > k[0].time)) return k[0].value;  // also catches NaN: the first key wins
    if (t >= k[n - 1].time) return k[n - 1].value;

    // First key strictly after t; the clamps above guarantee 1 <= hi <= n-1.
    const Keyframe* hi =
        std::upper_bound(k + 1, k + n, t, [](float x, const Keyframe& key) { return x < key.time; });
    // a is the last key at or before t and b lies strictly after it, so dt below is never zero.
    // With keys at times 0, 1, 1, 2 and t = 1, a is the third key: the curve jumps at a repeated
    // time and the later key wins.
    const Keyframe& a = hi[-1];
    const Keyframe& b = hi[0];

    // Only the two tangents facing this segment count, so a key can end a step on its left and
    // start a smooth segment on its right.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;

    // Double precision so a straight line (tangents equal to the slope) gives back t to the last bit
    // and the balancing tables do not drift by an ulp from what the designer tool produced.
    const double dt = double(b.time) - double(a.time);
    const double s = (double(t) - double(a.time)) / dt;
    const double v0 = a.value;
    const double dv = double(b.value) - v0;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the scaling by dt. With
    // values 0 to 1 and both tangents 0, c2 = 3 and c3 = -2, so s = 0.25 gives 0.0625 * 2.5 =
    // 0.15625, a smooth step. When both scaled tangents equal dv, c2 and c3 vanish and a line is
    // left.
    const double m0 = double(a.outTangent) * dt;
    const double m1 = double(b.inTangent) * dt;
    const double c2 = 3.0 * dv - 2.0 * m0 - m1;
    const double c3 = m0 + m1 - 2.0 * dv;
    return float(v0 + s * (m0 + s * (c2 + s * c3)));
}

namespace {

float number(const nlohmann::ordered_json& v, size_t index, const char* field) {
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s == "inf" || s == "Infinity" || s == "+inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf" || s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    throw std::runtime_error("curve key " + std::to_string(index) + ": field '" + field +
                             "' must be a number, got " + v.dump());
}

Keyframe keyFromJson(const nlohmann::ordered_json& j, size_t index) {
    Keyframe key;
    if (j.is_array()) {
        // Tangents are positional: a three-element key sets only the incoming one and leaves the
        // outgoing one at 0.
        if (j.size() < 2 || j.size() > 4)
            throw std::runtime_error("curve key " + std::to_string(index) +
                                     ": expected [time, value, inTangent, outTangent], got " + j.dump());
        key.time = number(j[0], index, "time");
        key.value = number(j[1], index, "value");
        if (j.size() > 2) key.inTangent = number(j[2], index, "inTangent");
        if (j.size() > 3) key.outTangent = number(j[3], index, "outTangent");
        return key;
    }
    if (j.is_object()) {
        for (const char* required : {"time", "value"})
            if (!j.contains(required))
                throw std::runtime_error("curve key " + std::to_string(index) + ": missing field '" +
                                         required + "'");
        key.time = number(j["time"], index, "time");
        key.value = number(j["value"], index, "value");
        if (j.contains("inTangent")) key.inTangent = number(j["inTangent"], index, "inTangent");
        if (j.contains("outTangent")) key.outTangent = number(j["outTangent"], index, "outTangent");
        return key;
    }
    throw std::runtime_error("curve key " + std::to_string(index) + ": expected an array or an object, got " +
                             j.dump());
}

}  // namespace

Curve curveFromJson(const nlohmann::ordered_json& j) {
    const nlohmann::ordered_json* list = &j;
    if (j.is_object()) {
        // Checked first because operator[] on a const JSON object requires the key to exist.
        if (!j.contains("keys")) throw std::runtime_error("curve: object without a 'keys' array");
        list = &j["keys"];
    }
    if (!list->is_array()) throw std::runtime_error("curve: expected an array of keys, got " + list->dump());

    Curve curve;
    curve.keys.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        Keyframe key = keyFromJson((*list)[i], i);
        // number() accepts infinities for every field because tangents may use them; here they are
        // refused for time and value, which would break the search and the cubic.
        if (!std::isfinite(key.time) || !std::isfinite(key.value))
            throw std::runtime_error("curve key " + std::to_string(i) + ": time and value must be finite");
        // Equal times pass on purpose of the strict comparison: two keys at one time describe a
        // jump.
        if (!curve.keys.empty() && key.time < curve.keys.back().time)
            throw std::runtime_error("curve key " + std::to_string(i) + ": time " + std::to_string(key.time) +
                                     " is before the previous key's " +
                                     std::to_string(curve.keys.back().time));
        curve.keys.push_back(key);
    }
    return curve;
}

void from_json(const nlohmann::ordered_json& j, Curve& curve) {
    // The assignment happens only after the whole list has parsed, so a throw leaves the caller's
    // curve unchanged.
    curve = curveFromJson(j);
}

}  // namespace eng
