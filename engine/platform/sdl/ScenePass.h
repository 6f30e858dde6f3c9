// ScenePass: draws every active, enabled Renderer the camera's culling mask lets through, from its shape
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

class Light;
class Outline;
class Renderer;
struct ShapeMesh;
struct TriangleMesh;

class ScenePass {
public:
    ScenePass();  // throws std::runtime_error when a shader does not build
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    void draw(const FrameView& view, const std::vector<Renderer*>& renderers,
              const std::vector<Outline*>& outlines, const std::vector<Light*>& lights);
    int drawCallsLastFrame() const { return drawCalls_; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0;
        int vertices = 0;
        std::weak_ptr<const TriangleMesh> source;  // meshes only
    };
    GpuMesh* meshFor(const Renderer& r);
    GpuMesh* builtin(const std::string& shape);
    GpuMesh upload(const ShapeMesh& mesh, bool convexFromCentre);
    void warnOnce(const std::string& text);

    unsigned litProgram_ = 0, outlineProgram_ = 0;
    struct LitUniforms {
        int mvp, model, normal, color, lightDir, lightColor, ambient, eye, viewDir, ortho;
    } lit_{};
    struct OutlineUniforms {
        int mvp, color, width, viewport;
    } outline_{};
    std::unordered_map<std::string, GpuMesh> shapes_;
    std::unordered_map<const TriangleMesh*, GpuMesh> meshes_;
    std::unordered_set<std::string> warned_;
    int drawCalls_ = 0;
};

}  // namespace eng
