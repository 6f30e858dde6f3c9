/*
 * Keeps one framebuffer with a colour and a depth-stencil renderbuffer, remade when bind() is
 * given another size. Drawing follows bind(); afterwards blitToWindow() or readPixels() takes the
 * result, and both do nothing useful until a bind() has succeeded.
 */
#include "engine/platform/sdl/RenderTarget.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/sdl/Gl.h"

namespace eng {

RenderTarget::~RenderTarget() {
    release();
}

// Zeroing the names makes a second call harmless and forces the next bind() to build everything
// anew.
void RenderTarget::release() {
    if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
    if (color_) gl::DeleteRenderbuffers(1, &color_);
    if (depth_) gl::DeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool RenderTarget::bind(int width, int height) {
    // A minimised window may report a size of 0; clamping keeps the storage at least 1 by 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (fbo_ && width == width_ && height == height_) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
        return true;
    }
    release();
    gl::GenFramebuffers(1, &fbo_);
    gl::GenRenderbuffers(1, &color_);
    gl::GenRenderbuffers(1, &depth_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, color_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        release();
        // On failure the window's framebuffer is left bound and the size stays 0, so the next
        // bind() tries again.
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void RenderTarget::blitToWindow() const {
    if (!fbo_) return;
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Leaves the window as the target, so further drawing here needs another bind().
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> RenderTarget::readPixels() const {
    if (!fbo_) return {};
    const size_t stride = size_t(width_) * 4;
    std::vector<uint8_t> bottomUp(stride * size_t(height_));
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> out(bottomUp.size());
    // GL returns the bottom row first, so rows are flipped: with a height of 3, output row 0 comes
    // from row 2.
    for (int y = 0; y < height_; ++y)
        std::memcpy(out.data() + size_t(y) * stride, bottomUp.data() + size_t(height_ - 1 - y) * stride,
                    stride);
    return out;
}

}  // namespace eng
