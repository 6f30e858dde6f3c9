/*
 * Turns the canvases' images and texts into textured, coloured triangles and draws them with two
 * shaders. For each canvas draw() walks the transforms with drawTree, which keeps the masks and
 * group alphas above the current element on stacks and appends triangles to vertices_ through
 * drawImage and drawText. Text layouts are kept between frames and made again when an input
 * changes or the glyph atlas starts over. After the walk sortByShader groups the triangles into
 * levels of one shader each, so that one upload and a few draw calls are enough. Construction,
 * drawing and destruction all need the GL context current.
 */
#include "engine/platform/sdl/UiPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/platform/sdl/Gl.h"
#include "engine/platform/sdl/RichText.h"
#include "engine/platform/sdl/TextLayout.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

// Positions arrive in pixels with the origin at the bottom left and y up: on a 1920 wide viewport
// x = 1440 becomes 1440 / 1920 * 2 - 1 = 0.5. The four locations must match the attribute sizes in
// the constructor and the order in which vertex() writes its floats.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform vec2 uViewport;
// Colour and shape are the same at every corner of a quad: flat, so the software driver has nothing to
// interpolate for them.
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vShape;
void main() {
    gl_Position = vec4(aPos / uViewport * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
}
)";

// Shapes are signed distances in pixels from the sprite's centre, so every edge is smoothed over one pixel
// whatever the size.
const char* kUiFragmentHead = R"(#version 330 core
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vShape;  // kind, parameter, width and height in pixels
uniform sampler2D uAtlas;
out vec4 fragColor;

float sdRoundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
)";

// In these distances negative is inside, so min joins two shapes and max(a, -b) cuts b out of a.
// sdIcon works in a square from -1 to 1 and multiplies by m at the end, which brings the result
// back to pixels for the edge smoothing. Its last branch takes whatever kind the others do not
// name. The piece needs sdRoundBox, so it must follow kUiFragmentHead.
const char* kUiFragmentShapes = R"(
float sdTriangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float ndot(vec2 a, vec2 b) { return a.x * b.x - a.y * b.y; }
float sdRhombus(vec2 p, vec2 b) {
    p = abs(p);
    float h = clamp(ndot(b - 2.0 * p, b) / dot(b, b), -1.0, 1.0);
    float d = length(p - 0.5 * b * vec2(1.0 - h, 1.0 + h));
    return d * sign(p.x * b.y + p.y * b.x - b.x * b.y);
}
float sdStar5(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

float sdHexagon(vec2 p, float r) {
    const vec3 k = vec3(-0.866025404, 0.5, 0.577350269);
    p = abs(p);
    p -= 2.0 * min(dot(k.xy, p), 0.0) * k.xy;
    p -= vec2(clamp(p.x, -k.z * r, k.z * r), r);
    return length(p) * sign(p.y);
}
float sdCircle(vec2 p, vec2 c, float r) { return length(p - c) - r; }
float sdTrapezoid(vec2 p, float r1, float r2, float he) {
    vec2 k1 = vec2(r2, he);
    vec2 k2 = vec2(r2 - r1, 2.0 * he);
    p.x = abs(p.x);
    vec2 ca = vec2(p.x - min(p.x, (p.y < 0.0) ? r1 : r2), abs(p.y) - he);
    vec2 cb = p - k1 + k2 * clamp(dot(k1 - p, k2) / dot(k2, k2), 0.0, 1.0);
    float s = (cb.x < 0.0 && ca.y < 0.0) ? -1.0 : 1.0;
    return s * sqrt(min(dot(ca, ca), dot(cb, cb)));
}
// The item icons, in a square of half-size m around the centre.
float sdIcon(int kind, vec2 p, float m) {
    vec2 q = p / m;
    float d;
    if (kind == 7) d = sdHexagon(q.yx, 0.85);
    else if (kind == 8) d = max(sdHexagon(q.yx, 0.85), -(length(q) - 0.38));
    else if (kind == 9) d = min(sdCircle(q, vec2(0.0, -0.3), 0.58),
                                sdTriangle(q, vec2(-0.5, -0.05), vec2(0.5, -0.05), vec2(0.0, 0.95)));
    else if (kind == 11) d = min(sdTriangle(q, vec2(0.2, 1.0), vec2(-0.6, -0.12), vec2(0.2, -0.12)),
                                 sdTriangle(q, vec2(-0.2, 0.12), vec2(0.6, 0.12), vec2(-0.2, -1.0)));
    else if (kind == 12) {
        float a = atan(q.y, q.x);
        float teeth = clamp(cos(a * 8.0) * 2.5, -1.0, 1.0);
        d = max((length(q) - (0.72 + 0.14 * teeth)) * 0.8, -(length(q) - 0.3));
    }
    else if (kind == 13) d = max(sdRoundBox(q, vec2(0.95, 0.58), 0.12),
                                 -min(sdCircle(q, vec2(-0.95, 0.0), 0.22), sdCircle(q, vec2(0.95, 0.0), 0.22)));
    else if (kind == 14) d = sdTrapezoid(q + vec2(0.0, 0.05), 0.95, 0.62, 0.42);
    else if (kind == 15) d = min(min(sdCircle(q, vec2(-0.3, -0.2), 0.52), sdCircle(q, vec2(0.33, -0.25), 0.47)),
                                 sdCircle(q, vec2(0.02, 0.3), 0.5));
    else if (kind == 17) {
        // A padlock: the body with a keyhole, the shackle's arch and its two legs into the body.
        float body = max(sdRoundBox(q - vec2(0.0, -0.34), vec2(0.72, 0.5), 0.12), -sdCircle(q, vec2(0.0, -0.3), 0.13));
        vec2 s = q - vec2(0.0, 0.28);
        float shackle = s.y > 0.0 ? abs(length(s) - 0.42) - 0.11 : abs(abs(s.x) - 0.42) - 0.11;
        d = min(body, max(shackle, -0.2 - q.y));
    }
    else d = min(sdHexagon((q - vec2(0.0, 0.55)).yx, 0.38), sdRoundBox(q - vec2(0.0, -0.22), vec2(0.2, 0.66), 0.08));
    return d * m;
}
)";

// Coverage is 0.5 - d, clamped: a pixel centre on the edge gets 0.5, one half a pixel inside gets
// 1. The size is held to at least one pixel because p is divided by half of it. A ring lies
// between the outer edge and t pixels inward: with t = 4, a point 2 inside gives -2, and points on
// the edge or 4 inside give 0. Kinds shared with the basic shader must look the same in both.
const char* kUiFragmentFullMain = R"(
void main() {
    int kind = int(vShape.x + 0.5);
    float a = 1.0;
    if (kind == 10) {
        a = texture(uAtlas, vUv).r;
    } else if (kind != 0) {
        vec2 size = max(vShape.zw, vec2(1.0));
        vec2 halfSize = size * 0.5;
        vec2 p = (vUv - 0.5) * size;
        float m = min(halfSize.x, halfSize.y);
        float d;
        if (kind == 1) d = sdRoundBox(p, halfSize, vShape.y * m);
        else if (kind == 2) d = (length(p / halfSize) - 1.0) * m;
        else if (kind == 3) {
            float t = max(vShape.y * m, 1.0);
            d = abs((length(p / halfSize) - 1.0) * m + t * 0.5) - t * 0.5;
        }
        else if (kind == 4) d = sdTriangle(p, -halfSize, vec2(halfSize.x, -halfSize.y), vec2(0.0, halfSize.y));
        else if (kind == 5) d = sdRhombus(p, halfSize);
        else if (kind == 6) d = sdStar5(p, m, 0.45);
        else d = sdIcon(kind, p, m);
        a = clamp(0.5 - d, 0.0, 1.0);
    }
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// The software driver works out every branch of a shader for every pixel, so the many icons' distances
// would be paid for on every panel and letter. Most of the screen is flat panels, rounded boxes, rounds,
// rings and letters: those go through this one, the rest through the full one.
const char* kUiFragmentBasicMain = R"(
void main() {
    int kind = int(vShape.x + 0.5);
    float a = 1.0;
    if (kind == 10) {
        a = texture(uAtlas, vUv).r;
    } else if (kind != 0) {
        vec2 size = max(vShape.zw, vec2(1.0));
        vec2 halfSize = size * 0.5;
        vec2 p = (vUv - 0.5) * size;
        float m = min(halfSize.x, halfSize.y);
        float d;
        if (kind == 1) d = sdRoundBox(p, halfSize, vShape.y * m);
        else {
            float round = (length(p / halfSize) - 1.0) * m;
            float t = max(vShape.y * m, 1.0);
            d = kind == 2 ? round : abs(round + t * 0.5) - t * 0.5;
        }
        a = clamp(0.5 - d, 0.0, 1.0);
    }
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Has to equal the 10 tested in both fragment mains. SpriteShape::Kind leaves that number free, so
// letters and shapes can share one vertex field.
constexpr float kGlyphKind = 10;

// Must agree with the branches of kUiFragmentBasicMain: another kind let through here would be
// drawn there as a ring.
bool basicKind(float kind) {
    const int k = int(kind + 0.5f);
    // Relies on Rect, RoundRect, Circle and Ring being numbered 0 to 3; a new kind placed among
    // them needs a branch in the basic shader.
    return k <= int(SpriteShape::Kind::Ring) || k == int(kGlyphKind);
}

// Alpha is multiplied too, but drawImage and drawText overwrite it, as the alpha they are handed
// already holds the graphic's own.
Color mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

TextAlign alignOf(Text::Alignment a) {
    return a == Text::Alignment::Left    ? TextAlign::Left
           : a == Text::Alignment::Right ? TextAlign::Right
                                         : TextAlign::Center;
}

}  // namespace

// Blends along the bottom and top edges by s, then between those two points by t, so (0, 0) is the
// bottom left and (1, 1) the top right. It works from the four corners alone, which keeps turned
// or slanted rectangles right.
Vec2 UiPass::Corners::at(float s, float t) const {
    Vec2 bottom = bl + (br - bl) * s, top = tl + (tr - tl) * s;
    return bottom + (top - bottom) * t;
}

UiPass::UiPass(SpriteBook sprites, const std::string& fontFile)
    : sprites_(std::move(sprites)), font_(fontFile) {
    // Shared by both builds. The second is tried only after the first has succeeded, so the
    // exception carries the message of the build that failed.
    std::string error;
    const std::string head = kUiFragmentHead;
    // The index matters: draw() picks programs_[level % 2], and sortByShader gives even levels to
    // the basic shader and odd ones to the full one.
    programs_[0].id = gl::buildProgram(kUiVertex, (head + kUiFragmentBasicMain).c_str(), &error);
    if (programs_[0].id)
        programs_[1].id =
            gl::buildProgram(kUiVertex, (head + kUiFragmentShapes + kUiFragmentFullMain).c_str(), &error);
    if (!programs_[0].id || !programs_[1].id) throw std::runtime_error("interface shader: " + error);
    // Uniform locations belong to one program, so each keeps its own pair.
    for (Program& p : programs_) {
        p.viewport = gl::GetUniformLocation(p.id, "uViewport");
        p.atlas = gl::GetUniformLocation(p.id, "uAtlas");
    }
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindVertexArray(vao_);
    // The buffer must be bound before the attribute pointers are set, since each pointer remembers
    // the buffer bound at that moment. The vertex array then holds the whole layout for draw().
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = GLsizei(kFloatsPerVertex * sizeof(float));
    // Position, uv, colour and shape: 12 floats together, as many as vertex() appends.
    // kFloatsPerVertex has to be the same number.
    const int sizes[4] = {2, 2, 4, 4};
    size_t offset = 0;
    for (int a = 0; a < 4; ++a) {
        gl::EnableVertexAttribArray(GLuint(a));
        gl::VertexAttribPointer(GLuint(a), sizes[a], GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(offset * sizeof(float)));
        // Counted in floats, giving 0, 2, 4 and 8; the pointer call turns it into bytes.
        offset += size_t(sizes[a]);
    }
    gl::BindVertexArray(0);
}

UiPass::~UiPass() {
    // Members are destroyed after this body, so the atlas texture is let go here, along with the
    // other GL objects.
    font_.releaseTexture();
    gl::DeleteBuffers(1, &vbo_);
    gl::DeleteVertexArrays(1, &vao_);
    for (Program& p : programs_) gl::DeleteProgram(p.id);
}

// The order of these floats is a contract: the attribute setup reads them by offset, and
// sortByShader takes x and y from places 0 and 1 and the kind from place 8.
void UiPass::vertex(Vec2 p, Vec2 uv, Color c, float shape, float param, Vec2 pixels) {
    vertices_.insert(vertices_.end(),
                     {p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a, shape, param, pixels.x, pixels.y});
}

// pixels is the size of the whole sprite, not of the drawn part, because the shader measures its
// distances across the full shape. For a bar half full s is {0, 0.5}: the left half is drawn with
// uv from 0 to 0.5, and the right end is cut straight.
void UiPass::quad(const Corners& c, Vec2 s, Vec2 t, Color color, const SpriteShape& shape, Vec2 pixels) {
    // s and t: the drawn part of the sprite, as fractions of it; uv keeps that fraction so a filled bar cuts
    // the shape instead of squashing it.
    const float kind = float(int(shape.kind));
    // A flipped shape reads its pattern upside down: one arrow serves both ways.
    auto v = [&](float fs, float ft) {
        // Only the uv is turned over; the corner stays where it is, so a partial fill still covers
        // the same area.
        vertex(c.at(fs, ft), {fs, shape.flipY ? 1 - ft : ft}, color, kind, shape.param, pixels);
    };
    // Two triangles sharing the diagonal from bottom left to top right. There is no index buffer,
    // so the shared corners are written twice.
    v(s.x, t.x), v(s.y, t.x), v(s.y, t.y);
    v(s.x, t.x), v(s.y, t.y), v(s.x, t.y);
}

void UiPass::drawImage(const Image& image, const Corners& full, float alpha) {
    // An image without a sprite name skips the book and gets a plain white rectangle, not the
    // book's fallback. The conditional yields a temporary copy, which the reference keeps alive
    // until the function ends.
    const SpriteShape& shape = image.sprite.empty() ? SpriteShape{} : sprites_.shape(image.sprite);
    Color color = mul(image.color, shape.color);
    color.a = alpha * shape.color.a;
    // About half of one step in an 8-bit channel; fainter images add no triangles.
    if (color.a <= 0.002f) return;
    const float w = distance(full.bl, full.br), h = distance(full.bl, full.tl);
    // The sprite's own area: all of the rectangle, or a centred square when the aspect is kept.
    Corners c = full;
    if (image.preserveAspect && w > 0 && h > 0) {
        // The longer side shrinks to the shorter: at 200 by 100 pixels fs is 0.5 and ft is 1, so
        // the square runs from 0.25 to 0.75 across and over the full height.
        float fs = std::min(1.0f, h / w), ft = std::min(1.0f, w / h);
        c = {full.at(0.5f - fs / 2, 0.5f - ft / 2), full.at(0.5f - fs / 2, 0.5f + ft / 2),
             full.at(0.5f + fs / 2, 0.5f + ft / 2), full.at(0.5f + fs / 2, 0.5f - ft / 2)};
    }
    // Measured after the aspect step, so corner radii and ring widths follow the area really
    // drawn.
    const Vec2 pixels{distance(c.bl, c.br), distance(c.bl, c.tl)};
    if (image.type != Image::Type::Filled) {
        quad(c, {0, 1}, {0, 1}, color, shape, pixels);
        return;
    }
    const float fill = image.fillAmount();
    if (fill <= 0) return;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            quad(c, {0, fill}, {0, 1}, color, shape, pixels);
            break;
        case Image::FillMethod::Vertical:
            quad(c, {0, 1}, {0, fill}, color, shape, pixels);
            break;
        case Image::FillMethod::Radial360: {
            // Clockwise from twelve o'clock; the square's corners are fan points of their own so no slice
            // cuts across a corner.
            std::vector<float>& angles = fanAngles_;
            // The list is a member so that its memory is reused. A fill of 0.25 ends at 90 degrees
            // and gives 0, 45, then 15 to 75 in steps of 15, then 90; sorting puts the corner's 45
            // beside the step's 45.
            angles.assign(1, 0.0f);
            for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
                if (corner < fill * 360) angles.push_back(corner);
            for (int i = 1; i <= 24; ++i)
                if (float(i) * 15 < fill * 360) angles.push_back(float(i) * 15);
            angles.push_back(fill * 360);
            std::sort(angles.begin(), angles.end());
            // Finds where a ray from the centre meets the border of the unit square: the larger
            // component is stretched to 0.5. 90 degrees gives (1, 0.5), and 45 degrees gives the
            // corner (1, 1).
            auto edge = [](float degrees) {
                float a = degrees * kDeg2Rad;
                Vec2 d{std::sin(a), std::cos(a)};
                float k = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
                return Vec2{0.5f + d.x * k, 0.5f + d.y * k};
            };
            const float kind = float(int(shape.kind));
            for (size_t i = 0; i + 1 < angles.size(); ++i) {
                // Drops the empty slices left by equal angles, such as a corner that is also a
                // multiple of 15.
                if (angles[i + 1] - angles[i] < 1e-4f) continue;
                for (Vec2 f : {Vec2{0.5f, 0.5f}, edge(angles[i]), edge(angles[i + 1])})
                    vertex(c.at(f.x, f.y), f, color, kind, shape.param, pixels);
            }
            break;
        }
    }
}

// alpha already holds the text's own alpha and that of the groups above.
void UiPass::drawText(const Text& text, const RectTransform& rt, const Corners& c, float alpha) {
    if (alpha <= 0.002f || text.text.empty()) return;
    const Rect r = rt.rect();
    const float w = distance(c.tl, c.tr), h = distance(c.tl, c.bl);
    // Screen pixels per canvas unit, measured from the rectangle as it appears: 200 units shown
    // 300 pixels wide give 1.5, so text of size 24 is laid out at 36 pixels. A rectangle without
    // width uses its height, and one with neither can still be drawn on an overlay canvas by the
    // canvas's scale.
    float ppu = 0;
    if (r.width > 1e-3f)
        ppu = w / r.width;
    else if (r.height > 1e-3f)
        ppu = h / r.height;
    else if (const Canvas* canvas = rt.canvas(); canvas && canvas->mode == Canvas::Mode::Overlay)
        ppu = canvas->effectiveScaleFactor();
    // Written this way round so that a NaN is turned away as well as zero.
    if (!(ppu > 0)) return;
    // The box's own frame on screen: x along its top edge, y down its left edge, in pixels.
    const Vec2 origin = c.tl;
    // A side too short to give a direction falls back to level text. The y axis points to -1
    // because the layout counts downwards and the screen upwards.
    const Vec2 ex = w > 0.5f ? (c.tr - c.tl) / w : Vec2{1, 0};
    const Vec2 ey = h > 0.5f ? (c.bl - c.tl) / h : Vec2{0, -1};
    auto map = [&](float x, float y) { return origin + ex * x + ey * y; };

    // The reference points into the cache and must be used up before the next call of laidOut,
    // which may clear it.
    const TextBlock& block = laidOut(text, {w, h}, ppu);
    for (const TextQuad& q : block.quads) {
        const Rect& b = q.box;
        Vec2 tl = map(b.x, b.y), tr = map(b.x + b.width, b.y), bl = map(b.x, b.y + b.height),
             br = map(b.x + b.width, b.y + b.height);
        if (q.kind == TextQuad::Kind::Glyph) {
            Color col = mul(text.color, q.color);
            // The text's own alpha was multiplied in by the caller; taking it from mul would apply
            // it twice.
            col.a = alpha * q.color.a;
            Vec2 none{};
            // The bottom corners take v1, as v0 is the top of the glyph's bitmap.
            vertex(bl, {q.u0, q.v1}, col, kGlyphKind, 0, none),
                vertex(br, {q.u1, q.v1}, col, kGlyphKind, 0, none);
            vertex(tr, {q.u1, q.v0}, col, kGlyphKind, 0, none),
                vertex(bl, {q.u0, q.v1}, col, kGlyphKind, 0, none);
            vertex(tr, {q.u1, q.v0}, col, kGlyphKind, 0, none),
                vertex(tl, {q.u0, q.v0}, col, kGlyphKind, 0, none);
        } else {
            // A name given in the tag wins over the index. An index outside the book's list yields
            // an empty name, which shape() still answers.
            const std::string& name = q.spriteName.empty() ? sprites_.textSpriteName(q.sprite) : q.spriteName;
            const SpriteShape& shape = sprites_.shape(name);
            // Icons keep their own colour: the text's tint does not reach them, only its alpha
            // does.
            Color col = shape.color;
            col.a *= alpha;
            quad({bl, tl, tr, br}, {0, 1}, {0, 1}, col, shape, {b.width, b.height});
        }
    }
}

const TextBlock& UiPass::laidOut(const Text& text, Vec2 box, float ppu) {
    // Glyphs moved when the atlas started over: nothing laid out before that may be drawn again.
    if (font_.resets() != atlasResets_) {
        texts_.clear();
        atlasResets_ = font_.resets();
    }
    // A Text met for the first time gets an empty entry here. The key is an address, but since all
    // inputs are compared below, a new Text at a reused address cannot receive a layout that does
    // not fit it.
    LaidOutText& e = texts_[&text];
    const TextAlign align = alignOf(text.alignment);
    // Frame 0 marks a fresh entry, which relies on frame_ not being 0 during the walk; draw()
    // raises it first. Sizes are compared exactly, so a text whose box changes even slightly is
    // laid out again.
    if (e.frame == 0 || e.text != text.text || e.fontSize != text.fontSize || e.richText != text.richText ||
        e.align != align || e.box.x != box.x || e.box.y != box.y || e.ppu != ppu) {
        e.block = layoutText(parseRichText(text.text, text.fontSize, text.richText), box, align, ppu, font_);
        e.text = text.text;
        e.fontSize = text.fontSize;
        e.richText = text.richText;
        e.align = align;
        e.box = box;
        e.ppu = ppu;
    }
    // Marks the entry as used; draw() erases those whose frame is not the current one.
    e.frame = frame_;
    return e.block;
}

UiPass::UiKind UiPass::kindOf(const Component& c) {
    // Order matters: Image and Text are Graphics too, so they must be tested before Graphic or
    // they would be classed as OtherGraphic and not drawn.
    return kinds_.of(c, [](const Component& k) {
        if (dynamic_cast<const Image*>(&k)) return UiKind::Image;
        if (dynamic_cast<const Text*>(&k)) return UiKind::Text;
        if (dynamic_cast<const Graphic*>(&k)) return UiKind::OtherGraphic;
        if (dynamic_cast<const RectMask*>(&k)) return UiKind::Mask;
        if (dynamic_cast<const CanvasGroup*>(&k)) return UiKind::Group;
        if (dynamic_cast<const RectTransform*>(&k)) return UiKind::Rect;
        return UiKind::None;
    });
}

// Parents before children; the clip windows of the masks above are on masks_ and the canvas groups above on
// groupSpans_, and each element's rectangle comes down the walk, so no element walks its ancestors or lays a
// mask out again.
void UiPass::drawTree(const Transform& t, const RectTransform* nearestRect) {
    const SceneObject& o = t.object();
    // Leaves before anything is pushed, so the stacks stay balanced, and the whole branch below is
    // skipped.
    if (!o.activeInHierarchy()) return;
    bool masked = false, rect = false;
    GroupSpan groups{groupAlphas_.size(), groupAlphas_.size(), false};
    // The graphics met on the way, so each component is classified once (an object with more than fit
    // classifies its graphics again below).
    struct Drawn {
        size_t index;
        UiKind kind;
    };
    std::array<Drawn, 8> drawn;
    size_t drawnCount = 0;
    bool moreGraphics = false;
    const size_t count = o.componentCount();
    for (size_t i = 0; i < count; ++i) {
        const Component& c = o.component(i);
        const UiKind kind = kindOf(c);
        if (kind == UiKind::Image || kind == UiKind::Text || kind == UiKind::OtherGraphic) {
            if (drawnCount < drawn.size())
                drawn[drawnCount++] = {i, kind};
            else
                moreGraphics = true;
        } else if (kind == UiKind::Mask) {
            // Only noted for now: the window is pushed after this object's own graphics are drawn,
            // so a mask does not clip the object it sits on.
            masked = true;
        } else if (kind == UiKind::Rect) {
            rect = true;
        } else if (kind == UiKind::Group && c.enabled()) {
            // A disabled group never gets here, so it neither fades anything nor cuts off the
            // groups above.
            const CanvasGroup& g = static_cast<const CanvasGroup&>(c);
            groupAlphas_.push_back(g.alpha);
            groups.ignoresParents |= g.ignoreParentGroups;
        }
    }
    groups.end = groupAlphas_.size();
    const size_t outerSpans = groupSpans_.size();
    // Objects without groups push no span, which keeps groupAlpha() short in deep trees.
    if (groups.end > groups.begin) groupSpans_.push_back(groups);
    // As Graphic::rectTransform(): the object's own, else the nearest one above.
    if (rect)
        if (const RectTransform* own = o.getComponent<RectTransform>()) nearestRect = own;
    float alpha = -1;  // worked out for the first graphic that needs it
    auto draw = [&](const Component& c, UiKind kind) {
        const Graphic& g = static_cast<const Graphic&>(c);
        if (!g.isActiveAndEnabled()) return;
        std::array<Vec2, 4> sc;
        // Without a rectangle, or when the rectangle has no place on the screen, there is nothing
        // to draw. The corners come as bottom left, top left, top right, bottom right, the order
        // Corners takes.
        if (!nearestRect || !nearestRect->screenCorners(sc) || clipped(sc)) return;
        Corners corners{sc[0], sc[1], sc[2], sc[3]};
        if (alpha < 0) alpha = groupAlpha();
        if (kind == UiKind::Image)
            drawImage(static_cast<const Image&>(g), corners, g.color.a * alpha);
        else if (kind == UiKind::Text)
            drawText(static_cast<const Text&>(g), *nearestRect, corners, g.color.a * alpha);
    };
    for (size_t k = 0; k < drawnCount; ++k) draw(o.component(drawn[k].index), drawn[k].kind);
    if (moreGraphics) {
        // moreGraphics is set only once the array is full, so its last entry is the eighth graphic
        // and the scan resumes right behind it, in component order.
        for (size_t i = drawn.back().index + 1; i < count; ++i) {
            const UiKind kind = kindOf(o.component(i));
            if (kind == UiKind::Image || kind == UiKind::Text || kind == UiKind::OtherGraphic)
                draw(o.component(i), kind);
        }
    }
    const size_t outer = masks_.size();
    if (masked) {
        const RectMask* mask = o.getComponent<RectMask>();
        const RectTransform* window = o.getComponent<RectTransform>();
        if (mask && mask->isActiveAndEnabled() && window) {
            ClipWindow w;
            // When the window has no corners on the screen, shown is false and clipped() hides
            // everything below this mask.
            w.shown = window->screenCorners(w.corners);
            masks_.push_back(w);
        }
    }
    for (const Transform* child : t.children()) drawTree(*child, nearestRect);
    // Back to the sizes found on entry, so the next sibling sees only the masks and groups of its
    // own ancestors.
    masks_.resize(outer);
    groupSpans_.resize(outerSpans);
    groupAlphas_.resize(groups.begin);
}

// With 0.5 on an outer group and 0.8 on an inner one the result is 0.4 times the canvas's alpha;
// if the inner one ignores its parents it is 0.8 times. The canvas's fade applies in both cases.
float UiPass::groupAlpha() const {
    // Innermost object first, in the same order of multiplication as the ancestors' walk.
    float a = canvasAlpha_;
    for (size_t s = groupSpans_.size(); s-- > 0;) {
        const GroupSpan& span = groupSpans_[s];
        for (size_t i = span.begin; i < span.end; ++i) a *= groupAlphas_[i];
        if (span.ignoresParents) break;
    }
    return a;
}

// Hidden when its centre lies outside any mask's window above it.
bool UiPass::clipped(const std::array<Vec2, 4>& corners) const {
    if (masks_.empty()) return false;
    // An element is kept or dropped whole: one that hangs over the window's edge with its centre
    // inside is drawn in full, overhang included. The centre is that of the upright box around the
    // four corners.
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const Vec2 centre = (lo + hi) * 0.5f;
    for (const ClipWindow& w : masks_)
        if (!w.shown || !RectTransform::quadContains(w.corners, centre)) return true;
    return false;
}

void UiPass::draw(const std::vector<Canvas*>& canvases, int width, int height, const Atmosphere* atmosphere) {
    vertices_.clear();
    drawCalls_ = 0;
    ++frame_;
    // Nothing moves while the interface is drawn: each element's layout is checked once.
    RectTransform::ReadOnlyScope readOnly;
    for (const Canvas* canvas : canvases) {
        canvasAlpha_ = 1;
        if (canvas->mode == Canvas::Mode::World) {
            const Camera* cam = canvas->eventCamera();
            // A world canvas is drawn only if it has a camera and that camera's mask includes the
            // canvas's layer.
            if (!cam || !(cam->cullingMask & Layers::bit(canvas->object().layer()))) continue;
            // The test also keeps the division by the span away from zero.
            if (atmosphere && atmosphere->fogEnd > atmosphere->fogStart) {
                const float d = distance(cam->transform().position(), canvas->transform().position());
                const float span = atmosphere->fogEnd - atmosphere->fogStart;
                const float t = clamp01((d - atmosphere->fogStart) / span);
                // One fade for the whole canvas, by its distance from the camera, eased at both
                // ends. With fog from 10 to 50, a distance of 30 gives t = 0.5 and an eased 0.5; a
                // fog alpha of 0.8 then leaves 0.6.
                canvasAlpha_ = 1 - atmosphere->fog.a * t * t * (3 - 2 * t);
                if (canvasAlpha_ < 1.f / 255) continue;
            }
        }
        masks_.clear();
        groupSpans_.clear();
        groupAlphas_.clear();
        // The walk starts with the nearest rectangle at or above the canvas, for graphics whose
        // objects have none of their own.
        drawTree(canvas->transform(), canvas->object().getComponentInParent<RectTransform>(true));
    }
    // Texts not drawn this frame let their layouts go.
    for (auto it = texts_.begin(); it != texts_.end();)
        it = it->second.frame == frame_ ? std::next(it) : texts_.erase(it);
    // Comes after the clearing of old layouts, so those go even in a frame that draws nothing.
    if (vertices_.empty()) return;
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
    // Alpha is blended with a factor of one so that drawing over an opaque target keeps it opaque:
    // 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour's factors would give 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const std::vector<float>& drawn = sortByShader();
    gl::ActiveTexture(GL_TEXTURE0);
    // Asked for after the walk, when the layouts have requested this frame's glyphs.
    unsigned atlas = font_.texture();
    gl::BindTexture(GL_TEXTURE_2D, atlas);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(drawn.size() * sizeof(float)), drawn.data(), GL_STREAM_DRAW);
    for (size_t level = 0, first = 0; level < levelEnds_.size(); ++level) {
        const size_t end = levelEnds_[level];
        // A level can be empty, for instance the first one when the frame holds nothing but icons.
        if (end == first) continue;
        const Program& p = programs_[level % 2];
        gl::UseProgram(p.id);
        gl::Uniform2f(p.viewport, float(width), float(height));
        gl::Uniform1i(p.atlas, 0);
        // levelEnds_ counts triangles, hence the factor of three.
        gl::DrawArrays(GL_TRIANGLES, GLint(first * 3), GLsizei((end - first) * 3));
        ++drawCalls_;
        first = end;
    }
    gl::BindVertexArray(0);
    gl::Enable(GL_DEPTH_TEST);
}

// Levels alternate between the two shaders, basic first. A triangle goes to the lowest level of its shader
// that keeps it over every earlier triangle it may cover: only those already lifted off the first level can
// hold it up, as everything on the first level is drawn first. Triangles that cannot touch keep no order.
const std::vector<float>& UiPass::sortByShader() {
    const size_t stride = 3 * kFloatsPerVertex, triangles = vertices_.size() / stride;
    levels_.assign(triangles, 0);
    boxes_.resize(triangles);
    lifted_.clear();
    int top = 0;
    for (size_t i = 0; i < triangles; ++i) {
        const float* v = &vertices_[i * stride];
        Box& b = boxes_[i];
        b = {std::min({v[0], v[kFloatsPerVertex], v[2 * kFloatsPerVertex]}),
             std::min({v[1], v[kFloatsPerVertex + 1], v[2 * kFloatsPerVertex + 1]}),
             std::max({v[0], v[kFloatsPerVertex], v[2 * kFloatsPerVertex]}),
             std::max({v[1], v[kFloatsPerVertex + 1], v[2 * kFloatsPerVertex + 1]})};
        // The kind is the ninth float of a vertex and is the same at all three corners, so the
        // first one answers for the triangle.
        const int shader = basicKind(v[8]) ? 0 : 1;
        int level = shader;
        // An icon starts on level 1. A letter over it goes to 2, another icon over that letter to
        // 3, while a letter elsewhere stays on 0. Sharing a level with an earlier triangle of the
        // same shader is fine, as order within a level is kept. The work grows with the number of
        // lifted triangles.
        for (size_t j : lifted_) {
            const Box& o = boxes_[j];
            // Strict comparisons: boxes that merely share an edge do not count as overlapping.
            if (o.x0 < b.x1 && b.x0 < o.x1 && o.y0 < b.y1 && b.y0 < o.y1)
                level = std::max(level, levels_[j] + (levels_[j] % 2 == shader ? 0 : 1));
        }
        if (level % 2 != shader) ++level;
        levels_[i] = level;
        if (level > 0) lifted_.push_back(i);
        top = std::max(top, level);
    }
    levelEnds_.assign(size_t(top) + 1, 0);
    // With everything on the first level the order is already right, so the vertices are handed
    // back without a copy.
    if (top == 0) {
        levelEnds_[0] = triangles;
        return vertices_;
    }
    // A counting sort. Levels 0, 1, 0, 2 give counts 2, 1, 1, then ends 2, 3, 4 and starts 0, 2,
    // 3, and the triangles come out as 0, 2, 1, 3.
    for (int l : levels_) ++levelEnds_[size_t(l)];
    for (size_t l = 1; l < levelEnds_.size(); ++l) levelEnds_[l] += levelEnds_[l - 1];
    sorted_.resize(vertices_.size());
    std::vector<size_t>& next = levelStarts_;
    next.assign(levelEnds_.size(), 0);
    for (size_t l = 1; l < levelEnds_.size(); ++l) next[l] = levelEnds_[l - 1];
    // Going through the triangles in their old order keeps that order within each level, which
    // same-shader overlaps depend on.
    for (size_t i = 0; i < triangles; ++i)
        std::copy_n(&vertices_[i * stride], stride, &sorted_[next[size_t(levels_[i])]++ * stride]);
    return sorted_;
}

}  // namespace eng
