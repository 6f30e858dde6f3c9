// HeadlessGame: the real game scene, headless, in a fresh temporary data directory, driven through the
// automation commands as a script would drive it; the benchmarks of whole game frames share it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/Automation.h"
#include "app/GameApp.h"
#include "app/Scenes.h"
#include "engine/core/StaticState.h"
#include "engine/platform/Json.h"

namespace bench {

struct HeadlessGame {
    std::filesystem::path dir;
    std::unique_ptr<app::GameApp> game;
    std::unique_ptr<app::Automation> automation;

    HeadlessGame() {
        static int count = 0;
        dir = std::filesystem::temp_directory_path() /
              ("ascentia-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        std::filesystem::remove_all(dir);
        eng::StaticState::resetAll();
        app::Options o;
        o.headless = true;
        o.dataDir = dir.string();
        o.logLevel = "warning";
        o.tutorial = false;  // the frames measured are the game's, with the buy panel open from the start
        game = std::make_unique<app::GameApp>(o);
        automation = std::make_unique<app::Automation>(*game);
        automation->addStateSource(app::describeGame);
        game->start();
    }
    ~HeadlessGame() {
        automation.reset();
        game.reset();
        std::filesystem::remove_all(dir);
    }
    eng::Json ask(const std::string& command) { return eng::Json::parse(automation->handle(command)); }

    // Thirty items bought round the three open buy buttons.
    void fillPool() {
        ask("frames 30");
        ask("add-money 1000000000");
        const char* buttons[] = {"Buy_Coal", "Buy_Bolt", "Buy_Ticket"};
        for (int i = 0; i < 30; ++i) {
            ask(std::string("press ") + buttons[i % 3]);
            ask("frames 6");
        }
    }
};

}  // namespace bench
