// TextLayout: places a parsed rich text in a box: greedy word wrap at the box width, lines aligned left,
// centre or right, the block centred vertically. Works in the box's own pixels, origin at its top-left
// corner, y down; the caller maps the quads onto the element on screen. Glyph shapes come from a GlyphSource
// (the SDL_ttf atlas in the window, a fixed-width fake in tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/sdl/RichText.h"

namespace eng {

class GlyphSource {
public:
    struct Metrics {
        float ascent = 0;    // pixels above the baseline
        float descent = 0;   // pixels below it
        float lineSkip = 0;  // baseline to baseline
    };
    struct Glyph {
        float advance = 0;
        float left = 0, top = 0;  // the bitmap's top-left corner from the pen on the baseline (top: up)
        float width = 0, height = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas; v0 at the bitmap's top
    };
    virtual ~GlyphSource() = default;
    virtual Metrics metrics(int pixelSize) = 0;
    virtual Glyph glyph(uint32_t codepoint, int pixelSize) = 0;
    virtual float kerning(uint32_t left, uint32_t right, int pixelSize) { return 0; }
};

struct TextQuad {
    enum class Kind { Glyph, Icon };
    Kind kind = Kind::Glyph;
    Rect box;  // top-left origin, y down: x, y are the top-left corner
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    Color color;             // the run's colour (white for icons)
    int sprite = -1;         // icons
    std::string spriteName;  // icons given by name
};

struct TextBlock {
    std::vector<TextQuad> quads;
    int lines = 0;
    float width = 0, height = 0;  // of the laid-out block
};

enum class TextAlign { Left, Center, Right };

// pixelsPerUnit turns the runs' sizes (canvas units) into pixels.
TextBlock layoutText(const std::vector<RichRun>& runs, Vec2 boxPixels, TextAlign align, float pixelsPerUnit,
                     GlyphSource& glyphs);

// Code points of UTF-8 text; a broken sequence gives U+FFFD and moves on.
std::vector<uint32_t> decodeUtf8(const std::string& text);

}  // namespace eng
