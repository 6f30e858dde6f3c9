#include "engine/platform/sdl/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        bool ok = extra >= 0 && i + size_t(extra) < s.size();
        uint32_t cp = ok ? (extra == 0 ? c : c & (0x3Fu >> extra)) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + size_t(k)]);
            ok = (d >> 6) == 2;
            cp = (cp << 6) | (d & 0x3Fu);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

namespace {

struct Item {
    enum class Kind { Glyph, Space, Icon, Break } kind;
    uint32_t codepoint = 0;
    int px = 0;       // the size the font is rasterised at
    float scale = 1;  // exact size / px
    float advance = 0;
    Color color;
    const RichRun* run = nullptr;
};

struct Line {
    size_t begin = 0, end = 0;  // items
    float width = 0;
    float ascent = 0, descent = 0, skip = 0;
};

// Icons sit on the baseline a little lower than capitals, about one text size tall, with clear space on
// both sides: a digit's ink reaches its advance, and at a dozen pixels a smaller gap blurs icon and digit
// into one shape. The floor is in pixels because that blur is.
constexpr float kIconSize = 0.95f;
constexpr float kIconDrop = 0.12f;
constexpr float kIconGap = 0.12f;  // each side, of the text size
constexpr float kIconMinGapPixels = 1.5f;

float iconGap(float exactPixels) {
    return std::max(exactPixels * kIconGap, kIconMinGapPixels);
}

}  // namespace

TextBlock layoutText(const std::vector<RichRun>& runs, Vec2 box, TextAlign align, float ppu,
                     GlyphSource& glyphs) {
    std::vector<Item> items;
    for (const RichRun& r : runs) {
        float exact = std::max(r.size * ppu, 1.0f);
        int px = std::clamp(int(std::lround(exact)), 4, 256);
        float scale = exact / float(px);
        switch (r.kind) {
            case RichRun::Kind::LineBreak:
                items.push_back({Item::Kind::Break, 0, px, scale, 0, {}, &r});
                break;
            case RichRun::Kind::Sprite:
                items.push_back(
                    {Item::Kind::Icon, 0, px, scale, exact * kIconSize + 2 * iconGap(exact), {}, &r});
                break;
            case RichRun::Kind::Text:
                for (uint32_t cp : decodeUtf8(r.text)) {
                    Item::Kind k = cp == ' ' || cp == '\t' ? Item::Kind::Space : Item::Kind::Glyph;
                    if (k == Item::Kind::Space) cp = ' ';
                    float adv = glyphs.glyph(cp, px).advance * scale;
                    items.push_back({k, cp, px, scale, adv, r.color, &r});
                }
                break;
        }
    }
    // Kerning between neighbours of one size.
    for (size_t i = 1; i < items.size(); ++i) {
        Item &a = items[i - 1], &b = items[i];
        if (a.kind == Item::Kind::Glyph && b.kind == Item::Kind::Glyph && a.px == b.px)
            a.advance += glyphs.kerning(a.codepoint, b.codepoint, a.px) * a.scale;
    }

    // Greedy wrap: break at the last space that fits, else before the item that overflows.
    std::vector<Line> lines;
    Line line;
    size_t lastSpace = SIZE_MAX;
    auto finish = [&](size_t end, size_t next) {
        line.end = end;
        lines.push_back(line);
        line = Line{};
        line.begin = next;
        lastSpace = SIZE_MAX;
    };
    // A text measured exactly to its box must not wrap on rounding; a box without width does not wrap.
    const float limit = box.x >= 1 ? box.x + 0.5f : 1e30f;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.kind == Item::Kind::Break) {
            finish(i, i + 1);
            continue;
        }
        float width = 0;
        for (size_t k = line.begin; k < i; ++k) width += items[k].advance;
        if (it.kind != Item::Kind::Space && width + it.advance > limit && i > line.begin) {
            if (lastSpace != SIZE_MAX && lastSpace > line.begin) {
                finish(lastSpace, lastSpace + 1);
            } else {
                finish(i, i);
            }
        }
        if (it.kind == Item::Kind::Space) lastSpace = i;
    }
    // A break that ends the text closes its last line; it opens no empty one below it, which would push a
    // centred text up by half a line.
    const bool endsWithBreak = !items.empty() && items.back().kind == Item::Kind::Break;
    if (!endsWithBreak) finish(items.size(), items.size());

    TextBlock block;
    const float fallbackSize = runs.empty() ? 0 : runs.front().size * ppu;
    for (Line& l : lines) {
        // Trailing spaces take no room at the end of a line.
        while (l.end > l.begin && items[l.end - 1].kind == Item::Kind::Space) --l.end;
        // An empty line keeps the height of the size it was broken at.
        const Item* sizer = l.begin < l.end        ? &items[l.begin]
                            : l.end < items.size() ? &items[l.end]
                                                   : nullptr;
        float exact = sizer ? float(sizer->px) * sizer->scale : std::max(fallbackSize, 1.0f);
        int px = std::clamp(int(std::lround(exact)), 4, 256);
        GlyphSource::Metrics m = glyphs.metrics(px);
        float scale = exact / float(px);
        l.ascent = m.ascent * scale, l.descent = m.descent * scale, l.skip = m.lineSkip * scale;
        for (size_t k = l.begin; k < l.end; ++k) {
            const Item& it = items[k];
            l.width += it.advance;
            GlyphSource::Metrics mk = glyphs.metrics(it.px);
            l.ascent = std::max(l.ascent, mk.ascent * it.scale);
            l.descent = std::max(l.descent, mk.descent * it.scale);
            l.skip = std::max(l.skip, mk.lineSkip * it.scale);
        }
        block.width = std::max(block.width, l.width);
    }
    // Baseline to baseline is the line skip, or more when a taller line follows.
    std::vector<float> baselines(lines.size());
    float y = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        y += i == 0 ? lines[i].ascent : std::max(lines[i - 1].skip, lines[i - 1].descent + lines[i].ascent);
        baselines[i] = y;
    }
    block.lines = int(lines.size());
    block.height = lines.empty() ? 0 : y + lines.back().descent;

    const float top = (box.y - block.height) * 0.5f;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        const float baseline = top + baselines[li];
        float x = align == TextAlign::Left    ? 0
                  : align == TextAlign::Right ? box.x - l.width
                                              : (box.x - l.width) * 0.5f;
        for (size_t k = l.begin; k < l.end; ++k) {
            const Item& it = items[k];
            if (it.kind == Item::Kind::Glyph) {
                GlyphSource::Glyph g = glyphs.glyph(it.codepoint, it.px);
                if (g.width > 0 && g.height > 0) {
                    TextQuad q;
                    q.box = {x + g.left * it.scale, baseline - g.top * it.scale, g.width * it.scale,
                             g.height * it.scale};
                    q.u0 = g.u0, q.v0 = g.v0, q.u1 = g.u1, q.v1 = g.v1;
                    q.color = it.color;
                    block.quads.push_back(q);
                }
            } else if (it.kind == Item::Kind::Icon) {
                float exact = float(it.px) * it.scale, side = exact * kIconSize;
                TextQuad q;
                q.kind = TextQuad::Kind::Icon;
                q.box = {x + iconGap(exact), baseline + exact * kIconDrop - side, side, side};
                q.sprite = it.run->sprite;
                q.spriteName = it.run->spriteName;
                block.quads.push_back(q);
            }
            x += it.advance;
        }
    }
    return block;
}

}  // namespace eng
