// Vectors compared axis by axis, each within the tolerance.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace eng::test {

inline void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace eng::test
