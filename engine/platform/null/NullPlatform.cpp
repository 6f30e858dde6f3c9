#include "engine/platform/null/NullPlatform.h"

#include "engine/input/ScriptedInput.h"

namespace eng {
namespace {

// The engine's Input owns its source; the scripted queue stays reachable through the platform and lives as
// long as either of them.
class SharedSource final : public InputSource {
public:
    explicit SharedSource(std::shared_ptr<ScriptedInput> input) : input_(std::move(input)) {}
    void poll(InputFrame& out) override { input_->poll(out); }
    bool touchSupported() const override { return input_->touchSupported(); }

private:
    std::shared_ptr<ScriptedInput> input_;
};

}  // namespace

NullPlatform::NullPlatform() : input_(std::make_shared<ScriptedInput>()) {}
NullPlatform::~NullPlatform() = default;

std::unique_ptr<InputSource> NullPlatform::inputSource() {
    return std::make_unique<SharedSource>(input_);
}

bool NullPlatform::saveScreenshot(const std::filesystem::path&, std::string* error) const {
    if (error) *error = "no screenshot without a window (headless runs draw nothing)";
    return false;
}

}  // namespace eng
