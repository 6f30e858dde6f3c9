// NullPlatform: the headless backend. No window, no drawing, no events of its own: input comes from a
// ScriptedInput (the automation commands, tests), focus changes from whoever calls notifyFocus. The frames
// run through the same runFrameLoop as the window's, at a fixed step.
#pragma once

#include <memory>

#include "engine/PlatformBackend.h"

namespace eng {

class ScriptedInput;

class NullPlatform final : public PlatformBackend {
public:
    NullPlatform();
    ~NullPlatform() override;

    bool windowed() const override { return false; }
    void attach(Engine&) override {}
    std::unique_ptr<InputSource> inputSource() override;
    void setFocusHandler(std::function<void(bool focused)> handler) override { focus_ = std::move(handler); }
    bool saveScreenshot(const std::filesystem::path& png, std::string* error) const override;

    ScriptedInput& input() { return *input_; }
    void notifyFocus(bool focused) {
        if (focus_) focus_(focused);
    }

private:
    std::shared_ptr<ScriptedInput> input_;
    std::function<void(bool)> focus_;
};

}  // namespace eng
