/*
 * Turns the compound values that FieldWriter::value() hands over into JSON: colors as hex text,
 * curves as arrays of keys, objects and components as reference text.
 */
#include "engine/content/FieldWriter.h"

#include <cmath>
#include <cstdio>

#include "engine/content/ContentTypes.h"
#include "engine/content/SceneDump.h"

namespace eng {
namespace {

// JSON numbers cannot express infinity, so a stepped tangent is written as text.
eng::Json tangent(float t) {
    if (std::isinf(t)) return t > 0 ? "inf" : "-inf";
    return eng::jsonFloat(t);
}

// Clamping first keeps every channel within two hex digits: 0.5 gives lround(127.5) = 128, written
// 80, and 1.7 gives FF.
int toByte(float channel) {
    const float c = channel < 0 ? 0 : channel > 1 ? 1 : channel;
    return int(std::lround(c * 255.0f));
}

}  // namespace

eng::Json FieldWriter::color(const eng::Color& c) const {
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
    return eng::Json(text);
}

eng::Json FieldWriter::curve(const eng::Curve& c) const {
    eng::Json keys = eng::Json::array();
    for (const eng::Keyframe& k : c.keys)
        keys.push_back(
            {eng::jsonFloat(k.time), eng::jsonFloat(k.value), tangent(k.inTangent), tangent(k.outTangent)});
    return keys;
}

eng::Json FieldWriter::object(const eng::SceneObject* o) const {
    return "@" + objectPath(*o);
}

eng::Json FieldWriter::component(const eng::Component* c) const {
    return types_ ? eng::Json(componentReference(*c, *types_)) : eng::Json(nullptr);
}

}  // namespace eng
