/*
 * Draws glyphs of one font file on demand into a single-channel square image in memory and mirrors
 * that image to a GL texture. A glyph request is answered from the cache or rendered, placed on a
 * shelf and copied in, which widens the range of changed rows. The texture call uploads that
 * range, so it has to come after the glyph requests of the text being drawn. When no room is left
 * everything is cleared, and texture coordinates handed out earlier no longer hold.
 */
#include "engine/platform/sdl/FontAtlas.h"

#include <algorithm>
#include <stdexcept>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/platform/Log.h"
#include "engine/platform/sdl/Gl.h"

namespace eng {

namespace {
// The size takes the low 16 bits and the codepoint the bits above: 'A' at 16 pixels is 0x410010.
uint64_t key(uint32_t codepoint, int px) {
    return (uint64_t(codepoint) << 16) | uint64_t(px & 0xFFFF);
}
}  // namespace

// Opening one size here reports a bad file at once and leaves fonts_ with an entry that font() can
// fall back on.
FontAtlas::FontAtlas(std::string fontFile) : file_(std::move(fontFile)), pixels_(size_t(kSize) * kSize, 0) {
    TTF_Font* probe = TTF_OpenFont(file_.c_str(), 16);
    if (!probe)
        throw std::runtime_error("cannot open the font '" + file_ + "': " + TTF_GetError() +
                                 " (install fonts-dejavu-core)");
    fonts_[16] = probe;
}

FontAtlas::~FontAtlas() {
    // Sizes that failed to open share another size's font; close each font once.
    std::vector<TTF_Font*> open;
    for (auto& [px, f] : fonts_)
        if (std::find(open.begin(), open.end(), f) == open.end()) open.push_back(f);
    for (TTF_Font* f : open) TTF_CloseFont(f);
}

TTF_Font* FontAtlas::font(int px) {
    auto it = fonts_.find(px);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file_.c_str(), px);
    if (!f) f = fonts_.begin()->second;  // the file opened once; a size that fails falls back to the first
    // A fallback is stored too, so a size that failed is not opened again on every call.
    fonts_[px] = f;
    return f;
}

GlyphSource::Metrics FontAtlas::metrics(int px) {
    auto it = metrics_.find(px);
    if (it != metrics_.end()) return it->second;
    TTF_Font* f = font(px);
    // SDL_ttf gives the descent as a negative number below the baseline; here it becomes a
    // positive depth.
    Metrics m{float(TTF_FontAscent(f)), float(-TTF_FontDescent(f)), float(TTF_FontLineSkip(f))};
    metrics_[px] = m;
    return m;
}

float FontAtlas::kerning(uint32_t left, uint32_t right, int px) {
    return float(TTF_GetFontKerningSizeGlyphs32(font(px), left, right));
}

// Fills shelves from left to right, each as high as its tallest box, with a one-pixel gap so that
// linear filtering does not pick up a neighbour. A box 10 wide placed at x 1 puts the next at 12.
// On false, x and y are left as they were.
bool FontAtlas::place(int w, int h, int& x, int& y) {
    if (w + 2 > kSize || h + 2 > kSize) return false;
    if (shelfX_ + w + 1 > kSize) {
        shelfY_ += shelfH_ + 1;
        shelfX_ = 1;
        shelfH_ = 0;
    }
    if (shelfY_ + h + 1 > kSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

void FontAtlas::reset() {
    std::fill(pixels_.begin(), pixels_.end(), uint8_t(0));
    glyphs_.clear();
    shelfX_ = shelfY_ = 1;
    shelfH_ = 0;
    dirtyTop_ = 0;
    // Every row counts as changed, so the next upload also wipes the old glyphs from the texture.
    dirtyBottom_ = kSize;
    ++resets_;
    Log::info("Font atlas full: started over.");
}

GlyphSource::Glyph FontAtlas::glyph(uint32_t cp, int px) {
    auto it = glyphs_.find(key(cp, px));
    if (it != glyphs_.end()) return it->second;
    TTF_Font* f = font(px);
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (!TTF_GlyphIsProvided32(f, cp) ||
        TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        // The substitute is stored under the missing character's key. '?' and U+FFFD are let
        // through, or a font without '?' would recurse for ever; lacking there, they become empty
        // glyphs with no advance. The right side is evaluated first, so a reset inside the inner
        // call comes before this entry is made.
        if (cp != 0xFFFD && cp != '?') return glyphs_[key(cp, px)] = glyph('?', px);
    }
    g.advance = float(advance);
    if (cp != ' ' && maxx > minx) {
        SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
        // A fixed byte order puts alpha, which holds the glyph's coverage, at byte 3 of each pixel
        // for the copy below.
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        int x = 0, y = 0;
        if (rgba && !place(rgba->w, rgba->h, x, y)) {
            reset();
            // The second try fails only for a box too big for an empty atlas; that glyph keeps its
            // advance but has no image.
            if (!place(rgba->w, rgba->h, x, y)) x = y = -1;
        }
        if (rgba && x >= 0) {
            SDL_LockSurface(rgba);
            for (int row = 0; row < rgba->h; ++row) {
                const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
                uint8_t* dst = pixels_.data() + size_t(y + row) * kSize + size_t(x);
                for (int col = 0; col < rgba->w; ++col) dst[col] = src[col * 4 + 3];
            }
            SDL_UnlockSurface(rgba);
            dirtyTop_ = std::min(dirtyTop_, y);
            dirtyBottom_ = std::max(dirtyBottom_, y + rgba->h);
            // The rendered box starts at the pen (or left of it for overhanging glyphs), top at the ascent.
            g.left = float(std::min(minx, 0));
            g.top = float(TTF_FontAscent(f));
            g.width = float(rgba->w);
            g.height = float(rgba->h);
            g.u0 = float(x) / kSize;
            g.v0 = float(y) / kSize;
            g.u1 = float(x + rgba->w) / kSize;
            g.v1 = float(y + rgba->h) / kSize;
        }
        if (rgba) SDL_FreeSurface(rgba);
        if (s) SDL_FreeSurface(s);
    }
    glyphs_[key(cp, px)] = g;
    return g;
}

unsigned FontAtlas::texture() {
    if (!texture_) {
        gl::GenTextures(1, &texture_);
        gl::BindTexture(GL_TEXTURE_2D, texture_);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Rows of one-byte pixels are packed tightly, whereas GL by default expects each row to
        // start on a multiple of four.
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
        // Top at kSize and bottom at 0 is the empty range: the first glyph's min and max then set
        // both ends.
        dirtyTop_ = kSize;
        dirtyBottom_ = 0;
        return texture_;
    }
    if (dirtyBottom_ > dirtyTop_) {
        gl::BindTexture(GL_TEXTURE_2D, texture_);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Whole rows are sent because the image is kSize wide, so no row length needs setting. A
        // glyph at y 20, 12 high, uploads rows 20 to 31.
        gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, kSize, dirtyBottom_ - dirtyTop_, GL_RED,
                          GL_UNSIGNED_BYTE, pixels_.data() + size_t(dirtyTop_) * kSize);
        dirtyTop_ = kSize;
        dirtyBottom_ = 0;
    }
    return texture_;
}

// The image and the glyph cache stay, so the next texture() call makes a new texture and uploads
// everything, with coordinates unchanged.
void FontAtlas::releaseTexture() {
    if (texture_) gl::DeleteTextures(1, &texture_);
    texture_ = 0;
}

}  // namespace eng
