/*
 * Builds a running game in the constructor, working from the data directory and settings through
 * the stores and services to the engine, its systems, the scenes and the platform's callbacks.
 * Afterwards frames() advances the engine in fixed steps, while focus changes and quitting reach
 * the game through the engine's app object. setFocus() and shutdown() also push the preferences
 * out, and saved_ keeps the first shutdown's result.
 */
#include "app/GameApp.h"

#include <stdexcept>

#include "app/Scenes.h"
#include "core/TutorialHooks.h"
#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/FilePreferenceStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/services/LocalServices.h"

namespace app {

GameApp::GameApp(const Options& o, eng::PlatformBackend* platform) {
    std::optional<std::filesystem::path> override;
    if (!o.dataDir.empty()) override = o.dataDir;
    try {
        dataDir_ = eng::DataDir::prepare(override);
    } catch (const eng::DataDirError& e) {
        throw std::runtime_error(std::string("cannot use the data directory: ") + e.what());
    }
    // Settings are read from the data directory and the log file is opened in it, so both have to
    // follow prepare().
    eng::Settings settings = eng::Settings::load(dataDir_);
    // The command line wins over settings.json, which wins over the default.
    if (auto lvl = eng::Log::parseLevel(o.logLevel)) eng::Log::setLevel(*lvl);
    if (settings.logLevel && o.logLevel == "info") eng::Log::setLevel(*settings.logLevel);
    eng::Log::openFile((dataDir_ / "ascentia.log").string());

    prefs_ = std::make_unique<eng::FilePreferenceStore>(dataDir_ / "prefs.json");
    clock_ = std::make_unique<eng::SystemClock>();
    services_ = std::make_unique<eng::LocalServices>(dataDir_, settings);

    if (!platform) {
        // The platform is settled before the engine because installStandardSystems() needs its
        // input source. An owned backend is declared ahead of engine_, so it is destroyed after
        // the engine.
        ownPlatform_ = std::make_unique<eng::NullPlatform>();
        platform = ownPlatform_.get();
    }
    platform_ = platform;
    eng::EngineConfig config;
    config.seed = o.seed;
    engine_ = std::make_unique<eng::Engine>(config);
    eng::Engine& e = *engine_;
    e.addSystem<eng::Platform>(*prefs_, *clock_, services_->services(), dataDir_);
    eng::installStandardSystems(e, platform_->inputSource());
    game::TutorialHooks::enabled = o.tutorial;
    registerScenes(e.scenes());
    platform_->attach(e);
    platform_->setFocusHandler([this](bool focused) { setFocus(focused); });
}

GameApp::~GameApp() {
    shutdown();
    // The platform may outlive the game: it must not call back into it.
    platform_->setFocusHandler(nullptr);
}

eng::ScriptedInput& GameApp::input() {
    auto* null = dynamic_cast<eng::NullPlatform*>(platform_);
    if (!null) throw std::logic_error("the game reads a window's input, not a scripted one");
    return null->input();
}

void GameApp::start() {
    engine_->start(0);
}

bool GameApp::quitRequested() {
    return engine_->app().quitRequested();
}

long GameApp::frames(long n) {
    eng::FrameLoop loop;
    loop.frames = n;
    loop.frameDelta = frameDelta;
    loop.stop = stop_;
    return eng::runFrameLoop(*engine_, loop).frames;
}

void GameApp::setFocus(bool focused) {
    engine_->app().notifyFocus(focused);
    if (!focused) prefs_->save();
}

bool GameApp::saveFailed() const { return prefs_->lastFlushFailed(); }

bool GameApp::shutdown() {
    // An explicit shutdown followed by the destructor runs the quit hooks and the flush once; a
    // stored false is returned again, not retried.
    if (saved_) return *saved_;
    // The hooks come before the flush so that whatever they write to the preferences is included
    // in it.
    engine_->app().notifyQuit();
    saved_ = prefs_->flush();
    return *saved_;
}

}  // namespace app
