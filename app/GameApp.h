// GameApp: one running game process: the engine with its systems, the player's data directory, the saved
// preferences, the outside services and the registered scenes, on a platform (the window, or the null backend
// when none is given). main() and the automation tests drive it; every frame goes through runFrameLoop.
#pragma once

#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"

namespace eng {
class Engine;
class FilePreferenceStore;
class LocalServices;
class NullPlatform;
class PlatformBackend;
class ScriptedInput;
class SystemClock;
}  // namespace eng

namespace app {

class GameApp {
public:
    // Throws std::runtime_error with a message naming what failed and where (data directory, content).
    // platform: the window the game draws into and reads from; none: a null backend of its own, whose
    // ScriptedInput is reached through input(). The platform must outlive the game.
    explicit GameApp(const Options& options, eng::PlatformBackend* platform = nullptr);
    ~GameApp();

    eng::Engine& engine() { return *engine_; }
    // The scripted input of the null backend; throws std::logic_error on a window.
    eng::ScriptedInput& input();
    const std::filesystem::path& dataDir() const { return dataDir_; }
    static constexpr float frameDelta = 1.0f / 60.0f;

    // A signal handler's flag: once it is up, frames() runs no more frames and the drivers wind down.
    void setStopFlag(const volatile std::sig_atomic_t* stop) { stop_ = stop; }
    const volatile std::sig_atomic_t* stopFlag() const { return stop_; }
    bool stopRequested() const { return stop_ && *stop_; }

    void start();
    bool quitRequested();
    // Runs up to n frames at the fixed step; fewer when the game quits or the stop flag goes up. Returns the
    // frames run.
    long frames(long n);
    // The window lost or regained focus: the game's hooks run, and on loss the preferences reach the disk.
    void setFocus(bool focused);
    // Quit as the platform does it: the quit hooks (which save the game), then the preference store's flush.
    // False when the record did not reach the disk (an error line says why); later calls repeat the answer.
    bool shutdown();
    // True when the last save did not reach the disk (after shutdown(): the final one), for instance because
    // prefs.json could not be read at start and is kept as it is. The process should not exit with 0 then.
    bool saveFailed() const;

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<eng::FilePreferenceStore> prefs_;
    std::unique_ptr<eng::SystemClock> clock_;
    std::unique_ptr<eng::LocalServices> services_;
    std::unique_ptr<eng::NullPlatform> ownPlatform_;
    eng::PlatformBackend* platform_ = nullptr;
    std::unique_ptr<eng::Engine> engine_;
    const volatile std::sig_atomic_t* stop_ = nullptr;
    std::optional<bool> saved_;  // set by the first shutdown
};

}  // namespace app
