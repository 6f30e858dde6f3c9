// SdlPlatform: the windowed player's backend. Opens a resizable portrait window with an OpenGL 3.3 context,
// keeps Screen at the drawable size, turns the window's events into input (it is an InputSource: the mouse is
// finger 0), focus changes into Application::notifyFocus and closing into a quit request. Attached to an
// engine it draws every frame after the late hooks (see WindowRenderer) and presents at frame end, so the
// same Engine::tick runs windowed and headless. Depends on SDL2, SDL2_ttf and zlib.
//
//   eng::SdlPlatform window(config);                  // throws SdlError
//   engine.system<eng::Input>().setSource(window.inputSource());
//   window.attach(engine);                            // after the standard systems, before the scene starts
//   eng::runWindowed(engine, window, run);            // see WindowedRun.h
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/PlatformBackend.h"
#include "engine/input/InputSource.h"

namespace eng {

class Engine;
class WindowRenderer;
struct RenderStats;

struct WindowConfig {
    int width = 540;  // window size in screen points
    int height = 960;
    std::string title = "Ascentia";
    bool hidden = false;  // tests and benchmarks: draw offscreen, show nothing
    bool vsync = true;
    // SDL falls back to drawing without any display (its "offscreen" driver, EGL) when none is found; that
    // counts as no display unless allowed here (screenshots and benchmarks on a machine without one).
    bool allowOffscreen = false;
    std::filesystem::path spriteBook;  // content/sprites/sprites.json; empty: sprites are plain rectangles
    std::string fontFile;              // empty: DejaVu Sans Bold of fonts-dejavu-core
    // The sounds' folder; attach() gives the engine's audio an SDL device playing them. Empty, muted or
    // without a device, the engine keeps its silent backend and the log says why.
    std::filesystem::path soundDir;
    bool mute = false;
    // Frames drawn offscreen and kept, so readPixels and screenshots read exactly what was drawn. Off, the
    // frame goes straight into the window and presenting skips the copy; readPixels then has nothing.
    bool keepFrames = true;
};

class SdlError : public std::runtime_error {
public:
    enum class Kind { NoDisplay, NoOpenGL, Setup };
    SdlError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class SdlPlatform final : public InputSource, public PlatformBackend {
public:
    // Throws SdlError: NoDisplay when no window can be opened (no display, or DISPLAY unset), NoOpenGL when
    // the driver has no OpenGL 3.3 core, Setup when the font, the sprite book or a shader fails.
    explicit SdlPlatform(WindowConfig config = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Registers the window's engine system, sets Screen to the drawable size and opens the sound device.
    // The engine may die before or after the window.
    bool windowed() const override { return true; }
    void attach(Engine& engine) override;
    // For Input::setSource: forwards to this window's input, and reads nothing once the window is gone.
    std::unique_ptr<InputSource> inputSource() override;
    // Replaces the default focus handling (the attached engine's Application::notifyFocus).
    void setFocusHandler(std::function<void(bool focused)> handler) override;

    // Handles the window's queued events now; the attached engine does it at every frame start.
    void pumpEvents();
    void poll(InputFrame& out) override;
    bool touchSupported() const override { return true; }

    int drawableWidth() const;
    int drawableHeight() const;
    // Draws the attached engine's scene into the offscreen target now (the engine system does it each frame).
    bool drawFrame();
    void present();
    // Blocks until the GPU finished every frame so far (benchmarks time whole frames with it).
    void finishFrame();
    // CPU time the window's drawing thread has used so far, in milliseconds (0 where unknown).
    double drawingThreadCpuMs() const;
    // The last drawn frame, RGBA8, top row first.
    std::vector<uint8_t> readPixels() const;
    bool saveScreenshot(const std::filesystem::path& png, std::string* error) const override;
    const RenderStats& renderStats() const;
    int64_t framesPresented() const;
    WindowRenderer& renderer();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace eng
