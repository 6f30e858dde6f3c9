/*
 * Looks up and stores a material's colours and texture offsets by name. Two colour names lead
 * straight to the public color field; other names live in vectors of pairs searched from the
 * front, so a lookup costs time in proportion to the entries set.
 */
#include "engine/render/Material.h"

namespace eng {

namespace {
bool isMainColor(std::string_view property) {
    return property == "_BaseColor" || property == "_Color";
}

// The pointer leads into the vector, so a put that grows the list invalidates it; the getters copy
// the value at once.
template <class V>
const V* find(const std::vector<std::pair<std::string, V>>& list, std::string_view key) {
    for (const auto& [k, v] : list)
        if (k == key) return &v;
    return nullptr;
}

template <class V>
void put(std::vector<std::pair<std::string, V>>& list, std::string_view key, V value) {
    for (auto& [k, v] : list) {
        if (k == key) {
            v = value;
            return;
        }
    }
    // Reached only when no entry matched, which keeps each key unique in its list.
    list.emplace_back(std::string(key), value);
}
}  // namespace

Material::Material(std::string materialName, Color mainColor)
    : name(std::move(materialName)), color(mainColor) {}

Color Material::getColor(std::string_view property) const {
    if (isMainColor(property)) return color;
    const Color* c = find(colors_, property);
    return c ? *c : Color::white();
}

void Material::setColor(std::string_view property, Color value) {
    if (isMainColor(property)) {
        color = value;
        return;
    }
    put(colors_, property, value);
}

bool Material::hasColor(std::string_view property) const {
    return isMainColor(property) || find(colors_, property) != nullptr;
}

Vec2 Material::textureOffset(std::string_view property) const {
    const Vec2* o = find(offsets_, property);
    return o ? *o : Vec2{};
}

void Material::setTextureOffset(std::string_view property, Vec2 offset) {
    put(offsets_, property, offset);
}

}  // namespace eng
