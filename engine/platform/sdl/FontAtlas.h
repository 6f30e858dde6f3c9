// FontAtlas: glyphs rasterised by SDL2_ttf on first use into one coverage texture, so every text of a frame
// draws from the same texture. One TTF font per pixel size. When the texture is full it starts over empty
// (texts re-lay out every frame, so nothing keeps stale coordinates past the frame that filled it).
// Needs TTF_Init and, for texture(), a current GL context.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/sdl/TextLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class FontAtlas final : public GlyphSource {
public:
    static constexpr int kSize = 1024;

    // Throws std::runtime_error naming the file when the font cannot be opened.
    explicit FontAtlas(std::string fontFile);
    ~FontAtlas() override;
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    Metrics metrics(int pixelSize) override;
    Glyph glyph(uint32_t codepoint, int pixelSize) override;
    float kerning(uint32_t left, uint32_t right, int pixelSize) override;

    // The GL texture (GL_R8 coverage), with the glyphs added since the last call uploaded.
    unsigned texture();
    void releaseTexture();  // before the GL context goes
    int resets() const { return resets_; }

private:
    TTF_Font* font(int pixelSize);
    bool place(int w, int h, int& x, int& y);
    void reset();

    std::string file_;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<int, Metrics> metrics_;
    std::vector<uint8_t> pixels_;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    int dirtyTop_ = kSize, dirtyBottom_ = 0;
    unsigned texture_ = 0;
    int resets_ = 0;
};

}  // namespace eng
