// fuzz_commands: the automation interface fed damaged command lines against a running game (null backend,
// a data directory of its own). Every line must get exactly one answer that is one JSON object with a
// boolean "ok", and a refused one says why. Lines asking for more than a second of frames are cut to a
// second so that a run stays quick; a quit starts a fresh game.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "app/Automation.h"
#include "app/GameApp.h"
#include "app/Scenes.h"
#include "engine/core/StaticState.h"
#include "engine/platform/Json.h"
#include "fuzz/FuzzMain.h"

namespace {

namespace fs = std::filesystem;
using eng::Json;

struct Session {
    fs::path dir;
    std::unique_ptr<app::GameApp> game;
    std::unique_ptr<app::Automation> automation;

    explicit Session(fs::path d) : dir(std::move(d)) { open(); }
    ~Session() { close(); }
    void open() {
        eng::StaticState::resetAll();
        app::Options o;
        o.headless = true;
        o.dataDir = dir.string();
        o.logLevel = "error";
        game = std::make_unique<app::GameApp>(o);
        automation = std::make_unique<app::Automation>(*game);
        automation->addStateSource(app::describeGame);
        game->start();
    }
    void close() {
        automation.reset();
        game.reset();
        eng::StaticState::resetAll();
    }
};

// Long waits are the one thing a fuzzed line may ask that is not a fault: keep them short.
std::string bounded(const std::string& line) {
    std::istringstream words(line);
    std::string cmd, n;
    words >> cmd >> n;
    if (cmd != "frames" && cmd != "seconds") return line;
    const double limit = cmd == "frames" ? 60 : 1;
    char* end = nullptr;
    const double v = std::strtod(n.c_str(), &end);
    return v > limit || v != v ? cmd + " " + (cmd == "frames" ? "60" : "1") : line;
}

void check(Session& s, const std::string& input) {
    std::istringstream lines(input);
    for (std::string line; std::getline(lines, line);) {
        const std::string answer = s.automation->handle(bounded(line));
        Json j;
        try {
            j = Json::parse(answer);
        } catch (const std::exception& e) {
            fuzz::broken(std::string("an answer is not JSON (") + e.what() + "): " + answer, input);
        }
        if (!j.is_object() || !j.contains("ok") || !j["ok"].is_boolean())
            fuzz::broken("an answer without a boolean ok: " + answer, input);
        if (!j["ok"].get<bool>() && !(j.contains("error") && j["error"].is_string()))
            fuzz::broken("a refusal without a reason: " + answer, input);
        if (answer.find('\n') != std::string::npos) fuzz::broken("an answer of more than one line", input);
        if (s.automation->done() || s.game->quitRequested()) {
            s.close();
            fs::remove_all(s.dir);
            s.open();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path dir = fs::temp_directory_path() / ("ascentia-fuzz-commands-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::unique_ptr<Session> session;
    fuzz::Target t{
        "commands",
        {"frames 2\nstate\n", "press Buy_Coal\nframes 20\npress Buy_Coal\nframes 20\ndrag-item 0 1\n",
         "touch down 540 960\ntouch move 600 1000\ntouch up\n", "tap 540 1300\nkey escape\n",
         "add-money 100\nbuttons\ntexts\n", "pref Save_Data\nfind Play\nobjects\n",
         "focus-lost\nfocus-gained\npress Play\nseconds 0.5\n", "quit\n"},
        {"frames ",
         "seconds ",
         "state",
         "objects",
         "find ",
         "texts",
         "buttons",
         "press ",
         "touch down ",
         "touch move ",
         "touch up",
         "tap ",
         "key escape",
         "key up",
         "pref ",
         "drag-item ",
         "add-money ",
         "focus-lost",
         "focus-gained",
         "quit",
         "Buy_Coal",
         "Buy_Bolt",
         "Play",
         "Switch",
         "Continue",
         "\n",
         " ",
         "\t",
         "#",
         "-1",
         "0",
         "1e38",
         "1e400",
         "nan",
         "inf",
         "-0",
         "4294967296",
         "2147483647",
         "0x10",
         "\xff",
         "\xc3",
         "\xed\xa0\x80",
         std::string(1, '\0')},
        512,
        [&](const std::string& input) {
            if (!session) session = std::make_unique<Session>(dir);
            check(*session, input);
        }};
    const int code = fuzz::drive(argc, argv, std::move(t));
    session.reset();
    fs::remove_all(dir);
    return code;
}
