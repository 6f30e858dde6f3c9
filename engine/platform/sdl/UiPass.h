// UiPass: the interface canvases over the scene, world canvases first, then overlay canvases, each by sort
// order and creation order, and within a canvas parents before children. Images draw their sprite's shape
// from the SpriteBook in their colour (filled horizontally, vertically or radially when filled); texts lay
// out through the font atlas, with inline sprite icons. Canvas groups fade what is under them. All of it goes
// out in one batch per frame. Needs a current GL context.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/sdl/FontAtlas.h"
#include "engine/platform/sdl/SpriteBook.h"

namespace eng {

class Canvas;
class Image;
class Text;
struct SpriteShape;

class UiPass {
public:
    // Throws std::runtime_error when the shader does not build or the font cannot be opened.
    UiPass(SpriteBook sprites, const std::string& fontFile);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void draw(const std::vector<Canvas*>& canvases, int width, int height);
    size_t quadsLastFrame() const { return vertices_.size() / (kFloatsPerVertex * 6); }
    FontAtlas& font() { return font_; }

private:
    static constexpr size_t kFloatsPerVertex = 12;
    struct Corners {
        Vec2 bl, tl, tr, br;
        Vec2 at(float s, float t) const;  // bilinear, s across, t up
    };
    void drawImage(const Image& image, const Corners& c);
    void drawText(const Text& text, const Corners& c);
    void quad(const Corners& c, Vec2 s, Vec2 t, Color color, const SpriteShape& shape, Vec2 pixels);
    void vertex(Vec2 p, Vec2 uv, Color color, float shape, float param, Vec2 pixels);

    SpriteBook sprites_;
    FontAtlas font_;
    unsigned program_ = 0, vao_ = 0, vbo_ = 0;
    int viewportLoc_ = -1, atlasLoc_ = -1;
    std::vector<float> vertices_;
};

}  // namespace eng
