// RenderMesh: triangles a renderer draws as they are, three positions a triangle, with one colour a vertex
// that multiplies the material's. Lets a builder bake many small props into one draw.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct RenderMesh {
    std::vector<Vec3> positions;
    std::vector<Color> colors;  // one per position; missing ones read white

    size_t vertexCount() const { return positions.size(); }
    void addTriangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
        positions.insert(positions.end(), {a, b, c});
        colors.insert(colors.end(), {color, color, color});
    }
    // A quad a b c d, wound either way (both faces are lit).
    void addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
        addTriangle(a, b, c, color);
        addTriangle(a, c, d, color);
    }
    // Shapes of the given extents around centre, turned by rotation; round ones are faceted on purpose.
    void addBox(Vec3 centre, Vec3 size, Quat rotation, Color color);
    void addCone(Vec3 centre, Vec3 size, Quat rotation, Color color, int segments = 6);
    void addCylinder(Vec3 centre, Vec3 size, Quat rotation, Color color, int segments = 6);
    void addSphere(Vec3 centre, Vec3 size, Quat rotation, Color color, int rings = 3, int segments = 6);
    // "box", "cone", "cylinder" or "sphere"; false (and nothing added) for another name.
    bool addShape(const std::string& shape, Vec3 centre, Vec3 size, Quat rotation, Color color);
};

}  // namespace eng
