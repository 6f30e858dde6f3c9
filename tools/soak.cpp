// soak: a long seeded autoplay in one process, in sessions of a few runs: each session launches the game on
// the same data directory, plays its runs with random input between them (stray taps, touches, drags, keys,
// focus losses), quits, and then the saved last login is moved back or forward (up to years) before the
// next launch, as a changed clock would. After every run the currencies must be finite and not negative,
// no NaN may have reached the record, and every record must reload without being set aside (runs the autoplay
// could not finish are counted and their state printed). Prints the
// resident memory every few sessions and at the end (first, peak, last), so growth shows.
//
//   soak [--runs N] [--runs-per-session K] [--seed S] [--dir PATH]
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>

#include "app/Automation.h"
#include "app/Autoplay.h"
#include "app/GameApp.h"
#include "app/Scenes.h"
#include "core/ConsumableManager.h"
#include "engine/core/StaticState.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"

namespace fs = std::filesystem;
using eng::Json;

namespace {

double rssMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int fail(const std::string& what) {
    std::cerr << "soak: " << what << "\n";
    return 1;
}

// Input a restless player adds between runs; the autoplay then goes on from whatever it left.
void strayInput(app::Automation& a, std::mt19937_64& random) {
    std::uniform_real_distribution<float> x(0, 1080), y(0, 1920);
    std::uniform_int_distribution<int> kind(0, 7), count(1, 6);
    auto at = [&] { return std::to_string(int(x(random))) + " " + std::to_string(int(y(random))); };
    for (int i = count(random); i > 0; --i) {
        switch (kind(random)) {
            case 0:
                a.handle("tap " + at());
                break;
            case 1:
                a.handle("touch down " + at());
                a.handle("frames 3");
                a.handle("touch move " + at());
                a.handle("touch up");
                break;
            case 2:
                a.handle("drag-item 0 1");
                break;
            case 3:
                a.handle("focus-lost");
                a.handle("frames 2");
                a.handle("focus-gained");
                break;
            case 4:
                a.handle("key up");
                break;
            case 5:
                a.handle("press Switch");
                break;
            default:
                a.handle("frames " + std::to_string(count(random) * 10));
                break;
        }
    }
}

// Moves the saved last login by up to three years either way.
void jumpClock(const fs::path& prefsFile, std::mt19937_64& random) {
    std::ifstream in(prefsFile);
    Json prefs = Json::parse(in);
    in.close();
    Json record = Json::parse(prefs.at("Save_Data").get<std::string>());
    const double hours = std::uniform_real_distribution<double>(-26280, 26280)(random);
    const auto when = std::chrono::system_clock::now() + std::chrono::seconds(long(hours * 3600));
    record["lastLogin"] = eng::formatLocalDateTime(when);
    prefs["Save_Data"] = eng::dumpCompact(record);
    std::ofstream(prefsFile, std::ios::trunc) << eng::dumpCompact(prefs) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 300, perSession = 5;
    std::uint64_t seed = 1;
    fs::path dir;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--runs")
            runs = std::stoi(v);
        else if (k == "--runs-per-session")
            perSession = std::stoi(v);
        else if (k == "--seed")
            seed = std::stoull(v);
        else if (k == "--dir")
            dir = v;
        else {
            std::cerr << "usage: soak [--runs N] [--runs-per-session K] [--seed S] [--dir PATH]\n";
            return 2;
        }
    }
    if (runs < 1 || perSession < 1) return fail("--runs and --runs-per-session take whole numbers >= 1");
    const bool ownDir = dir.empty();
    if (ownDir) dir = fs::temp_directory_path() / ("ascentia-soak-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    eng::Log::setLevel(eng::LogLevel::Error);
    std::mt19937_64 random(seed);

    double firstRss = 0, peakRss = 0, lastRss = 0;
    int played = 0, sessions = 0, stuck = 0;
    const auto start = std::chrono::steady_clock::now();
    while (played < runs) {
        eng::StaticState::resetAll();
        // One capture a session: it keeps every line it sees, and a soak-long one would be the leak it
        // measures.
        eng::Log::Capture log;
        {
            app::Options o;
            o.headless = true;
            o.dataDir = dir.string();
            o.logLevel = "error";
            o.seed = seed + std::uint64_t(sessions);
            app::GameApp game(o);
            app::Automation automation(game);
            automation.addStateSource(app::describeGame);
            app::Autoplay player(game, automation, seed * 7919 + std::uint64_t(sessions));
            game.start();
            automation.handle("frames 1");
            for (int r = 0; r < perSession && played < runs; ++r, ++played) {
                const app::AutoplaySummary s = player.play(1, nullptr);
                if (!s.runs.empty() && s.runs.back().stuck) {
                    ++stuck;
                    std::cerr << "soak: run " << played + 1
                              << " got stuck; the game's state then: " << automation.handle("state") << "\n";
                }
                const game::ConsumableManager* money = game::ConsumableManager::Instance();
                if (!money)
                    return fail("run " + std::to_string(played + 1) + ": the scene has no currencies");
                for (const float v : {money->cleanMoney.value, money->dirtyMoney.value, money->diamond.value})
                    if (!std::isfinite(v) || v < 0)
                        return fail("run " + std::to_string(played + 1) + ": a currency is " +
                                    std::to_string(v));
                strayInput(automation, random);
            }
            if (!game.shutdown())
                return fail("session " + std::to_string(sessions + 1) + ": the save failed");
        }
        ++sessions;
        eng::StaticState::resetAll();
        if (log.count("NaN") > 0) return fail("a NaN or infinity reached the record");
        if (log.count("could not be read") > 0 || log.count("damaged") > 0)
            return fail("a record was not readable after session " + std::to_string(sessions));
        jumpClock(dir / "prefs.json", random);
        lastRss = rssMb();
        if (sessions == 1) firstRss = lastRss;
        peakRss = std::max(peakRss, lastRss);
        if (sessions % 20 == 0 || played >= runs)
            std::cout << "soak: " << played << "/" << runs << " runs, " << sessions << " sessions, rss "
                      << lastRss << " MB" << std::endl;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "soak: " << played << " runs in " << sessions << " sessions, " << stuck << " stuck, " << wall
              << " s; rss first " << firstRss << " MB, peak " << peakRss << " MB, last " << lastRss
              << " MB\n";
    if (ownDir) fs::remove_all(dir);
    // A stuck run is reported, not failed: the stray input may leave a screen the autoplay cannot read.
    return 0;
}
