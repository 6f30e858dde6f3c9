// window_shots: plays a short script in a real window and writes PNGs of it on the way, for looking at
// screens that are slow to reach by clicking (the perks panel, an ascension, the production floors).
//   window_shots [--window WxH] [--data-dir PATH] [--no-tutorial] < script
// Commands, one a line: `frames N`, `press NAME` (a visible, interactable button), `click X Y` and
// `drag X0 Y0 X1 Y1` (the left mouse button in window points, through the desktop's event queue, a frame per
// event), `add-money AMOUNT`, `complete-step NAME` and `shot PATH` (the last drawn frame as a PNG). Frames
// run at a fixed step however fast the machine is, so the same script makes the same pictures.
#include <SDL.h>

#include <iostream>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "app/Options.h"
#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/TutorialStepName.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/ui/Button.h"

namespace {

// One mouse event through SDL's own queue, read by the window at its next frame.
bool mouse(app::GameApp& game, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    if (SDL_PushEvent(&e) != 1) return false;
    game.frames(1);
    return true;
}

// The answer to one line: empty when it went well, else what went wrong.
std::string run(app::GameApp& game, eng::SdlPlatform& window, const std::string& line) {
    std::istringstream words(line);
    std::string cmd, arg;
    words >> cmd;
    std::getline(words >> std::ws, arg);
    if (cmd == "frames") {
        game.frames(std::stol(arg));
    } else if (cmd == "press") {
        for (eng::Button* b : game.engine().world().findObjectsOfType<eng::Button>())
            if (b->isActiveAndEnabled() && b->isInteractable() && b->object().name() == arg) {
                b->click();
                return {};
            }
        return "no visible, interactable button named '" + arg + "'";
    } else if (cmd == "click" || cmd == "drag") {
        std::istringstream at(arg);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!(at >> x0 >> y0) || (cmd == "drag" && !(at >> x1 >> y1)))
            return cmd == "click" ? "click needs X Y" : "drag needs X0 Y0 X1 Y1";
        if (cmd == "click") {
            x1 = x0;
            y1 = y0;
        }
        constexpr int steps = 8;  // a drag moves over several frames, as a finger would
        bool pushed = mouse(game, SDL_MOUSEBUTTONDOWN, x0, y0);
        for (int i = 1; cmd == "drag" && i <= steps; ++i) {
            const int x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
            pushed = pushed && mouse(game, SDL_MOUSEMOTION, x, y);
        }
        pushed = pushed && mouse(game, SDL_MOUSEBUTTONUP, x1, y1);
        if (!pushed) return std::string("the event queue refused the mouse: ") + SDL_GetError();
    } else if (cmd == "add-money") {
        if (game::ConsumableManager* money = game::ConsumableManager::Instance())
            money->cleanMoney.Increment(std::stof(arg));
    } else if (cmd == "complete-step") {
        const auto step = game::TutorialStepNameFromText(arg);
        game::DataManager* data = game::DataManager::Instance();
        if (!step || !data) return "'" + arg + "' is not a tutorial step";
        data->CompleteTutorial(*step);
        data->SaveData();
    } else if (cmd == "shot") {
        std::string error;
        if (!window.saveScreenshot(arg, &error)) return error;
    } else if (!cmd.empty() && cmd[0] != '#') {
        return "unknown command '" + cmd + "'";
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    app::Options o;
    o.logLevel = "warning";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--window" && i + 1 < argc) {
            const std::string v = argv[++i];
            const size_t x = v.find('x');
            o.windowWidth = std::stoi(v.substr(0, x));
            o.windowHeight = std::stoi(v.substr(x + 1));
        } else if (a == "--data-dir" && i + 1 < argc) {
            o.dataDir = argv[++i];
        } else if (a == "--no-tutorial") {
            o.tutorial = false;
        } else {
            std::cerr << "usage: window_shots [--window WxH] [--data-dir PATH] [--no-tutorial] < script\n";
            return 2;
        }
    }
    eng::WindowConfig wc;
    wc.width = o.windowWidth;
    wc.height = o.windowHeight;
    wc.hidden = true;
    wc.vsync = false;
    wc.spriteBook = std::string(ASCENTIA_CONTENT_DIR) + "/sprites/sprites.json";
    wc.allowOffscreen = true;
    wc.keepFrames = true;
    wc.mute = true;
    eng::SdlPlatform window(wc);
    app::GameApp game(o, &window);
    game.start();
    std::string line;
    int failed = 0;
    while (std::getline(std::cin, line)) {
        const std::string error = run(game, window, line);
        if (error.empty()) continue;
        std::cerr << "window_shots: " << line << ": " << error << "\n";
        ++failed;
    }
    const bool saved = game.shutdown();
    return failed || !saved ? 1 : 0;
}
