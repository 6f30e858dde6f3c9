// Shape meshes: a renderer's size is the shape's extent, so every unit shape must span exactly -0.5..0.5 and
// light correctly (normals out of the shape, triangles facing their normals).
#if ASCENTIA_HAS_SDL
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/TriangleMesh.h"
#include "engine/platform/sdl/ShapeMesh.h"

namespace eng {
namespace {

struct ShapeCase {
    const char* name;
    std::function<ShapeMesh()> make;
};

class UnitShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(UnitShapes, SpanOneUnitWithOutwardNormals) {
    ShapeMesh m = GetParam().make();
    ASSERT_GT(m.vertexCount(), 0u);
    ASSERT_EQ(m.vertexCount() % 3, 0u);
    ASSERT_EQ(m.normals.size(), m.vertexCount());
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (size_t i = 0; i < m.vertexCount(); ++i) {
        Vec3 p = m.positions[i];
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        EXPECT_NEAR(m.normals[i].magnitude(), 1, 1e-4f);
    }
    EXPECT_TRUE(approxEqual(lo, Vec3{-0.5f, -0.5f, -0.5f})) << lo.x << " " << lo.y << " " << lo.z;
    EXPECT_TRUE(approxEqual(hi, Vec3{0.5f, 0.5f, 0.5f})) << hi.x << " " << hi.y << " " << hi.z;
    for (size_t t = 0; t < m.vertexCount(); t += 3) {
        Vec3 a = m.positions[t], b = m.positions[t + 1], c = m.positions[t + 2];
        Vec3 centre = (a + b + c) / 3;
        Vec3 face = cross(b - a, c - a);
        Vec3 n = m.normals[t] + m.normals[t + 1] + m.normals[t + 2];
        // Convex and centred: every face points away from the origin, and its winding agrees with its
        // normals.
        EXPECT_GT(dot(n, centre), 0) << GetParam().name << " triangle " << t / 3;
        EXPECT_GT(dot(face, n), 0) << GetParam().name << " triangle " << t / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, UnitShapes,
                         ::testing::Values(ShapeCase{"box", [] { return ShapeMesh::box(); }},
                                           ShapeCase{"sphere", [] { return ShapeMesh::sphere(); }},
                                           ShapeCase{"cylinder", [] { return ShapeMesh::cylinder(); }},
                                           ShapeCase{"capsule", [] { return ShapeMesh::capsule(0.3f); }},
                                           ShapeCase{"roundCapsule",
                                                     [] { return ShapeMesh::capsule(0.5f); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeMesh, BoxHasTwelveTriangles) {
    EXPECT_EQ(ShapeMesh::box().vertexCount(), 36u);
}

// Tall items are capsules: a straight side between the caps, and caps that are half spheres once the
// renderer's size (here 2 wide, 5 tall: each cap 0.2 of the height) scales them.
TEST(ShapeMesh, CapsuleHasAStraightSideAndCapsRoundOnceScaled) {
    const Vec3 size{2, 5, 2};
    ShapeMesh m = ShapeMesh::capsule(1.0f / 5);
    int side = 0, caps = 0;
    for (size_t i = 0; i < m.vertexCount(); ++i) {
        Vec3 p = m.positions[i];
        float radial = std::hypot(p.x, p.z);
        if (std::abs(p.y) <= 0.3f + 1e-4f) {
            ++side;
            EXPECT_NEAR(radial, 0.5f, 1e-4f) << "y " << p.y;
            EXPECT_NEAR(m.normals[i].y, 0, 1e-4f);
            continue;
        }
        ++caps;
        // Scaled to the renderer, a cap point lies one radius from its cap's centre, and the normal seen
        // through the inverse scale points straight away from that centre.
        Vec3 world{p.x * size.x, p.y * size.y, p.z * size.z};
        Vec3 centre{0, (p.y > 0 ? 0.3f : -0.3f) * size.y, 0};
        EXPECT_NEAR(distance(world, centre), 1.0f, 1e-3f);
        Vec3 n = m.normals[i];
        Vec3 worldNormal = Vec3{n.x / size.x, n.y / size.y, n.z / size.z}.normalized();
        EXPECT_LT(distance(worldNormal, (world - centre).normalized()), 1e-3f)
            << worldNormal.x << " " << worldNormal.y << " " << worldNormal.z;
    }
    EXPECT_GT(side, 0);
    EXPECT_GT(caps, side);
}

TEST(ShapeMesh, TriangleMeshKeepsItsVerticesAndDropsBrokenTriangles) {
    TriangleMesh slope = TriangleMesh::quad(2, 4);
    slope.indices.insert(slope.indices.end(), {0, 1, 99});
    ShapeMesh m = ShapeMesh::fromTriangles(slope);
    ASSERT_EQ(m.vertexCount(), 6u);
    EXPECT_EQ(m.positions[0], slope.vertices[0]);
    EXPECT_EQ(m.positions[1], slope.vertices[2]);
    // The quad's winding faces up; flat shading gives every vertex of a triangle its face normal.
    for (const Vec3& n : m.normals) EXPECT_TRUE(approxEqual(n, Vec3::up()) || approxEqual(n, Vec3::down()));
    EXPECT_EQ(m.normals[0], m.normals[2]);
}

}  // namespace
}  // namespace eng
#endif
