// ScenePass: draws the atmosphere's sky, then every active, enabled Renderer the camera's culling mask lets through, from its shape
// ("box", "sphere", "cylinder", "capsule", "mesh:<name>", the last taken from a MeshCollider on the same
// object) scaled by its size, in its material's colour under the scene's first directional light;
// translucent colours after the opaque ones, far to near. Then the Outline highlight: a band of the outline's
// width in pixels around the highlighted object's renderers, seen through anything in front. Needs a current
// GL context.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/platform/sdl/FrameView.h"

namespace eng {

class Atmosphere;
class BlobShadow;
class Light;
class Outline;
class Physics;
class Renderer;
struct RenderMesh;
struct ShapeMesh;
struct TriangleMesh;

// What one frame's scene pass draws, gathered in one walk over the world.
struct SceneLists {
    std::vector<Renderer*> renderers;
    std::vector<Outline*> outlines;
    std::vector<Light*> lights;
    std::vector<BlobShadow*> shadows;
    const Atmosphere* atmosphere = nullptr;  // the first active one; null: the camera's background only
    Physics* physics = nullptr;              // where shadows find the ground; null: no shadows
};

class ScenePass {
public:
    ScenePass();  // throws std::runtime_error when a shader does not build
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    void draw(const FrameView& view, const SceneLists& lists);
    int drawCallsLastFrame() const { return drawCalls_; }
    int renderersDrawnLastFrame() const { return renderersDrawn_; }
    size_t trianglesLastFrame() const { return triangles_; }  // lit and outlined, the driver's main work

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int vertices = 0;  // indices drawn
        // Small meshes keep their vertices (12 floats each) and indices here too: many of them are moved
        // into one buffer each frame and drawn together.
        std::vector<float> cpuVertices;
        std::vector<uint32_t> cpuIndices;
        Vec3 centre;                 // of a sphere holding every vertex, in the mesh's space
        float radius = 0.87f;        // a unit shape's corner
        // A large mesh (a stretch of scenery) is kept in pieces by where its triangles lie, each a run of
        // its indices, so the parts outside the view or lost in the fog are not drawn. Empty: one piece.
        struct Piece {
            int first = 0, count = 0;  // indices
            Vec3 centre;
            float radius = 0;
        };
        std::vector<Piece> pieces;
        std::weak_ptr<const TriangleMesh> source;  // collider meshes only
        std::weak_ptr<const RenderMesh> renderSource;  // renderer meshes only
    };
    void dropExpiredMeshes();
    void drawSky(const FrameView& view, const Atmosphere& atmosphere, Vec3 sunDir);
    void drawShadows(const FrameView& view, const std::vector<BlobShadow*>& shadows, Physics* physics);
    GpuMesh* meshFor(const Renderer& r);
    GpuMesh* builtin(const std::string& shape);
    GpuMesh* coarser(const std::string& shape, float pixelRadius);
    GpuMesh upload(const ShapeMesh& mesh, bool convexFromCentre);
    static void cutIntoPieces(GpuMesh& g, const std::vector<float>& vertices, std::vector<uint32_t>& indices,
                              Vec3 lo, Vec3 hi);
    static void release(GpuMesh& m);
    struct Item;
    // Kept between frames so a frame allocates nothing once they have grown.
    std::vector<Item> opaque_, translucent_;
    std::vector<std::pair<int, int>> runs_;  // the index runs (first, count) of the items cut into pieces
    std::unordered_map<const Renderer*, const Outline*> outlined_;
    int renderersDrawn_ = 0;
    void warnOnce(const std::string& text);

    unsigned litProgram_ = 0, outlineProgram_ = 0, skyProgram_ = 0, blobProgram_ = 0, emptyVao_ = 0;
    int fogColor_ = -1, fogRange_ = -1, blobViewProj_ = -1;
    unsigned blobVao_ = 0, blobVbo_ = 0;
    std::vector<float> blobScratch_;
    struct SkyUniforms {
        int invViewProj, top, horizon, ground, sunDir;
    } sky_{};
    struct LitUniforms {
        int mvp, model, normal, color, lightDir, lightColor, ambient, eye, viewDir, ortho;
    } lit_{};
    // Each call costs the software driver about as much as a few hundred vertices, so the small opaque
    // meshes of a frame are put into world space here and drawn in one call.
    std::vector<float> batchVertices_;
    std::vector<uint32_t> batchIndices_;
    unsigned batchVao_ = 0, batchVbo_ = 0, batchEbo_ = 0;
    void appendToBatch(const Item& it, Vec3 eye, Vec3 viewForward, bool orthographic);
    struct OutlineUniforms {
        int mvp, color, width, viewport;
    } outline_{};
    std::unordered_map<std::string, GpuMesh> shapes_;
    std::unordered_map<const TriangleMesh*, GpuMesh> meshes_;
    std::unordered_map<const RenderMesh*, GpuMesh> renderMeshes_;
    std::unordered_set<std::string> warned_;
    int drawCalls_ = 0;
    size_t triangles_ = 0;
};

}  // namespace eng
