/*
 * Keeps one process-wide table of 32 layer names, indexed by layer number, where an empty string
 * marks a free slot. Lookups scan it from 0, so the lowest layer wins if two share a name.
 */
#include "engine/core/Layers.h"

#include <array>

namespace eng {

namespace {
std::array<std::string, Layers::kCount>& names() {
    // Allocated once and never freed, so names stay readable while other statics are destroyed.
    static auto* n = [] {
        auto* a = new std::array<std::string, Layers::kCount>();
        (*a)[Layers::kDefault] = "Default";
        (*a)[1] = "TransparentFX";
        (*a)[Layers::kIgnoreRaycast] = "IgnoreRaycast";
        (*a)[4] = "Water";
        (*a)[5] = "UI";
        return a;
    }();
    return *n;
}
}  // namespace

int Layers::nameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    auto& n = names();
    for (int i = 0; i < kCount; ++i)
        if (n[i] == name) return i;
    return -1;
}

const std::string& Layers::layerToName(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < kCount ? names()[layer] : empty;
}

int Layers::add(std::string_view name) {
    if (name.empty()) return -1;
    if (int existing = nameToLayer(name); existing >= 0) return existing;
    auto& n = names();
    for (int i = 8; i < kCount; ++i) {
        if (n[i].empty()) {
            n[i] = std::string(name);
            return i;
        }
    }
    return -1;
}

bool Layers::define(int layer, std::string_view name) {
    if (layer < 0 || layer >= kCount) return false;
    // Overwrites whatever the slot held; other slots are not checked for the same name.
    names()[layer] = std::string(name);
    return true;
}

uint32_t Layers::mask(std::initializer_list<std::string_view> list) {
    uint32_t m = 0;
    // An unknown name gives -1, which bit() turns into 0.
    for (std::string_view name : list) m |= bit(nameToLayer(name));
    return m;
}

}  // namespace eng
