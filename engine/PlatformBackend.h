// PlatformBackend: what the executable opens before the game: the window (engine/platform/sdl) or the null
// backend (engine/platform/null) that runs the same frames without one. Either way the game gets its input
// from it, is attached to it once, and hears focus changes through it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Engine;
class InputSource;

class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;

    virtual bool windowed() const = 0;
    // Registers the backend's engine system; after the standard systems, before the scene starts.
    virtual void attach(Engine& engine) = 0;
    // For installStandardSystems; reads nothing once the backend is gone.
    virtual std::unique_ptr<InputSource> inputSource() = 0;
    virtual void setFocusHandler(std::function<void(bool focused)> handler) = 0;
    // The last drawn frame as a PNG; false with *error when there is none or it cannot be written.
    virtual bool saveScreenshot(const std::filesystem::path& png, std::string* error) const = 0;
};

}  // namespace eng
