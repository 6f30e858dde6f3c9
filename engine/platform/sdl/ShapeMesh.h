// ShapeMesh: the triangles of a renderer's shape, as the GPU takes them (three vertices per triangle, each
// with its normal). Unit shapes are centred on the origin and one unit across, so a renderer's size scales
// them to its extents: the box is a unit cube, the sphere and the cylinder (along y) have diameter 1. The
// capsule (along y) is one unit tall caps included; capHeight is how much of that each cap takes, so the caps
// come out round once scaled (a renderer's radius over its height).
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct RenderMesh;
struct TriangleMesh;

struct ShapeMesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // unit, pointing out of the shape
    std::vector<Color> colors;  // per vertex; empty: white

    size_t vertexCount() const { return positions.size(); }

    static ShapeMesh box();
    static ShapeMesh sphere(int rings = 12, int segments = 20);
    static ShapeMesh cylinder(int segments = 20);
    static ShapeMesh capsule(float capHeight, int capRings = 6, int segments = 20);  // capHeight in (0, 0.5]
    // Flat-shaded; normals follow each triangle's winding (the renderer lights both faces).
    static ShapeMesh fromTriangles(const TriangleMesh& mesh);
    // Flat-shaded, keeping the vertex colours; a trailing partial triangle is dropped.
    static ShapeMesh fromRenderMesh(const RenderMesh& mesh);
};

}  // namespace eng
