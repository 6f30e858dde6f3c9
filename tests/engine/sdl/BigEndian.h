// PNG stores its numbers big-endian.
#pragma once

#include <cstdint>

namespace eng::test {

inline uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

}  // namespace eng::test
