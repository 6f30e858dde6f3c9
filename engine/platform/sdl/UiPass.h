// UiPass: the interface canvases over the scene, world canvases first, then overlay canvases, each by sort
// order and creation order, and within a canvas parents before children. Images draw their sprite's shape
// from the SpriteBook in their colour (filled horizontally, vertically or radially when filled); texts lay
// out through the font atlas, with inline sprite icons. Canvas groups fade what is under them. All of it goes
// out in one upload per frame, drawn in as few calls as the shapes' shaders allow. Needs a current GL context.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/sdl/FontAtlas.h"
#include "engine/platform/sdl/KindCache.h"
#include "engine/platform/sdl/SpriteBook.h"

namespace eng {

class Atmosphere;

class Canvas;
class Component;
class Image;
class RectTransform;
class Text;
class Transform;
struct SpriteShape;

class UiPass {
public:
    // Throws std::runtime_error when the shader does not build or the font cannot be opened.
    UiPass(SpriteBook sprites, const std::string& fontFile);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // With an atmosphere, a world-space canvas fades into its fog as the scene's meshes do, by its distance
    // from its camera: labels and clocks far off must not hang in the sky over a fogged building.
    void draw(const std::vector<Canvas*>& canvases, int width, int height,
              const Atmosphere* atmosphere = nullptr);
    size_t quadsLastFrame() const { return vertices_.size() / (kFloatsPerVertex * 6); }
    int drawCallsLastFrame() const { return drawCalls_; }
    FontAtlas& font() { return font_; }

private:
    static constexpr size_t kFloatsPerVertex = 12;
    struct Corners {
        Vec2 bl, tl, tr, br;
        Vec2 at(float s, float t) const;  // bilinear, s across, t up
    };
    enum class UiKind { None, Image, Text, OtherGraphic, Mask, Group, Rect };
    struct ClipWindow {
        std::array<Vec2, 4> corners;
        bool shown = false;  // false: the window is off screen and hides everything under it
    };
    // A text's layout, kept while its text, size and box stay as they were.
    struct LaidOutText {
        std::string text;
        float fontSize = 0;
        bool richText = false;
        TextAlign align = TextAlign::Center;
        Vec2 box;
        float ppu = 0;
        TextBlock block;
        uint64_t frame = 0;  // the last frame it was drawn in
    };
    // The canvas groups above the element being drawn, outermost object first: each object's enabled
    // groups in component order.
    struct GroupSpan {
        size_t begin = 0, end = 0;
        bool ignoresParents = false;
    };
    UiKind kindOf(const Component& c);
    void drawTree(const Transform& t, const RectTransform* nearestRect);
    bool clipped(const std::array<Vec2, 4>& corners) const;
    float groupAlpha() const;  // as CanvasGroup::alphaAt, from the spans instead of the ancestors
    float canvasAlpha_ = 1;    // the fog's fade of the world-space canvas being drawn
    const TextBlock& laidOut(const Text& text, Vec2 box, float ppu);
    void drawImage(const Image& image, const Corners& c, float alpha);
    void drawText(const Text& text, const RectTransform& rt, const Corners& c, float alpha);
    void quad(const Corners& c, Vec2 s, Vec2 t, Color color, const SpriteShape& shape, Vec2 pixels);
    void vertex(Vec2 p, Vec2 uv, Color color, float shape, float param, Vec2 pixels);
    // The frame's triangles grouped by the shader they need, keeping the order wherever they overlap;
    // fills levelEnds_ (in triangles) and returns the vertices to upload.
    const std::vector<float>& sortByShader();

    SpriteBook sprites_;
    FontAtlas font_;
    struct Program {
        unsigned id = 0;
        int viewport = -1, atlas = -1;
    };
    std::array<Program, 2> programs_;  // basic shapes and letters; every shape
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<float> vertices_;
    struct Box {
        float x0, y0, x1, y1;
    };
    std::vector<Box> boxes_;
    std::vector<int> levels_;
    std::vector<size_t> lifted_, levelEnds_, levelStarts_;
    std::vector<float> sorted_;
    int drawCalls_ = 0;
    KindCache<UiKind> kinds_;
    std::vector<ClipWindow> masks_;
    std::vector<float> groupAlphas_;
    std::vector<GroupSpan> groupSpans_;
    std::vector<float> fanAngles_;
    std::unordered_map<const Text*, LaidOutText> texts_;
    uint64_t frame_ = 0;
    int atlasResets_ = 0;
};

}  // namespace eng
