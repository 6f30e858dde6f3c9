// Layer masks in content are lists of layer names (["Track"]); a name not yet known gets a layer, as object
// layers do when a scene file names them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Layers.h"

namespace game {

inline std::vector<std::string> LayerMaskNames(uint32_t mask) {
    std::vector<std::string> names;
    for (int layer = 0; layer < eng::Layers::kCount; ++layer)
        if (mask & eng::Layers::bit(layer)) {
            const std::string& name = eng::Layers::layerToName(layer);
            names.push_back(name.empty() ? std::to_string(layer) : name);
        }
    return names;
}

inline uint32_t LayerMaskOf(const std::vector<std::string>& names) {
    uint32_t mask = 0;
    for (const std::string& name : names) {
        int layer = eng::Layers::nameToLayer(name);
        if (layer < 0) layer = eng::Layers::add(name);
        mask |= eng::Layers::bit(layer);
    }
    return mask;
}

// For a field list: v.property(key, ...) over a uint32_t mask.
template <class V>
void LayerMaskProperty(V& v, std::string_view key, uint32_t& mask) {
    v.property(
        key, [&] { return LayerMaskNames(mask); },
        [&](const std::vector<std::string>& n) { mask = LayerMaskOf(n); });
}

}  // namespace game
