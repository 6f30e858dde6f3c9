/*
 * Draws one camera's view of the scene with OpenGL. draw() turns the renderers that survive
 * culling into Items, then runs its passes in a fixed order: opaque meshes, sky, blob shadows,
 * translucent meshes, outlines. Geometry comes from meshFor(), which uploads on first use and
 * caches by shape name or mesh address; small opaque meshes are instead moved on the CPU and
 * merged into one draw call. The passes share the depth buffer, the stencil marks of highlighted
 * renderers and GL state that one leaves for the next, so they can't be reordered freely. No
 * buffer is cleared here.
 */
#include "engine/platform/sdl/ScenePass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Log.h"
#include "engine/platform/sdl/Gl.h"
#include "engine/platform/sdl/ShapeMesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

// Lit per vertex: the software driver's cost is in the pixels. Most meshes are faceted, so a face's corners
// share its normal and the light comes out as it would per pixel; on the round ones it is blended between
// corners, which hardly shows at their size. Both faces are lit: a normal facing away from
// the eye is turned round, so meshes of either winding work. A soft wrap of the light keeps faces turned from
// it readable, and the fog hides where the world ends.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec3 aColor;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uEye;
uniform vec3 uViewDir;
uniform int uOrtho;
out vec3 vLit;
out float vDistance;
void main() {
    vec3 world = (uModel * vec4(aPos, 1.0)).xyz;
    vec3 n = normalize(uNormal * aNormal);
    vec3 toEye = uOrtho == 1 ? -uViewDir : uEye - world;
    if (dot(n, toEye) < 0.0) n = -n;
    float diffuse = max(dot(n, uLightDir) * 0.85 + 0.15, 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 base = uColor.rgb * aColor;
    vLit = base * (uAmbient * (0.75 + 0.25 * sky) + (1.0 - uAmbient) * diffuse * uLightColor);
    vDistance = length(uEye - world);
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// The fog follows the distance from the eye: with a range of 10 to 30, a corner 20 away is blended
// halfway to the fog colour, times the fog's alpha. The surface's own alpha is left alone.
const char* kLitFragment = R"(#version 330 core
in vec3 vLit;
in float vDistance;
uniform vec4 uColor;
uniform vec4 uFogColor;  // a: 0 without fog
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    float fog = uFogColor.a * smoothstep(uFogRange.x, uFogRange.y, vDistance);
    fragColor = vec4(mix(vLit, uFogColor.rgb, fog), uColor.a);
}
)";

// The sky: a full-screen triangle whose every pixel looks up its view ray's height above the horizon. The
// ray from the near plane to the far one grows linearly across the screen, so it is found at the corners
// and only made unit length per pixel.
const char* kSkyVertex = R"(#version 330 core
const vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
    vec2 ndc = corners[gl_VertexID];
    vec4 nearP = uInvViewProj * vec4(ndc, -1.0, 1.0);
    vec4 farP = uInvViewProj * vec4(ndc, 1.0, 1.0);
    vRay = farP.xyz / farP.w - nearP.xyz / nearP.w;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// The power of 0.55 makes the horizon colour give way quickly: at a height of 0.25 the sky is
// already about 47% of the way to the top colour. Below the horizon the ground colour takes over
// fully at 0.08. The sun is a tight bright spot plus a wide faint glow, and uSunDir has to point
// towards it.
const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    float up = dir.y;
    vec3 c = up >= 0.0 ? mix(uHorizon, uTop, pow(clamp(up, 0.0, 1.0), 0.55))
                       : mix(uHorizon, uGround, smoothstep(0.0, 0.08, -up));
    float sun = max(dot(dir, uSunDir), 0.0);
    c += vec3(1.0, 0.92, 0.7) * (pow(sun, 400.0) * 0.9 + pow(sun, 12.0) * 0.12);
    fragColor = vec4(c, 1.0);
}
)";

// Blob shadows, all in one batch: quads laid on the ground in world space, darkest in their middle.
const char* kBlobVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aLocal;  // across, along, opacity
uniform mat4 uViewProj;
out vec3 vLocal;
void main() {
    vLocal = aLocal;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Full strength up to 0.35 of the radius, nothing from 1 outward. That makes a round spot of a
// square quad, whose corners lie at about 1.41 and are discarded.
const char* kBlobFragment = R"(#version 330 core
in vec3 vLocal;
out vec4 fragColor;
void main() {
    float r = length(vLocal.xy);
    float a = vLocal.z * (1.0 - smoothstep(0.35, 1.0, r));
    if (a <= 0.003) discard;
    fragColor = vec4(0.05, 0.06, 0.1, a);
}
)";

// Pushes each vertex out on screen along its outline direction by the width in pixels.
const char* kOutlineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec3 aDir;
uniform mat4 uMvp;
uniform float uWidth;
uniform vec2 uViewport;
void main() {
    vec4 clip = uMvp * vec4(aPos, 1.0);
    vec4 tip = uMvp * vec4(aPos + aDir * 0.01, 1.0);
    vec2 screenDir = tip.xy / tip.w - clip.xy / clip.w;
    float len = length(screenDir * uViewport);
    vec2 offset = len > 1e-6 ? screenDir * uViewport / len : vec2(0.0);
    clip.xy += offset * 2.0 * uWidth / uViewport * clip.w;
    gl_Position = clip;
}
)";

const char* kOutlineFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Stands in when a renderer's drawnMaterial() is null.
const Color kNoMaterial{0.85f, 0.85f, 0.85f, 1};
constexpr size_t kBatchedIndices = 800;  // meshes up to this size (items, props) are moved on the CPU and batched
// The directional light gets the remaining 0.58, so a face pointing straight up under a white
// light from overhead adds up to exactly its own colour.
constexpr float kAmbient = 0.42f;
constexpr float kShadowLift = 0.03f;  // over the ground, against fighting it for depth

// Mat4 is indexed [column][row], the order GL expects, hence no transposing.
void setMat4(int location, const Mat4& m) {
    gl::UniformMatrix4fv(location, 1, GL_FALSE, &m.m[0][0]);
}

// The inverse transpose keeps normals at right angles to their surface when the scale differs by
// axis: stretching x by 2 halves a normal's x. The model must be invertible, and the lengths are
// left for the shader to normalise.
void setNormalMatrix(int location, const Mat4& model) {
    Mat4 n = model.inverse().transposed();
    float m3[9];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) m3[c * 3 + r] = n.m[c][r];
    gl::UniformMatrix3fv(location, 1, GL_FALSE, m3);
}

bool visibleTo(const Camera& camera, const SceneObject& object) {
    return (camera.cullingMask & Layers::bit(object.layer())) != 0;
}

// The six planes of the view volume, each (normal, offset) with the inside positive.
struct Frustum {
    Vec4 planes[6];
    // A point is inside when its clip x, y and z all lie between -w and w. Each bound is the last
    // row of the matrix plus or minus one of the others, so the planes come out in world space
    // without finding any corners.
    explicit Frustum(const Mat4& vp) {
        auto row = [&](int r) { return Vec4{vp.m[0][r], vp.m[1][r], vp.m[2][r], vp.m[3][r]}; };
        const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        auto add = [](Vec4 a, Vec4 b, float k) { return Vec4{a.x + b.x * k, a.y + b.y * k, a.z + b.z * k, a.w + b.w * k}; };
        planes[0] = add(r3, r0, 1), planes[1] = add(r3, r0, -1), planes[2] = add(r3, r1, 1);
        planes[3] = add(r3, r1, -1), planes[4] = add(r3, r2, 1), planes[5] = add(r3, r2, -1);
    }
    // The planes are not unit length, so the radius is scaled to match: for a normal of length 2,
    // a sphere of radius 3 is outside once the sum falls below -6. A sphere just past a corner of
    // the volume may still pass, which costs a needless draw but loses nothing visible.
    bool touches(Vec3 c, float radius) const {
        for (const Vec4& p : planes) {
            const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius * len) return false;
        }
        return true;
    }
};

}  // namespace

// One renderer's entry for the current frame. It owns nothing: the mesh belongs to the caches and
// the outline to the scene, so it must not be used beyond the draw() that made it.
struct ScenePass::Item {
    Renderer* renderer;
    GpuMesh* mesh;
    Mat4 model;
    Mat4 normalSource;  // the model with no axis squashed to nothing, so it stays invertible
    Color color;
    // Distance along the view direction, by which translucent items are sorted.
    float depth;
    const Outline* outline;
    int runFirst = 0, runCount = -1;  // into runs_; -1: the whole mesh
    // Read by appendToBatch only; items drawn on their own send all their triangles.
    bool dropBackFaces = false;
};

// Needs a current GL context. Throws with the build log if a program can't be built, since nothing
// could be drawn without it.
ScenePass::ScenePass() {
    std::string error;
    litProgram_ = gl::buildProgram(kLitVertex, kLitFragment, &error);
    if (!litProgram_) throw std::runtime_error("scene shader: " + error);
    outlineProgram_ = gl::buildProgram(kOutlineVertex, kOutlineFragment, &error);
    if (!outlineProgram_) throw std::runtime_error("outline shader: " + error);
    auto u = [](unsigned p, const char* n) { return gl::GetUniformLocation(p, n); };
    // The braces fill the struct in the order of its fields, so a reordered field needs the same
    // change here.
    lit_ = {u(litProgram_, "uMvp"),     u(litProgram_, "uModel"),    u(litProgram_, "uNormal"),
            u(litProgram_, "uColor"),   u(litProgram_, "uLightDir"), u(litProgram_, "uLightColor"),
            u(litProgram_, "uAmbient"), u(litProgram_, "uEye"),      u(litProgram_, "uViewDir"),
            u(litProgram_, "uOrtho")};
    outline_ = {u(outlineProgram_, "uMvp"), u(outlineProgram_, "uColor"), u(outlineProgram_, "uWidth"),
                u(outlineProgram_, "uViewport")};
    fogColor_ = u(litProgram_, "uFogColor");
    fogRange_ = u(litProgram_, "uFogRange");
    skyProgram_ = gl::buildProgram(kSkyVertex, kSkyFragment, &error);
    if (!skyProgram_) throw std::runtime_error("sky shader: " + error);
    sky_ = {u(skyProgram_, "uInvViewProj"), u(skyProgram_, "uTop"), u(skyProgram_, "uHorizon"),
            u(skyProgram_, "uGround"), u(skyProgram_, "uSunDir")};
    blobProgram_ = gl::buildProgram(kBlobVertex, kBlobFragment, &error);
    if (!blobProgram_) throw std::runtime_error("shadow shader: " + error);
    blobViewProj_ = u(blobProgram_, "uViewProj");
    // The sky makes its corners from gl_VertexID and has no attributes, but a core profile still
    // wants a vertex array bound to draw.
    gl::GenVertexArrays(1, &emptyVao_);
    gl::GenVertexArrays(1, &batchVao_);
    gl::GenBuffers(1, &batchVbo_);
    gl::GenBuffers(1, &batchEbo_);
    gl::BindVertexArray(batchVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    // The vertex array remembers this binding, so it has to be made while batchVao_ is bound;
    // draw() relies on it when it fills the index buffer.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchEbo_);
    // Twelve floats a vertex: position, normal, outline direction, colour. Attribute a starts at a
    // * 12 bytes, so the colour is at 36 of 48. upload() and appendToBatch() write the same
    // layout.
    for (int a = 0; a < 4; ++a) {
        gl::EnableVertexAttribArray(GLuint(a));
        gl::VertexAttribPointer(GLuint(a), 3, GL_FLOAT, GL_FALSE, 12 * sizeof(float),
                                reinterpret_cast<void*>(size_t(a) * 3 * sizeof(float)));
    }
    gl::BindVertexArray(0);
    gl::GenVertexArrays(1, &blobVao_);
    gl::GenBuffers(1, &blobVbo_);
    gl::BindVertexArray(blobVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, blobVbo_);
    // Six floats a vertex: the world position, then across, along and opacity, as drawShadows()
    // writes them.
    for (int a = 0; a < 2; ++a) {
        gl::EnableVertexAttribArray(GLuint(a));
        gl::VertexAttribPointer(GLuint(a), 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                                reinterpret_cast<void*>(size_t(a) * 3 * sizeof(float)));
    }
    gl::BindVertexArray(0);
}

// Needs the GL context still current. The cached meshes are released by hand, as they hold bare GL
// names.
ScenePass::~ScenePass() {
    for (auto& [k, m] : shapes_) release(m);
    for (auto& [k, m] : meshes_) release(m);
    for (auto& [k, m] : renderMeshes_) release(m);
    gl::DeleteBuffers(1, &blobVbo_);
    gl::DeleteBuffers(1, &batchVbo_);
    gl::DeleteBuffers(1, &batchEbo_);
    gl::DeleteVertexArrays(1, &batchVao_);
    gl::DeleteVertexArrays(1, &blobVao_);
    gl::DeleteVertexArrays(1, &emptyVao_);
    gl::DeleteProgram(skyProgram_);
    gl::DeleteProgram(blobProgram_);
    gl::DeleteProgram(litProgram_);
    gl::DeleteProgram(outlineProgram_);
}

// The text itself is the key, so a complaint raised again every frame is logged once, while one
// naming another renderer still gets through.
void ScenePass::warnOnce(const std::string& text) {
    if (warned_.insert(text).second) Log::warning(text);
}

// Expects three corners a triangle and a normal for every position. Returns the GL objects
// together with the bounds used for culling and, depending on size, either pieces or a CPU copy.
ScenePass::GpuMesh ScenePass::upload(const ShapeMesh& mesh, bool convexFromCentre) {
    // Shared corners are stored once and drawn by index: the software driver shades vertices on the calling
    // thread and reuses the ones it has just shaded, so a mesh costs its distinct corners, not its triangles.
    using Vertex = std::array<float, 12>;
    struct VertexHash {
        size_t operator()(const Vertex& v) const {
            size_t h = 1469598103934665603ull;
            for (float f : v) {
                uint32_t bits;
                std::memcpy(&bits, &f, sizeof bits);
                h = (h ^ bits) * 1099511628211ull;
            }
            return h;
        }
    };
    std::vector<float> data;
    std::vector<uint32_t> indices;
    std::unordered_map<Vertex, uint32_t, VertexHash> seen;
    data.reserve(mesh.vertexCount() * 12);
    indices.reserve(mesh.vertexCount());
    seen.reserve(mesh.vertexCount());
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        Vec3 p = mesh.positions[i], n = mesh.normals[i];
        // Convex shapes around their centre grow outward from it, which keeps the box's outline closed at
        // the corners where its face normals part.
        Vec3 d = convexFromCentre ? p.normalized() : n;
        // A mesh may have fewer colours than corners, or none: the rest are white, which leaves
        // the material's colour unchanged.
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
        const Vertex v{p.x, p.y, p.z, n.x, n.y, n.z, d.x, d.y, d.z, c.r, c.g, c.b};
        // The offered index is the next free one and is only taken if the vertex is new. Two
        // triangles forming a flat, evenly coloured square bring six corners but store four
        // vertices and six indices.
        auto [at, added] = seen.try_emplace(v, uint32_t(data.size() / 12));
        if (added) data.insert(data.end(), v.begin(), v.end());
        indices.push_back(at->second);
    }
    GpuMesh g;
    // The number of indices to draw, not of distinct vertices.
    g.vertices = int(indices.size());
    if (!mesh.positions.empty()) {
        Vec3 lo = mesh.positions[0], hi = lo;
        for (const Vec3& p : mesh.positions) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        // A sphere around the bounding box: for corners at -1 and 1 on each axis the radius is
        // about 1.73. It may be larger than the mesh needs but never smaller.
        g.centre = (lo + hi) * 0.5f;
        g.radius = distance(lo, hi) * 0.5f;
        // Has to come before the index buffer is filled, because it reorders the indices.
        if (indices.size() > kBatchedIndices) cutIntoPieces(g, data, indices, lo, hi);
    }
    gl::GenVertexArrays(1, &g.vao);
    gl::GenBuffers(1, &g.vbo);
    gl::GenBuffers(1, &g.ebo);
    gl::BindVertexArray(g.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                   GL_STATIC_DRAW);
    for (int a = 0; a < 4; ++a) {
        gl::EnableVertexAttribArray(GLuint(a));
        gl::VertexAttribPointer(GLuint(a), 3, GL_FLOAT, GL_FALSE, 12 * sizeof(float),
                                reinterpret_cast<void*>(size_t(a) * 3 * sizeof(float)));
    }
    gl::BindVertexArray(0);
    // The copy is what appendToBatch() reads, and draw() takes a non-empty cpuIndices as the sign
    // that a mesh can be batched. The move is fine here, as GL has already taken its own copy.
    if (indices.size() <= kBatchedIndices) {
        g.cpuVertices = std::move(data);
        g.cpuIndices = std::move(indices);
    }
    return g;
}

// Reorders the indices so that each piece is one unbroken range, and records the ranges with their
// bounds in g. The vertices stay where they are.
void ScenePass::cutIntoPieces(GpuMesh& g, const std::vector<float>& vertices, std::vector<uint32_t>& indices,
                              Vec3 lo, Vec3 hi) {
    // Cubic cells, kPieceCells along the longest side; triangles go to the cell of their centre, cells in
    // order along z, then y, then x, so pieces next to each other in space mostly follow each other in the
    // buffer and the visible ones are drawn in few calls.
    constexpr int kPieceCells = 8;
    const Vec3 extent = hi - lo;
    const float cell = std::max({extent.x, extent.y, extent.z}) / float(kPieceCells);
    // All corners in one point, or a NaN extent: the mesh stays whole, and there is no division by
    // zero below.
    if (!(cell > 0)) return;
    auto at = [&](uint32_t v) { return Vec3{vertices[v * 12], vertices[v * 12 + 1], vertices[v * 12 + 2]}; };
    // The far edge would fall into a ninth cell: with an extent of 16 and cells of 2 it gives 8,
    // which is clamped to 7.
    auto cellOf = [&](float v, float from) { return std::clamp(int((v - from) / cell), 0, kPieceCells - 1); };
    const size_t triangles = indices.size() / 3;
    std::vector<std::pair<int, uint32_t>> keyed(triangles);  // cell, triangle
    for (size_t t = 0; t < triangles; ++t) {
        const Vec3 c = (at(indices[t * 3]) + at(indices[t * 3 + 1]) + at(indices[t * 3 + 2])) * (1.0f / 3);
        // Cell x 3, y 2, z 1 becomes (1 * 8 + 2) * 8 + 3 = 83.
        keyed[t] = {(cellOf(c.z, lo.z) * kPieceCells + cellOf(c.y, lo.y)) * kPieceCells + cellOf(c.x, lo.x),
                    uint32_t(t)};
    }
    // Stable, so triangles within a cell keep the order they had in the mesh.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<uint32_t> sorted;
    sorted.reserve(indices.size());
    for (size_t i = 0; i < keyed.size();) {
        GpuMesh::Piece piece;
        piece.first = int(sorted.size());
        // The bounds are taken from the corners, not from the cell, since a triangle belongs to
        // the cell of its centre and may reach well past the border.
        Vec3 plo = at(indices[keyed[i].second * 3]), phi = plo;
        const int key = keyed[i].first;
        // Moves the outer loop's i as well, so the next piece starts at the first triangle with
        // another key.
        for (; i < keyed.size() && keyed[i].first == key; ++i)
            for (int k = 0; k < 3; ++k) {
                const uint32_t v = indices[keyed[i].second * 3 + uint32_t(k)];
                const Vec3 p = at(v);
                plo = {std::min(plo.x, p.x), std::min(plo.y, p.y), std::min(plo.z, p.z)};
                phi = {std::max(phi.x, p.x), std::max(phi.y, p.y), std::max(phi.z, p.z)};
                sorted.push_back(v);
            }
        piece.count = int(sorted.size()) - piece.first;
        piece.centre = (plo + phi) * 0.5f;
        piece.radius = distance(plo, phi) * 0.5f;
        g.pieces.push_back(piece);
    }
    indices.swap(sorted);
    // A single piece would only repeat the test already made for the whole mesh.
    if (g.pieces.size() == 1) g.pieces.clear();
}

// Adds one item to the frame's batch: corners go in moved to world space and tinted, indices are
// shifted past the vertices already there. The item must be opaque, as its alpha is not carried
// over, and its mesh must have kept its CPU copy.
void ScenePass::appendToBatch(const Item& it, Vec3 eye, Vec3 viewForward, bool orthographic) {
    const GpuMesh& mesh = *it.mesh;
    const Mat4 normal = it.normalSource.inverse().transposed();
    const uint32_t base = uint32_t(batchVertices_.size() / 12);
    const size_t count = mesh.cpuVertices.size() / 12;
    batchVertices_.resize(batchVertices_.size() + count * 12);
    // Taken only after the resize, which may move the storage.
    float* out = batchVertices_.data() + size_t(base) * 12;
    for (size_t v = 0; v < count; ++v, out += 12) {
        const float* f = &mesh.cpuVertices[v * 12];
        const Vec3 p = it.model.multiplyPoint3x4({f[0], f[1], f[2]});
        // Not unit length after a scaling; the lit shader normalises it.
        const Vec3 n = normal.multiplyVector({f[3], f[4], f[5]});
        // The outline's direction is left out: a batched renderer is never outlined.
        const float vertex[12] = {p.x, p.y, p.z, n.x, n.y, n.z, 0, 0, 0, f[9] * it.color.r, f[10] * it.color.g,
                                  f[11] * it.color.b};
        std::memcpy(out, vertex, sizeof vertex);
    }
    const size_t from = batchIndices_.size();
    if (!it.dropBackFaces) {
        batchIndices_.resize(from + mesh.cpuIndices.size());
        // With 100 vertices already in the batch, the mesh's index 3 becomes 103.
        for (size_t i = 0; i < mesh.cpuIndices.size(); ++i) batchIndices_[from + i] = base + mesh.cpuIndices[i];
        return;
    }
    // The software driver sets up every triangle it is given, hidden or not: those turned away stay here.
    // A mirroring model turns the winding round.
    const Mat4& m = it.model;
    // The determinant of the model's upper 3x3 part; it is negative when the model mirrors, for
    // instance with a scale of -1 on one axis.
    const float det = m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
                      m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
                      m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
    const float facing = det < 0 ? -1.0f : 1.0f;
    const float* world = batchVertices_.data();
    auto at = [&](uint32_t v) { return Vec3{world[v * 12], world[v * 12 + 1], world[v * 12 + 2]}; };
    batchIndices_.reserve(from + mesh.cpuIndices.size());
    for (size_t i = 0; i + 2 < mesh.cpuIndices.size(); i += 3) {
        const uint32_t a = base + mesh.cpuIndices[i], b = base + mesh.cpuIndices[i + 1],
                       c = base + mesh.cpuIndices[i + 2];
        const Vec3 pa = at(a);
        // Without perspective all view rays are parallel, so the direction to the eye is the same
        // everywhere.
        const Vec3 toEye = orthographic ? -viewForward : eye - pa;
        // The cross product points out of a counter-clockwise triangle. For corners (0,0,0),
        // (1,0,0), (0,1,0) it is (0,0,1): an eye at z = 5 gives 5 and keeps it, one at z = -5
        // drops it. Zero drops triangles seen edge-on or without area.
        if (facing * dot(cross(at(b) - pa, at(c) - pa), toEye) <= 0) continue;
        batchIndices_.insert(batchIndices_.end(), {a, b, c});
    }
}

// The names in m are stale afterwards, so a cache entry must be erased along with it.
void ScenePass::release(GpuMesh& m) {
    gl::DeleteBuffers(1, &m.vbo);
    gl::DeleteBuffers(1, &m.ebo);
    gl::DeleteVertexArrays(1, &m.vao);
}

// Looks for geometry in this order: the renderer's own mesh, the collider's mesh for a "mesh:"
// shape, then a built-in shape. The result is never null and stays owned by the cache.
ScenePass::GpuMesh* ScenePass::meshFor(const Renderer& r) {
    if (r.mesh) {
        auto it = renderMeshes_.find(r.mesh.get());
        // The key is an address, and a new mesh may get the one a destroyed mesh had. Comparing
        // the remembered weak pointer with the current mesh tells them apart, and a stale upload
        // is replaced.
        if (it != renderMeshes_.end() && it->second.renderSource.lock() != r.mesh) {
            release(it->second);
            renderMeshes_.erase(it);
            it = renderMeshes_.end();
        }
        if (it == renderMeshes_.end()) {
            // Not treated as convex: an arbitrary mesh may bend inward or lie off its origin, so
            // its outline follows the normals.
            GpuMesh g = upload(ShapeMesh::fromRenderMesh(*r.mesh), false);
            g.renderSource = r.mesh;
            it = renderMeshes_.emplace(r.mesh.get(), g).first;
        }
        return &it->second;
    }
    const std::string& shape = r.shape;
    if (shape.rfind("mesh:", 0) == 0) {
        const MeshCollider* collider = r.object().getComponent<MeshCollider>();
        const std::shared_ptr<const TriangleMesh>& mesh = collider ? collider->mesh() : nullptr;
        if (!mesh) {
            warnOnce("Renderer '" + r.name() + "' draws " + shape +
                     " but its object has no MeshCollider with a "
                     "mesh; drawn as a box.");
        } else {
            auto it = meshes_.find(mesh.get());
            // The same check for a reused address as above.
            if (it != meshes_.end() && it->second.source.lock() != mesh) {
                release(it->second);
                meshes_.erase(it);
                it = meshes_.end();
            }
            if (it == meshes_.end()) {
                GpuMesh g = upload(ShapeMesh::fromTriangles(*mesh), false);
                g.source = mesh;
                it = meshes_.emplace(mesh.get(), g).first;
            }
            return &it->second;
        }
    }
    // Reached only when the collider had no mesh to offer, after the warning.
    if (shape.rfind("mesh:", 0) == 0) return builtin("box");
    if (shape == "capsule") {
        // Caps stay round whatever the proportions, so the mesh depends on them (in 64ths, a few at most).
        const float radius = std::min(r.size.x, r.size.z) / 2;
        // A size of (1, 2, 1) has radius 0.5, a quarter of the height, so share is 16 and the key
        // "capsule/16". At 32 the radius is half the height and the caps meet; wider or
        // zero-height sizes stop there too.
        const int share = r.size.y > 0 ? std::clamp(int(std::lround(radius / r.size.y * 64)), 1, 32) : 32;
        const std::string key = "capsule/" + std::to_string(share);
        auto it = shapes_.find(key);
        if (it != shapes_.end()) return &it->second;
        return &(shapes_[key] = upload(ShapeMesh::capsule(float(share) / 64), true));
    }
    return builtin(shape);
}

// Shapes are built on first request. An unknown name is not cached but leads to the box, and the
// recursion ends there because "box" is always known.
ScenePass::GpuMesh* ScenePass::builtin(const std::string& shape) {
    auto it = shapes_.find(shape);
    if (it != shapes_.end()) return &it->second;
    if (shape == "box") return &(shapes_["box"] = upload(ShapeMesh::box(), true));
    if (shape == "sphere") return &(shapes_["sphere"] = upload(ShapeMesh::sphere(8, 14), true));
    if (shape == "cylinder") return &(shapes_["cylinder"] = upload(ShapeMesh::cylinder(12), true));
    warnOnce("Unknown renderer shape \"" + shape + "\"; drawn as a box.");
    return builtin("box");
}

// Round shapes small on screen lose facets nobody could see there: the driver's work on this thread grows
// with the triangles drawn, and an item's studs and knobs are a few pixels across. Null: keep the full mesh.
ScenePass::GpuMesh* ScenePass::coarser(const std::string& shape, float pixelRadius) {
    // The thresholds count towards the finer side: 14 pixels is still level 1, 13.9 is level 2.
    const int level = pixelRadius >= 40 ? 0 : pixelRadius >= 14 ? 1 : pixelRadius >= 6 ? 2 : 3;
    if (level == 0) return nullptr;
    const bool sphere = shape == "sphere";
    if (!sphere && shape != "cylinder") return nullptr;
    // Static, so that looking up a shape builds no strings. Entry 0 is a placeholder, as level 0
    // has already returned.
    static const std::string sphereKeys[] = {"", "sphere/1", "sphere/2", "sphere/3"};
    static const std::string cylinderKeys[] = {"", "cylinder/1", "cylinder/2", "cylinder/3"};
    const std::string& key = (sphere ? sphereKeys : cylinderKeys)[level];
    auto it = shapes_.find(key);
    if (it != shapes_.end()) return &it->second;
    // Level 2, for example, is a sphere with 5 rings and 10 segments or a cylinder with 8 sides.
    constexpr int rings[] = {8, 6, 5, 4}, segments[] = {14, 12, 10, 8}, sides[] = {12, 10, 8, 6};
    return &(shapes_[key] = upload(sphere ? ShapeMesh::sphere(rings[level], segments[level])
                                          : ShapeMesh::cylinder(sides[level]),
                                   true));
}

// Frees the uploads of meshes that nobody else holds any more. Must run before a frame's items are
// collected, since they point into these maps. The built-in shapes have no source and stay until
// the destructor.
void ScenePass::dropExpiredMeshes() {
    auto expired = [](auto& map, auto source) {
        for (auto it = map.begin(); it != map.end();) {
            if ((it->second.*source).expired()) {
                release(it->second);
                it = map.erase(it);
            } else {
                ++it;
            }
        }
    };
    expired(meshes_, &GpuMesh::source);
    expired(renderMeshes_, &GpuMesh::renderSource);
}

void ScenePass::drawSky(const FrameView& view, const Atmosphere& a, Vec3 sunDir) {
    gl::Enable(GL_DEPTH_TEST);
    // The sky is drawn at depth 1, the far limit. A strict less-than would reject it against a
    // depth buffer cleared to 1.
    gl::DepthFunc(GL_LEQUAL);
    // Writes no depth and no stencil, so the passes after it see only the opaque world.
    gl::DepthMask(GL_FALSE);
    gl::StencilMask(0x00);
    gl::Disable(GL_BLEND);
    gl::UseProgram(skyProgram_);
    setMat4(sky_.invViewProj, view.viewProjection.inverse());
    gl::Uniform3f(sky_.top, a.skyTop.r, a.skyTop.g, a.skyTop.b);
    gl::Uniform3f(sky_.horizon, a.skyHorizon.r, a.skyHorizon.g, a.skyHorizon.b);
    gl::Uniform3f(sky_.ground, a.ground.r, a.ground.g, a.ground.b);
    gl::Uniform3f(sky_.sunDir, sunDir.x, sunDir.y, sunDir.z);
    gl::BindVertexArray(emptyVao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    gl::DepthMask(GL_TRUE);
}

// Casts a ray down from each shadow's object and lays a quad where it hits. Blending, depth and
// stencil state are the caller's business. Without physics there is no ground to find and nothing
// is drawn.
void ScenePass::drawShadows(const FrameView& view, const std::vector<BlobShadow*>& shadows, Physics* physics) {
    if (shadows.empty() || !physics) return;
    blobScratch_.clear();
    const Frustum frustum(view.viewProjection);
    for (const BlobShadow* s : shadows) {
        if (!s->isActiveAndEnabled() || !visibleTo(*view.camera, s->object())) continue;
        const Vec3 from = s->transform().position();
        // The shadow lies somewhere under its object, within reach of the ray: out of view, no ray is cast.
        const float reach = s->maxDistance + s->radius * 1.4f * std::max(s->stretch, 1.0f);
        if (!frustum.touches(from, reach)) continue;
        RaycastHit hit;
        if (!physics->raycast(from, Vec3::down(), hit, s->maxDistance, s->layerMask, QueryTriggers::Ignore))
            continue;
        // Fainter and a little wider the higher the object floats over the ground.
        const float height = clamp01(hit.distance / std::max(s->maxDistance, 1e-3f));
        const float opacity = s->opacity * (1 - height);
        const float radius = s->radius * (1 + 0.4f * height);
        const Vec3 normal = hit.normal.sqrMagnitude() > 1e-6f ? hit.normal.normalized() : Vec3::up();
        Vec3 along = s->transform().forward();
        // Lays the object's forward direction flat on the ground, so the blob turns with the
        // object and tilts with the slope.
        along = along - normal * dot(along, normal);
        // An object facing straight along the normal leaves nothing to lay flat; any direction on
        // the ground will do then.
        along = along.sqrMagnitude() > 1e-6f ? along.normalized() : cross(Vec3::right(), normal).normalized();
        const Vec3 across = cross(normal, along).normalized();
        const Vec3 centre = hit.point + normal * kShadowLift;
        const Vec3 u = across * radius, v = along * (radius * std::max(s->stretch, 0.1f));
        // Two triangles sharing a diagonal. The same numbers go into the vertex as the local
        // position from which the shader works out the roundness.
        const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            const Vec3 p = centre + u * c[0] + v * c[1];
            blobScratch_.insert(blobScratch_.end(), {p.x, p.y, p.z, c[0], c[1], opacity});
        }
    }
    if (blobScratch_.empty()) return;
    gl::UseProgram(blobProgram_);
    setMat4(blobViewProj_, view.viewProjection);
    gl::BindVertexArray(blobVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, blobVbo_);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(blobScratch_.size() * sizeof(float)), blobScratch_.data(),
                   GL_STREAM_DRAW);
    // Six floats a vertex, all shadows in one call.
    gl::DrawArrays(GL_TRIANGLES, 0, GLsizei(blobScratch_.size() / 6));
    ++drawCalls_;
}

// Draws the whole frame for view.camera. Changes to the pass order need care: each pass sets only
// the state that differs from what the one before it left.
void ScenePass::draw(const FrameView& view, const SceneLists& lists) {
    const std::vector<Renderer*>& renderers = lists.renderers;
    const std::vector<Outline*>& outlines = lists.outlines;
    const std::vector<Light*>& lights = lists.lights;
    // Reset before the camera check, so a frame without a camera reports zeros rather than the
    // last frame's numbers.
    drawCalls_ = 0;
    triangles_ = 0;
    renderersDrawn_ = 0;
    dropExpiredMeshes();
    if (!view.camera) return;
    const Camera& camera = *view.camera;

    std::unordered_map<const Renderer*, const Outline*>& outlined = outlined_;
    outlined.clear();
    for (const Outline* o : outlines) {
        if (!o->highlighted()) continue;
        // Where two highlighted outlines cover the same renderer, the later one in the list wins.
        for (Renderer* r : o->object().getComponentsInChildren<Renderer>()) outlined[r] = o;
    }
    // These lists are members, cleared and refilled, so their memory is reused from frame to
    // frame.
    std::vector<Item>& opaque = opaque_;
    std::vector<Item>& translucent = translucent_;
    opaque.clear();
    translucent.clear();
    const Frustum frustum(view.viewProjection);
    // Skipping distant objects only works with fog that hides completely; through a thinner one
    // they would still show.
    const bool fogged = lists.atmosphere && lists.atmosphere->fog.a >= 0.999f;
    runs_.clear();
    for (Renderer* r : renderers) {
        if (!r->isActiveAndEnabled() || !visibleTo(camera, r->object())) continue;
        const Material* m = r->drawnMaterial();
        Color color = m ? m->color : kNoMaterial;
        if (color.a <= 0.002f) continue;
        const Mat4 toWorld = r->transform().localToWorldMatrix();  // walks every parent: once a renderer
        // The renderer's size is applied first, inside the object's own transform, so it affects
        // this renderer alone.
        Mat4 model = toWorld * Mat4::scaling(r->size);
        // Called before culling because the bounds come from the mesh; even a renderer out of view
        // gets its geometry uploaded.
        GpuMesh* mesh = meshFor(*r);
        // The length of the longest model axis, by which the bounding radius grows: a scale of (1,
        // 3, 2) gives 3.
        float stretch = 0;
        for (int c = 0; c < 3; ++c)
            stretch = std::max(stretch, std::sqrt(model.m[c][0] * model.m[c][0] + model.m[c][1] * model.m[c][1] +
                                                  model.m[c][2] * model.m[c][2]));
        const Vec3 centreWorld = model.multiplyPoint3x4(mesh->centre);
        if (!frustum.touches(centreWorld, mesh->radius * stretch)) continue;
        // Wholly inside the fog it would be drawn in the fog's colour over the fog's colour.
        if (fogged && distance(centreWorld, view.eye) - mesh->radius * stretch > lists.atmosphere->fogEnd)
            continue;
        if (!r->mesh) {
            // Half the largest extent of a unit shape, in pixels on screen.
            const float depth = view.orthographic ? 1 : std::max(dot(centreWorld - view.eye, view.forward), 1e-3f);
            // With a stretch of 1, m[1][1] of 1.732, a height of 1080 and a depth of 20 this is
            // about 23 pixels, hence level 1.
            const float pixelRadius = 0.5f * stretch * view.projection.m[1][1] * 0.5f * float(view.height) / depth;
            if (GpuMesh* coarse = coarser(r->shape, pixelRadius)) mesh = coarse;
        }
        // A flat renderer with a size of 0 on one axis would have no inverse for its normals. Only
        // the normals use this thickened matrix; the corners still use the true size.
        auto thick = [](float v) { return std::fabs(v) < 1e-4f ? 1e-4f : v; };
        Mat4 normalSource = toWorld *
                            Mat4::scaling({thick(r->size.x), thick(r->size.y), thick(r->size.z)});
        Vec3 centre = model.multiplyPoint3x4(Vec3::zero());
        auto found = outlined.find(r);
        Item item{r,
                  mesh,
                  model,
                  normalSource,
                  color,
                  dot(centre - view.eye, view.forward),
                  found == outlined.end() ? nullptr : found->second};
        if (!mesh->pieces.empty()) {
            item.runFirst = int(runs_.size());
            for (const GpuMesh::Piece& piece : mesh->pieces) {
                // Not culled by the fog: a far ridge all in the fog's colour still stands against the sky.
                if (!frustum.touches(model.multiplyPoint3x4(piece.centre), piece.radius * stretch)) continue;
                // Neighbouring ranges are merged: (0, 300) followed by (300, 150) becomes (0, 450)
                // and needs one call. The size check keeps an item from extending the last run of
                // the item before it.
                const bool follows = runs_.size() > size_t(item.runFirst) &&
                                     runs_.back().first + runs_.back().second == piece.first;
                if (follows)
                    runs_.back().second += piece.count;
                else
                    runs_.emplace_back(piece.first, piece.count);
            }
            item.runCount = int(runs_.size()) - item.runFirst;
            // The sphere around the whole mesh can touch the view even though none of its pieces
            // does.
            if (item.runCount == 0) continue;
        }
        // The built-in shapes are closed and convex: seen from outside, with nothing cut by the near plane,
        // the faces turned away lie behind the ones turned to the eye.
        item.dropBackFaces =
            !r->mesh && dot(centreWorld - view.eye, view.forward) - mesh->radius * stretch > camera.nearClip;
        (color.a >= 0.999f ? opaque : translucent).push_back(item);
    }
    renderersDrawn_ = int(opaque.size() + translucent.size());
    // Farthest first, as blending needs what lies behind to be there already. Stable, so items at
    // equal depth don't swap places.
    std::stable_sort(translucent.begin(), translucent.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });

    // Used when the scene has no active directional light.
    Vec3 lightDir = Quat::euler(50, -30, 0) * Vec3::forward();
    Color lightColor = Color::white();
    // The first active directional light counts; further ones and other types are ignored.
    for (const Light* l : lights) {
        if (l->isActiveAndEnabled() && l->type == Light::Type::Directional) {
            lightDir = l->transform().forward();
            lightColor = l->color * std::min(l->intensity, 2.0f);
            break;
        }
    }
    // Turned round to point towards the light, which is what both the lit shader and the sky's sun
    // expect.
    lightDir = -lightDir.normalized();
    const Atmosphere* atmosphere = lists.atmosphere;

    gl::UseProgram(litProgram_);
    if (atmosphere)
        gl::Uniform4f(fogColor_, atmosphere->fog.r, atmosphere->fog.g, atmosphere->fog.b, atmosphere->fog.a);
    else
        gl::Uniform4f(fogColor_, 0, 0, 0, 0);
    // Without an atmosphere the alpha of 0 already switches the fog off, but the range still needs
    // two different ends, as smoothstep is undefined for equal ones.
    gl::Uniform2f(fogRange_, atmosphere ? atmosphere->fogStart : 0, atmosphere ? atmosphere->fogEnd : 1);
    gl::Uniform3f(lit_.lightDir, lightDir.x, lightDir.y, lightDir.z);
    gl::Uniform3f(lit_.lightColor, lightColor.r, lightColor.g, lightColor.b);
    gl::Uniform1f(lit_.ambient, kAmbient);
    gl::Uniform3f(lit_.eye, view.eye.x, view.eye.y, view.eye.z);
    gl::Uniform3f(lit_.viewDir, view.forward.x, view.forward.y, view.forward.z);
    gl::Uniform1i(lit_.ortho, view.orthographic ? 1 : 0);

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Enable(GL_STENCIL_TEST);
    gl::StencilFunc(GL_ALWAYS, 1, 0xFF);
    // The mark is written only where the depth test passes, so hidden parts of a highlighted
    // renderer leave none.
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // Draws one item with its own matrices and colour. Needs litProgram_ in use, with the light
    // and fog uniforms set; blending and depth writes are chosen by the caller.
    auto drawLit = [&](Item& it) {
        // Highlighted renderers mark their pixels, so the outline is drawn only around them.
        gl::StencilMask(it.outline ? 0xFF : 0x00);
        setMat4(lit_.mvp, view.viewProjection * it.model);
        setMat4(lit_.model, it.model);
        setNormalMatrix(lit_.normal, it.normalSource);
        gl::Uniform4f(lit_.color, it.color.r, it.color.g, it.color.b, it.color.a);
        gl::BindVertexArray(it.mesh->vao);
        if (it.runCount < 0) {
            gl::DrawElements(GL_TRIANGLES, it.mesh->vertices, GL_UNSIGNED_INT, nullptr);
            ++drawCalls_;
            triangles_ += size_t(it.mesh->vertices / 3);
            return;
        }
        for (int i = it.runFirst; i < it.runFirst + it.runCount; ++i) {
            const auto [first, count] = runs_[size_t(i)];
            // With a buffer bound, the pointer is an offset in bytes: a run starting at index 300
            // begins at 1200.
            gl::DrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                             reinterpret_cast<void*>(size_t(first) * sizeof(uint32_t)));
            ++drawCalls_;
            triangles_ += size_t(count / 3);
        }
    };
    gl::Disable(GL_BLEND);
    gl::DepthMask(GL_TRUE);
    // A highlighted renderer needs a draw of its own to mark the stencil, and a large mesh has no
    // CPU copy to batch.
    auto batched = [](const Item& it) { return !it.outline && !it.mesh->cpuIndices.empty(); };
    batchVertices_.clear();
    batchIndices_.clear();
    for (const Item& it : opaque)
        if (batched(it)) appendToBatch(it, view.eye, view.forward, view.orthographic);
    if (!batchIndices_.empty()) {
        // In world space and tinted already: drawn through the same lit look with nothing left to apply.
        gl::StencilMask(0x00);
        setMat4(lit_.mvp, view.viewProjection);
        setMat4(lit_.model, Mat4::identity());
        setNormalMatrix(lit_.normal, Mat4::identity());
        gl::Uniform4f(lit_.color, 1, 1, 1, 1);
        gl::BindVertexArray(batchVao_);
        // Needed although batchVao_ is bound: the array buffer target is not part of a vertex
        // array, unlike the index buffer filled next.
        gl::BindBuffer(GL_ARRAY_BUFFER, batchVbo_);
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(batchVertices_.size() * sizeof(float)), batchVertices_.data(),
                       GL_STREAM_DRAW);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(batchIndices_.size() * sizeof(uint32_t)),
                       batchIndices_.data(), GL_STREAM_DRAW);
        gl::DrawElements(GL_TRIANGLES, GLsizei(batchIndices_.size()), GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
        triangles_ += batchIndices_.size() / 3;
    }
    for (Item& it : opaque)
        if (!batched(it)) drawLit(it);
    // After the opaque world, so the sky's pixels are only worked out where nothing stands in front of them.
    if (atmosphere) drawSky(view, *atmosphere, lightDir);
    gl::Enable(GL_BLEND);
    // The alpha channel gets its own factors so that an opaque target stays opaque: alpha 0.5 over
    // 1 gives 0.5 + 0.5 = 1, where the colour factors would leave 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Still tested against the opaque world, but blended surfaces write no depth and so cannot
    // hide one another.
    gl::DepthMask(GL_FALSE);
    gl::StencilMask(0x00);
    drawShadows(view, lists.shadows, lists.physics);
    // The sky and shadow passes switch programs. Uniforms stay with their program, so the light
    // and fog set earlier still hold.
    gl::UseProgram(litProgram_);
    for (Item& it : translucent) drawLit(it);

    gl::StencilMask(0x00);
    // Paints only where no mark was set. Each mesh is drawn again slightly swollen, and the
    // stencil cuts away its inside, leaving the rim.
    gl::StencilFunc(GL_NOTEQUAL, 1, 0xFF);
    // Outlines are therefore not hidden by objects in front of them.
    gl::Disable(GL_DEPTH_TEST);
    gl::UseProgram(outlineProgram_);
    gl::Uniform2f(outline_.viewport, float(view.width), float(view.height));
    // Runs after both lists are drawn, so the marks of all highlighted renderers are in place and
    // no outline cuts into another one's visible surface.
    for (std::vector<Item>* list : {&opaque, &translucent}) {
        for (Item& it : *list) {
            if (!it.outline) continue;
            const Color& c = it.outline->color;
            setMat4(outline_.mvp, view.viewProjection * it.model);
            gl::Uniform4f(outline_.color, c.r, c.g, c.b, c.a);
            gl::Uniform1f(outline_.width, std::max(it.outline->width, 0.0f));
            gl::BindVertexArray(it.mesh->vao);
            // Always the whole mesh, even if only some of its runs were drawn above.
            gl::DrawElements(GL_TRIANGLES, it.mesh->vertices, GL_UNSIGNED_INT, nullptr);
            ++drawCalls_;
            triangles_ += size_t(it.mesh->vertices / 3);
        }
    }
    // Depth testing and depth writes are put back, but blending stays on and the stencil mask
    // stays 0. glClear obeys that mask, so it has to be opened before the stencil is cleared for
    // another frame.
    gl::Disable(GL_STENCIL_TEST);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_TRUE);
    gl::BindVertexArray(0);
}

}  // namespace eng
