#include "engine/platform/sdl/ScenePass.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Log.h"
#include "engine/platform/sdl/Gl.h"
#include "engine/platform/sdl/ShapeMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormal;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vWorld = (uModel * vec4(aPos, 1.0)).xyz;
    vNormal = uNormal * aNormal;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// Both faces are lit: a normal facing away from the eye is turned round, so meshes of either winding work.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uEye;
uniform vec3 uViewDir;
uniform int uOrtho;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = uOrtho == 1 ? -uViewDir : normalize(uEye - vWorld);
    if (dot(n, toEye) < 0.0) n = -n;
    float diffuse = max(dot(n, uLightDir), 0.0);
    vec3 lit = uColor.rgb * (uAmbient + (1.0 - uAmbient) * diffuse * uLightColor);
    fragColor = vec4(lit, uColor.a);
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

const Color kNoMaterial{0.85f, 0.85f, 0.85f, 1};
constexpr float kAmbient = 0.42f;

void setMat4(int location, const Mat4& m) {
    gl::UniformMatrix4fv(location, 1, GL_FALSE, &m.m[0][0]);
}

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

}  // namespace

ScenePass::ScenePass() {
    std::string error;
    litProgram_ = gl::buildProgram(kLitVertex, kLitFragment, &error);
    if (!litProgram_) throw std::runtime_error("scene shader: " + error);
    outlineProgram_ = gl::buildProgram(kOutlineVertex, kOutlineFragment, &error);
    if (!outlineProgram_) throw std::runtime_error("outline shader: " + error);
    auto u = [](unsigned p, const char* n) { return gl::GetUniformLocation(p, n); };
    lit_ = {u(litProgram_, "uMvp"),     u(litProgram_, "uModel"),    u(litProgram_, "uNormal"),
            u(litProgram_, "uColor"),   u(litProgram_, "uLightDir"), u(litProgram_, "uLightColor"),
            u(litProgram_, "uAmbient"), u(litProgram_, "uEye"),      u(litProgram_, "uViewDir"),
            u(litProgram_, "uOrtho")};
    outline_ = {u(outlineProgram_, "uMvp"), u(outlineProgram_, "uColor"), u(outlineProgram_, "uWidth"),
                u(outlineProgram_, "uViewport")};
}

ScenePass::~ScenePass() {
    auto drop = [](GpuMesh& m) {
        gl::DeleteBuffers(1, &m.vbo);
        gl::DeleteVertexArrays(1, &m.vao);
    };
    for (auto& [k, m] : shapes_) drop(m);
    for (auto& [k, m] : meshes_) drop(m);
    gl::DeleteProgram(litProgram_);
    gl::DeleteProgram(outlineProgram_);
}

void ScenePass::warnOnce(const std::string& text) {
    if (warned_.insert(text).second) Log::warning(text);
}

ScenePass::GpuMesh ScenePass::upload(const ShapeMesh& mesh, bool convexFromCentre) {
    std::vector<float> data;
    data.reserve(mesh.vertexCount() * 9);
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        Vec3 p = mesh.positions[i], n = mesh.normals[i];
        // Convex shapes around their centre grow outward from it, which keeps the box's outline closed at
        // the corners where its face normals part.
        Vec3 d = convexFromCentre ? p.normalized() : n;
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, d.x, d.y, d.z});
    }
    GpuMesh g;
    g.vertices = int(mesh.vertexCount());
    gl::GenVertexArrays(1, &g.vao);
    gl::GenBuffers(1, &g.vbo);
    gl::BindVertexArray(g.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    for (int a = 0; a < 3; ++a) {
        gl::EnableVertexAttribArray(GLuint(a));
        gl::VertexAttribPointer(GLuint(a), 3, GL_FLOAT, GL_FALSE, 9 * sizeof(float),
                                reinterpret_cast<void*>(size_t(a) * 3 * sizeof(float)));
    }
    gl::BindVertexArray(0);
    return g;
}

ScenePass::GpuMesh* ScenePass::meshFor(const Renderer& r) {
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
            if (it != meshes_.end() && it->second.source.lock() != mesh) {
                gl::DeleteBuffers(1, &it->second.vbo);
                gl::DeleteVertexArrays(1, &it->second.vao);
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
    if (shape.rfind("mesh:", 0) == 0) return builtin("box");
    if (shape == "capsule") {
        // Caps stay round whatever the proportions, so the mesh depends on them (in 64ths, a few at most).
        const float radius = std::min(r.size.x, r.size.z) / 2;
        const int share = r.size.y > 0 ? std::clamp(int(std::lround(radius / r.size.y * 64)), 1, 32) : 32;
        const std::string key = "capsule/" + std::to_string(share);
        auto it = shapes_.find(key);
        if (it != shapes_.end()) return &it->second;
        return &(shapes_[key] = upload(ShapeMesh::capsule(float(share) / 64), true));
    }
    return builtin(shape);
}

ScenePass::GpuMesh* ScenePass::builtin(const std::string& shape) {
    auto it = shapes_.find(shape);
    if (it != shapes_.end()) return &it->second;
    if (shape == "box") return &(shapes_["box"] = upload(ShapeMesh::box(), true));
    if (shape == "sphere") return &(shapes_["sphere"] = upload(ShapeMesh::sphere(), true));
    if (shape == "cylinder") return &(shapes_["cylinder"] = upload(ShapeMesh::cylinder(), true));
    warnOnce("Unknown renderer shape \"" + shape + "\"; drawn as a box.");
    return builtin("box");
}

void ScenePass::draw(const FrameView& view, const std::vector<Renderer*>& renderers,
                     const std::vector<Outline*>& outlines, const std::vector<Light*>& lights) {
    drawCalls_ = 0;
    if (!view.camera) return;
    const Camera& camera = *view.camera;

    struct Item {
        Renderer* renderer;
        GpuMesh* mesh;
        Mat4 model;
        Mat4 normalSource;  // the model with no axis squashed to nothing, so it stays invertible
        Color color;
        float depth;
        const Outline* outline;
    };
    std::unordered_map<const Renderer*, const Outline*> outlined;
    for (const Outline* o : outlines) {
        if (!o->highlighted()) continue;
        for (Renderer* r : o->object().getComponentsInChildren<Renderer>()) outlined[r] = o;
    }
    std::vector<Item> opaque, translucent;
    for (Renderer* r : renderers) {
        if (!r->isActiveAndEnabled() || !visibleTo(camera, r->object())) continue;
        const Material* m = r->drawnMaterial();
        Color color = m ? m->color : kNoMaterial;
        if (color.a <= 0.002f) continue;
        Mat4 model = r->transform().localToWorldMatrix() * Mat4::scaling(r->size);
        auto thick = [](float v) { return std::fabs(v) < 1e-4f ? 1e-4f : v; };
        Mat4 normalSource = r->transform().localToWorldMatrix() *
                            Mat4::scaling({thick(r->size.x), thick(r->size.y), thick(r->size.z)});
        Vec3 centre = model.multiplyPoint3x4(Vec3::zero());
        auto found = outlined.find(r);
        Item item{r,
                  nullptr,
                  model,
                  normalSource,
                  color,
                  dot(centre - view.eye, view.forward),
                  found == outlined.end() ? nullptr : found->second};
        (color.a >= 0.999f ? opaque : translucent).push_back(item);
    }
    std::stable_sort(translucent.begin(), translucent.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });

    Vec3 lightDir = Quat::euler(50, -30, 0) * Vec3::forward();
    Color lightColor = Color::white();
    for (const Light* l : lights) {
        if (l->isActiveAndEnabled() && l->type == Light::Type::Directional) {
            lightDir = l->transform().forward();
            lightColor = l->color * std::min(l->intensity, 2.0f);
            break;
        }
    }
    lightDir = -lightDir.normalized();

    gl::UseProgram(litProgram_);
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
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    auto drawLit = [&](Item& it) {
        it.mesh = meshFor(*it.renderer);
        // Highlighted renderers mark their pixels, so the outline is drawn only around them.
        gl::StencilMask(it.outline ? 0xFF : 0x00);
        setMat4(lit_.mvp, view.viewProjection * it.model);
        setMat4(lit_.model, it.model);
        setNormalMatrix(lit_.normal, it.normalSource);
        gl::Uniform4f(lit_.color, it.color.r, it.color.g, it.color.b, it.color.a);
        gl::BindVertexArray(it.mesh->vao);
        gl::DrawArrays(GL_TRIANGLES, 0, it.mesh->vertices);
        ++drawCalls_;
    };
    gl::Disable(GL_BLEND);
    gl::DepthMask(GL_TRUE);
    for (Item& it : opaque) drawLit(it);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    for (Item& it : translucent) drawLit(it);

    gl::StencilMask(0x00);
    gl::StencilFunc(GL_NOTEQUAL, 1, 0xFF);
    gl::Disable(GL_DEPTH_TEST);
    gl::UseProgram(outlineProgram_);
    gl::Uniform2f(outline_.viewport, float(view.width), float(view.height));
    for (std::vector<Item>* list : {&opaque, &translucent}) {
        for (Item& it : *list) {
            if (!it.outline) continue;
            const Color& c = it.outline->color;
            setMat4(outline_.mvp, view.viewProjection * it.model);
            gl::Uniform4f(outline_.color, c.r, c.g, c.b, c.a);
            gl::Uniform1f(outline_.width, std::max(it.outline->width, 0.0f));
            gl::BindVertexArray(it.mesh->vao);
            gl::DrawArrays(GL_TRIANGLES, 0, it.mesh->vertices);
            ++drawCalls_;
        }
    }
    gl::Disable(GL_STENCIL_TEST);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_TRUE);
    gl::BindVertexArray(0);
}

}  // namespace eng
