// Layers: the 32 object layers and their names. "Default" is 0 and "IgnoreRaycast" 2 (pointer picking skips
// it); content registers the others ("Floor0", "Floor1", ...) by name. Masks are plain 32-bit sets of layers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;

    static int nameToLayer(std::string_view name);     // -1 when unknown
    static const std::string& layerToName(int layer);  // "" when unnamed
    // Gives the name a layer: the one it already has, else the lowest free one from 8 up; -1 when all are
    // taken.
    static int add(std::string_view name);
    static bool define(int layer, std::string_view name);  // explicit slot; false when out of range
    // Unknown names contribute nothing.
    static uint32_t mask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t bit(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
    static constexpr uint32_t kEverything = ~0u;
};

}  // namespace eng
