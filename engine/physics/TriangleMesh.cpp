/*
 * Builds a rectangle from four corners and two triangles, both wound so their normals point to +y.
 */
#include "engine/physics/TriangleMesh.h"

namespace eng {

TriangleMesh TriangleMesh::quad(float width, float length) {
    float x = width * 0.5f, z = length * 0.5f;
    TriangleMesh m;
    m.vertices = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}};
    m.indices = {0, 2, 1, 0, 3, 2};
    return m;
}

}  // namespace eng
