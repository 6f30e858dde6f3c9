#include "app/GameApp.h"

#include <stdexcept>

#include "app/Scenes.h"
#include "engine/EngineSetup.h"
#include "engine/core/Headless.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/FilePreferenceStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/services/LocalServices.h"

namespace app {

GameApp::GameApp(const Options& o, std::unique_ptr<eng::InputSource> source) {
    std::optional<std::filesystem::path> override;
    if (!o.dataDir.empty()) override = o.dataDir;
    try {
        dataDir_ = eng::DataDir::prepare(override);
    } catch (const eng::DataDirError& e) {
        throw std::runtime_error(std::string("cannot use the data directory: ") + e.what());
    }
    eng::Settings settings = eng::Settings::load(dataDir_);
    // The command line wins over settings.json, which wins over the default.
    if (auto lvl = eng::Log::parseLevel(o.logLevel)) eng::Log::setLevel(*lvl);
    if (settings.logLevel && o.logLevel == "info") eng::Log::setLevel(*settings.logLevel);
    eng::Log::openFile((dataDir_ / "ascentia.log").string());

    prefs_ = std::make_unique<eng::FilePreferenceStore>(dataDir_ / "prefs.json");
    clock_ = std::make_unique<eng::SystemClock>();
    services_ = std::make_unique<eng::LocalServices>(dataDir_, settings);

    eng::EngineConfig config;
    config.seed = o.seed;
    headless_ = std::make_unique<eng::Headless>(config, frameDelta);
    if (!source) {
        auto scripted = std::make_unique<eng::ScriptedInput>();
        input_ = scripted.get();
        source = std::move(scripted);
    }
    eng::Engine& e = headless_->engine();
    e.addSystem<eng::Platform>(*prefs_, *clock_, services_->services(), dataDir_);
    eng::installStandardSystems(e, std::move(source));
    registerScenes(e.scenes());
}

GameApp::~GameApp() { shutdown(); }

eng::Engine& GameApp::engine() { return headless_->engine(); }

void GameApp::start() { headless_->start(0); }

bool GameApp::quitRequested() { return engine().app().quitRequested(); }

void GameApp::frames(long n) {
    for (long i = 0; i < n && !quitRequested(); ++i) headless_->frames(1);
}

void GameApp::setFocus(bool focused) {
    engine().app().notifyFocus(focused);
    if (!focused) prefs_->save();
}

bool GameApp::saveFailed() const { return prefs_->lastFlushFailed(); }

void GameApp::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    engine().app().notifyQuit();
    prefs_->save();
}

}  // namespace app
