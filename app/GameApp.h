// GameApp: one running game process: the engine with its systems, the player's data directory, the saved
// preferences, the outside services and the registered scenes. main() and the automation tests drive it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputSource.h"  // callers pass and destroy the input by value

namespace eng {
class Engine;
class Headless;
class FilePreferenceStore;
class ScriptedInput;
class SystemClock;
class LocalServices;
}  // namespace eng

namespace app {

class GameApp {
public:
    // Throws std::runtime_error with a message naming what failed and where (data directory, content).
    // input: where touches come from (the window); none: a ScriptedInput, reached through input().
    explicit GameApp(const Options& options, std::unique_ptr<eng::InputSource> input = nullptr);
    ~GameApp();

    eng::Engine& engine();
    eng::ScriptedInput& input() { return *input_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    static constexpr float frameDelta = 1.0f / 60.0f;

    void start();
    bool quitRequested();
    void frames(long n);
    // The window lost or regained focus: the game's hooks run, and on loss the preferences reach the disk.
    void setFocus(bool focused);
    // Quit as the platform does it: the quit hooks (which save the game), then the preference store's flush.
    void shutdown();
    // True when the last save did not reach the disk (after shutdown(): the final one), for instance because
    // prefs.json could not be read at start and is kept as it is. The process should not exit with 0 then.
    bool saveFailed() const;

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<eng::FilePreferenceStore> prefs_;
    std::unique_ptr<eng::SystemClock> clock_;
    std::unique_ptr<eng::LocalServices> services_;
    std::unique_ptr<eng::Headless> headless_;
    eng::ScriptedInput* input_ = nullptr;
    bool shutDown_ = false;
};

}  // namespace app
