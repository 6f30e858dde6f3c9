#include "engine/platform/sdl/WindowRenderer.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/Gl.h"
#include "engine/physics/Physics.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"

namespace eng {

WindowRenderer::WindowRenderer(SpriteBook sprites, const std::string& fontFile)
    : ui_(std::move(sprites), fontFile) {}

WindowRenderer::Kind WindowRenderer::kindOf(const Component& c) {
    return kinds_.of(c, [](const Component& k) {
        if (dynamic_cast<const TrailRenderer*>(&k)) return Kind::Trail;
        if (dynamic_cast<const Renderer*>(&k)) return Kind::Renderer;
        if (dynamic_cast<const ParticleSystem*>(&k)) return Kind::Particles;
        if (dynamic_cast<const Outline*>(&k)) return Kind::Outline;
        if (dynamic_cast<const Light*>(&k)) return Kind::Light;
        if (dynamic_cast<const BlobShadow*>(&k)) return Kind::Shadow;
        if (dynamic_cast<const Atmosphere*>(&k)) return Kind::Atmosphere;
        return Kind::None;
    });
}

bool WindowRenderer::draw(Engine& engine, int width, int height) {
    if (intoWindow_)
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    else if (!target_.bind(width, height))
        return false;
    gl::Viewport(0, 0, width, height);

    FrameView view;
    view.width = width;
    view.height = height;
    view.deltaTime = engine.time().deltaTime();
    view.time = engine.time().time();
    view.camera = Camera::main();
    Color background = Color::black();
    if (Camera* cam = view.camera) {
        view.view = cam->worldToCameraMatrix();
        view.projection = cam->projectionMatrix();
        view.viewProjection = view.projection * view.view;
        view.eye = cam->transform().position();
        view.forward = cam->transform().forward();
        view.orthographic = cam->orthographic;
        background = cam->backgroundColor;
    }
    gl::ClearColor(background.r, background.g, background.b, 1);
    gl::StencilMask(0xFF);
    gl::DepthMask(GL_TRUE);
    gl::ClearStencil(0);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // One walk over the live components sorts out everything the passes draw, made again only when
    // components have come, gone or changed activity since: the passes ask each one whether it is enabled.
    // The lists live on between frames, so once grown a frame allocates none.
    SceneLists& scene = lists_;
    std::vector<TrailRenderer*>& trails = trails_;
    std::vector<ParticleSystem*>& particles = particles_;
    const World& world = engine.world();
    if (world.membership() != sortedMembership_) {
        sortedMembership_ = world.membership();
        scene.renderers.clear();
        scene.outlines.clear();
        scene.lights.clear();
        scene.shadows.clear();
        atmospheres_.clear();
        trails.clear();
        particles.clear();
        for (Component* c : world.cachedComponentsInCreationOrder(true)) {
            switch (kindOf(*c)) {
                case Kind::Renderer:
                    scene.renderers.push_back(static_cast<Renderer*>(c));
                    break;
                case Kind::Trail:
                    trails.push_back(static_cast<TrailRenderer*>(c));
                    break;
                case Kind::Particles:
                    particles.push_back(static_cast<ParticleSystem*>(c));
                    break;
                case Kind::Outline:
                    scene.outlines.push_back(static_cast<Outline*>(c));
                    break;
                case Kind::Light:
                    scene.lights.push_back(static_cast<Light*>(c));
                    break;
                case Kind::Shadow:
                    scene.shadows.push_back(static_cast<BlobShadow*>(c));
                    break;
                case Kind::Atmosphere:
                    atmospheres_.push_back(static_cast<Atmosphere*>(c));
                    break;
                case Kind::None:
                    break;
            }
        }
    }
    scene.atmosphere = nullptr;
    for (const Atmosphere* a : atmospheres_)
        if (a->isActiveAndEnabled()) {
            scene.atmosphere = a;
            break;
        }
    scene.physics = engine.findSystem<Physics>();
    std::vector<Canvas*>& canvases = canvases_;
    canvases.clear();
    for (Canvas* c : Canvas::all())
        if (c->isActiveAndEnabled() && c->isRootCanvas() && &c->world() == &engine.world())
            canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        bool ao = a->mode == Canvas::Mode::Overlay, bo = b->mode == Canvas::Mode::Overlay;
        if (ao != bo) return bo;
        return a->sortOrder < b->sortOrder;
    });

    scene_.draw(view, scene);
    effects_.draw(view, particles, trails);
    ui_.draw(canvases, width, height, scene.atmosphere);

    stats_.drawCalls = scene_.drawCallsLastFrame() + ui_.drawCallsLastFrame();
    stats_.renderers = int(scene.renderers.size());
    stats_.renderersDrawn = scene_.renderersDrawnLastFrame();
    stats_.sceneTriangles = scene_.trianglesLastFrame();
    stats_.uiQuads = ui_.quadsLastFrame();
    return true;
}

}  // namespace eng
