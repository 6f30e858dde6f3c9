// The platform's default form of a number: 20 prints "20", 12.5 prints "12.5" (no grouping, no suffix).
#pragma once

#include <sstream>
#include <string>

namespace game {

inline std::string plainNumber(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace game
