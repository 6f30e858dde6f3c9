// WindowRenderer: one frame of the scene as the window shows it, drawn into the offscreen target (or into the
// window itself when its frames need not be kept): the background of the main camera, the scene's renderers
// and outlines, particles and trails, then the interface canvases. Reads the engine's data model only;
// nothing in it knows a particular object. Needs the window's GL context current for its whole life.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/EffectsPass.h"
#include "engine/platform/sdl/KindCache.h"
#include "engine/platform/sdl/RenderTarget.h"
#include "engine/platform/sdl/ScenePass.h"
#include "engine/platform/sdl/SpriteBook.h"
#include "engine/platform/sdl/UiPass.h"

namespace eng {

class Canvas;
class Component;
class Engine;
class ParticleSystem;
class TrailRenderer;

struct RenderStats {
    int drawCalls = 0;
    int renderers = 0;
    int renderersDrawn = 0;  // inside the view, whether in a call of their own or batched
    size_t sceneTriangles = 0;
    size_t uiQuads = 0;
};

class WindowRenderer {
public:
    // Throws std::runtime_error when a shader does not build or the font cannot be opened.
    WindowRenderer(SpriteBook sprites, const std::string& fontFile);

    // False when the offscreen target cannot be made at this size.
    bool draw(Engine& engine, int width, int height);
    RenderTarget& target() { return target_; }
    // Straight into the window's own framebuffer (it must have depth and stencil), leaving the target empty.
    void drawIntoWindow(bool on) { intoWindow_ = on; }
    bool drawsIntoWindow() const { return intoWindow_; }
    EffectsPass& effects() { return effects_; }
    const RenderStats& stats() const { return stats_; }

private:
    enum class Kind { None, Renderer, Trail, Particles, Outline, Light, Shadow, Atmosphere };
    Kind kindOf(const Component& c);

    RenderTarget target_;
    ScenePass scene_;
    EffectsPass effects_;
    UiPass ui_;
    RenderStats stats_;
    SceneLists lists_;
    std::vector<TrailRenderer*> trails_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Canvas*> canvases_;
    KindCache<Kind> kinds_;
    // The lists above are sorted out again only when the world's membership has changed since.
    uint64_t sortedMembership_ = 0;
    std::vector<Atmosphere*> atmospheres_;  // the first active one is drawn
    bool intoWindow_ = false;
};

}  // namespace eng
