/*
 * Builds triangle lists for the unit shapes and for meshes given from outside. Vertices are not
 * shared: each triangle appends three positions and three normals, so the two arrays stay equally
 * long and in step. The curved shapes take their normals from the surface and look smooth, while
 * the box and the converted meshes use one normal per triangle and look flat. Corners run
 * counter-clockwise seen from outside, so the winding agrees with the normals.
 */
#include "engine/platform/sdl/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/TriangleMesh.h"
#include "engine/render/RenderMesh.h"

namespace eng {

namespace {
void addTriangle(ShapeMesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc) {
    m.positions.insert(m.positions.end(), {a, b, c});
    m.normals.insert(m.normals.end(), {na, nb, nc});
}
// The normal follows the right-hand rule: (0,0,0), (1,0,0), (0,1,0) gives +z, and swapping two
// corners turns it round.
void addFlat(ShapeMesh& m, Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = cross(b - a, c - a).normalized();
    addTriangle(m, a, b, c, n, n, n);
}
}  // namespace

ShapeMesh ShapeMesh::box() {
    ShapeMesh m;
    // Each face from its normal and two in-plane axes; corners at +-0.5.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& f : faces) {
        Vec3 n = f[0], u = f[1] * 0.5f, v = f[2] * 0.5f, c = n * 0.5f;
        // For the +x face, c is (0.5, 0, 0), and p00 to p11 go round the square from (0.5, -0.5,
        // -0.5). Two triangles per face make 36 vertices in all.
        Vec3 p00 = c - u - v, p10 = c + u - v, p11 = c + u + v, p01 = c - u + v;
        addTriangle(m, p00, p10, p11, n, n, n);
        addTriangle(m, p00, p11, p01, n, n, n);
    }
    return m;
}

// Walks a grid of rings from the top pole (theta 0) to the bottom one (theta pi). Both counts are
// divisors and must be at least 1; the defaults 12 and 20 give 2 * 20 * 11 = 440 triangles.
ShapeMesh ShapeMesh::sphere(int rings, int segments) {
    ShapeMesh m;
    // Lies on the sphere of radius 1, so the value serves directly as the normal and, halved, as
    // the position.
    auto point = [&](int ring, int seg) {
        float theta = kPi * float(ring) / float(rings);
        float phi = 2 * kPi * float(seg) / float(segments);
        return Vec3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            Vec3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
            // At the poles one of the two triangles has collapsed to a line.
            if (r < rings - 1) addTriangle(m, a * 0.5f, c * 0.5f, b * 0.5f, a, c, b);
            if (r > 0) addTriangle(m, a * 0.5f, d * 0.5f, c * 0.5f, a, d, c);
        }
    }
    return m;
}

ShapeMesh ShapeMesh::cylinder(int segments) {
    ShapeMesh m;
    const Vec3 top{0, 0.5f, 0}, bottom{0, -0.5f, 0};
    // Each segment adds two side triangles and one for each lid, 12 vertices. The side normals are
    // radial and the lid normals vertical, so the rim gets both and stays a sharp edge.
    for (int s = 0; s < segments; ++s) {
        float a0 = 2 * kPi * float(s) / float(segments), a1 = 2 * kPi * float(s + 1) / float(segments);
        Vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        Vec3 r0 = n0 * 0.5f, r1 = n1 * 0.5f;
        Vec3 t0 = r0 + top, t1 = r1 + top, b0 = r0 + bottom, b1 = r1 + bottom;
        addTriangle(m, b0, t1, b1, n0, n1, n1);
        addTriangle(m, b0, t0, t1, n0, n0, n1);
        addTriangle(m, top, t1, t0, Vec3::up(), Vec3::up(), Vec3::up());
        addTriangle(m, bottom, b0, b1, Vec3::down(), Vec3::down(), Vec3::down());
    }
    return m;
}

// Stacks rows of circles from bottom to top and joins neighbours with bands. Both counts must be
// at least 1. With 6 rings there are 14 rows; the body is the band between the two caps' equators.
ShapeMesh ShapeMesh::capsule(float capHeight, int capRings, int segments) {
    ShapeMesh m;
    // For capHeight 0.25 the body reaches from -0.25 to 0.25 and the caps fill the rest up to
    // +-0.5. The lower bound keeps the division by cap below finite.
    const float cap = std::clamp(capHeight, 0.01f, 0.5f), body = 0.5f - cap;
    // Rows from the bottom pole to the top one; each cap is a squashed half ellipsoid, whose normals
    // (x / a^2, y / c^2, z / a^2) turn into round ones under the renderer's scale.
    struct Row {
        float radius, y, ny, nr;
    };
    std::vector<Row> rows;
    for (int half = 0; half < 2; ++half)
        for (int r = 0; r <= capRings; ++r) {
            // The angle runs from pole to equator in the bottom half and back up in the top half,
            // so y does not decrease from row to row.
            float t = kPi / 2 * float(half == 0 ? capRings - r : r) / float(capRings);
            float sign = half == 0 ? -1.f : 1.f;
            float radius = 0.5f * std::cos(t), up = std::sin(t);
            // The ellipsoid's gradient, scaled to length 1 below. With cap 0.25 at 45 degrees, nr
            // is 1.41 and ny 2.83, which become 0.45 and 0.89: a flatter cap has a steeper normal.
            float nr = std::cos(t) / 0.5f, ny = sign * up / cap;
            float len = std::sqrt(nr * nr + ny * ny);
            rows.push_back({radius, sign * (body + cap * up), ny / len, nr / len});
        }
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        const Row &lo = rows[i], &hi = rows[i + 1];
        if (lo.y == hi.y && lo.radius == hi.radius) continue;  // the seam between the caps with no body
        for (int s = 0; s < segments; ++s) {
            float a0 = 2 * kPi * float(s) / float(segments), a1 = 2 * kPi * float(s + 1) / float(segments);
            Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
            auto point = [](const Row& row, Vec3 d) {
                return Vec3{d.x * row.radius, row.y, d.z * row.radius};
            };
            auto normal = [](const Row& row, Vec3 d) { return Vec3{d.x * row.nr, row.ny, d.z * row.nr}; };
            Vec3 b0 = point(lo, d0), b1 = point(lo, d1), t0 = point(hi, d0), t1 = point(hi, d1);
            Vec3 nb0 = normal(lo, d0), nb1 = normal(lo, d1), nt0 = normal(hi, d0), nt1 = normal(hi, d1);
            // At the poles one of the two triangles has collapsed to a point.
            if (hi.radius > 1e-6f) addTriangle(m, b0, t0, t1, nb0, nt0, nt1);
            if (lo.radius > 1e-6f) addTriangle(m, b0, t1, b1, nb0, nt1, nb1);
        }
    }
    return m;
}

ShapeMesh ShapeMesh::fromTriangles(const TriangleMesh& mesh) {
    ShapeMesh m;
    const size_t n = mesh.vertices.size();
    // Adding 2 to i, rather than subtracting from the size, avoids unsigned wrap-around on an
    // empty list. With 7 indices two triangles are read and the last index is ignored.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= n || b >= n || c >= n) continue;  // a broken index drops its triangle, not the mesh
        addFlat(m, mesh.vertices[a], mesh.vertices[b], mesh.vertices[c]);
    }
    return m;
}

ShapeMesh ShapeMesh::fromRenderMesh(const RenderMesh& mesh) {
    ShapeMesh m;
    // Integer division rounds down to whole triangles: 8 positions give 6.
    const size_t n = mesh.positions.size() / 3 * 3;
    m.positions.reserve(n);
    m.normals.reserve(n);
    m.colors.reserve(n);
    for (size_t i = 0; i < n; i += 3) {
        addFlat(m, mesh.positions[i], mesh.positions[i + 1], mesh.positions[i + 2]);
        // One colour per vertex kept, in the order addFlat stored them. A colour list that is too
        // short is filled up with white, so colors matches positions in length.
        for (size_t k = i; k < i + 3; ++k) m.colors.push_back(k < mesh.colors.size() ? mesh.colors[k] : Color::white());
    }
    return m;
}

}  // namespace eng
