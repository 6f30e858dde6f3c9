/*
 * Builds simple solids out of flat triangles and appends them to the mesh, so several calls
 * accumulate in one vertex list. Each builder places points on a unit shape spanning -1 to 1,
 * scales them by half the size, rotates them and then moves them to the centre. Corners are
 * repeated for each triangle rather than shared, and colours grow in step with positions.
 */
#include "engine/render/RenderMesh.h"

#include <cmath>

namespace eng {

void RenderMesh::addBox(Vec3 centre, Vec3 size, Quat rotation, Color color) {
    const Vec3 h = size * 0.5f;
    // Scaling comes before rotation, so size is measured along the shape's own axes: size (2, 4,
    // 2) puts corner (1, 1, -1) at (1, 2, -1) before the turn.
    auto at = [&](float x, float y, float z) { return centre + rotation * Vec3{x * h.x, y * h.y, z * h.z}; };
    const Vec3 c[8] = {at(-1, -1, -1), at(1, -1, -1), at(1, 1, -1), at(-1, 1, -1),
                       at(-1, -1, 1),  at(1, -1, 1),  at(1, 1, 1),  at(-1, 1, 1)};
    addQuad(c[0], c[1], c[2], c[3], color);  // back
    addQuad(c[5], c[4], c[7], c[6], color);  // front
    addQuad(c[4], c[0], c[3], c[7], color);  // left
    addQuad(c[1], c[5], c[6], c[2], color);  // right
    addQuad(c[3], c[2], c[6], c[7], color);  // top
    addQuad(c[4], c[5], c[1], c[0], color);  // bottom
}

void RenderMesh::addCone(Vec3 centre, Vec3 size, Quat rotation, Color color, int segments) {
    const Vec3 h = size * 0.5f;
    auto at = [&](float x, float y, float z) { return centre + rotation * Vec3{x * h.x, y * h.y, z * h.z}; };
    const Vec3 tip = at(0, 1, 0), base = at(0, -1, 0);
    // Each segment adds one side and one base triangle, so 6 segments give 12 triangles; zero or
    // fewer add nothing.
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2 * kPi * float(s) / float(segments), a1 = 2 * kPi * float(s + 1) / float(segments);
        const Vec3 p0 = at(std::cos(a0), -1, std::sin(a0)), p1 = at(std::cos(a1), -1, std::sin(a1));
        addTriangle(p0, tip, p1, color);
        addTriangle(p0, p1, base, color);
    }
}

void RenderMesh::addCylinder(Vec3 centre, Vec3 size, Quat rotation, Color color, int segments) {
    const Vec3 h = size * 0.5f;
    auto at = [&](float x, float y, float z) { return centre + rotation * Vec3{x * h.x, y * h.y, z * h.z}; };
    const Vec3 top = at(0, 1, 0), bottom = at(0, -1, 0);
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2 * kPi * float(s) / float(segments), a1 = 2 * kPi * float(s + 1) / float(segments);
        const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        // A side quad and two cap triangles make four triangles a segment, 24 for the default 6.
        addQuad(at(c0, -1, s0), at(c0, 1, s0), at(c1, 1, s1), at(c1, -1, s1), color);
        addTriangle(top, at(c1, 1, s1), at(c0, 1, s0), color);
        addTriangle(bottom, at(c0, -1, s0), at(c1, -1, s1), color);
    }
}

void RenderMesh::addSphere(Vec3 centre, Vec3 size, Quat rotation, Color color, int rings, int segments) {
    const Vec3 h = size * 0.5f;
    auto at = [&](int ring, int seg) {
        // Ring 0 is the top pole and ring number rings the bottom one; with 3 rings, ring 1 lies
        // at 60 degrees, where unit y is 0.5.
        const float theta = kPi * float(ring) / float(rings), phi = 2 * kPi * float(seg) / float(segments);
        const Vec3 unit{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        return centre + rotation * Vec3{unit.x * h.x, unit.y * h.y, unit.z * h.z};
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // A quad touching a pole has two corners in the same place, so the triangle that would
            // collapse is skipped there. The defaults give 6 + 12 + 6 = 24 triangles.
            if (r > 0) addTriangle(at(r, s), at(r, s + 1), at(r + 1, s + 1), color);
            if (r < rings - 1) addTriangle(at(r, s), at(r + 1, s + 1), at(r + 1, s), color);
        }
}

bool RenderMesh::addShape(const std::string& shape, Vec3 centre, Vec3 size, Quat rotation, Color color) {
    if (shape == "box")
        addBox(centre, size, rotation, color);
    else if (shape == "cone")
        addCone(centre, size, rotation, color);
    else if (shape == "cylinder")
        addCylinder(centre, size, rotation, color);
    else if (shape == "sphere")
        addSphere(centre, size, rotation, color);
    else
        return false;
    return true;
}

}  // namespace eng
