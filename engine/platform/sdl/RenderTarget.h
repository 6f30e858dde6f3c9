// RenderTarget: the offscreen framebuffer every frame is drawn into (colour, depth and stencil), so that a
// screenshot or a test reads exactly what was drawn, whether or not the window is visible. Presenting copies
// it to the window. Needs a current GL context for every call.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Binds it for drawing, (re)made at this size when needed; false when the driver refuses the format.
    bool bind(int width, int height);
    void blitToWindow() const;
    // RGBA8, the top row first; empty before the first bind.
    std::vector<uint8_t> readPixels() const;
    int width() const { return width_; }
    int height() const { return height_; }
    void release();

private:
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace eng
