// kill_test: plays the game (its autoplay) and kills it with SIGKILL at random moments, over and over on one
// data directory, relaunching each time. Meanwhile it watches prefs.json: every version of it that appears
// is a completed save. After each kill the record must parse, nothing may have been set aside as damaged,
// and the file must be the last completed save seen or a later one (whose buy counts, which only grow, are
// no smaller). Exit 0 when every round held, 1 at the first loss (the round and the record are printed).
//
//   kill_test --binary build/release/ascentia [--rounds N] [--seed S] [--max-ms M] [--dir PATH]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Json.h"

namespace fs = std::filesystem;
using eng::Json;

namespace {

struct Args {
    std::string binary;
    int rounds = 30;
    unsigned seed = 1;
    int maxMs = 1500;
    fs::path dir;
};

std::optional<std::string> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The record inside prefs.json, or nullopt with why when it does not parse.
std::optional<Json> recordOf(const std::string& prefsText, std::string* why) {
    try {
        const Json prefs = Json::parse(prefsText);
        const Json record = Json::parse(prefs.at("Save_Data").get<std::string>());
        if (!record.is_object() || !record.contains("cleanMoney")) {
            *why = "the record is not a saved game";
            return std::nullopt;
        }
        return record;
    } catch (const std::exception& e) {
        *why = e.what();
        return std::nullopt;
    }
}

long bought(const Json& record) {
    long n = 0;
    for (const Json& t : record.value("itemTypeData", Json::array())) n += t.value("buyAmount", 0L);
    return n;
}

pid_t launch(const Args& a, int round) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const std::string seed = std::to_string(a.seed * 1000 + unsigned(round));
    const std::string dir = a.dir.string();
    std::freopen((a.dir / "game-stdout.txt").c_str(), "w", stdout);
    std::freopen((a.dir / "game-stderr.txt").c_str(), "a", stderr);
    ::execl(a.binary.c_str(), a.binary.c_str(), "--headless", "--data-dir", dir.c_str(), "--autoplay",
            "100000", "--seed", seed.c_str(), "--log-level", "warning", static_cast<char*>(nullptr));
    ::_exit(127);
}

int fail(int round, const std::string& what, const std::string& text) {
    std::cerr << "kill_test: round " << round << ": " << what << "\n" << text.substr(0, 2000) << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--binary")
            a.binary = v;
        else if (k == "--rounds")
            a.rounds = std::stoi(v);
        else if (k == "--seed")
            a.seed = unsigned(std::stoul(v));
        else if (k == "--max-ms")
            a.maxMs = std::stoi(v);
        else if (k == "--dir")
            a.dir = v;
        else {
            std::cerr << "kill_test: unknown flag " << k << "\n";
            return 2;
        }
    }
    if (a.binary.empty() || a.rounds < 1 || a.maxMs < 10) {
        std::cerr << "usage: kill_test --binary PATH [--rounds N] [--seed S] [--max-ms M] [--dir PATH]\n";
        return 2;
    }
    const bool ownDir = a.dir.empty();
    if (ownDir) a.dir = fs::temp_directory_path() / ("ascentia-kill-" + std::to_string(::getpid()));
    fs::remove_all(a.dir);
    fs::create_directories(a.dir);
    const fs::path prefs = a.dir / "prefs.json";

    std::mt19937 random(a.seed);
    std::uniform_int_distribution<int> killAfter(5, a.maxMs);
    std::optional<std::string> lastSaved;  // the newest completed save seen
    long saves = 0;
    for (int round = 1; round <= a.rounds; ++round) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfter(random));
        // Kept so that a failing round can be replayed from the record it started on.
        std::error_code ignored;
        fs::copy_file(prefs, a.dir / "prefs.json.round-start", fs::copy_options::overwrite_existing, ignored);
        const pid_t pid = launch(a, round);
        if (pid < 0) return fail(round, "cannot start the game", "");
        while (std::chrono::steady_clock::now() < deadline) {
            // A rename replaces the file whole, so whatever is read is one completed save.
            if (std::optional<std::string> now = readFile(prefs); now && now != lastSaved && !now->empty()) {
                std::string why;
                if (!recordOf(*now, &why)) return fail(round, "a save on disk does not parse: " + why, *now);
                lastSaved = now;
                ++saves;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status))
            return fail(round,
                        "the game ended before the kill, code " + std::to_string(WEXITSTATUS(status)) +
                            " (seed " + std::to_string(a.seed * 1000 + unsigned(round)) +
                            ", record at its start: prefs.json.round-start)",
                        readFile(a.dir / "game-stdout.txt").value_or("") +
                            readFile(a.dir / "game-stderr.txt").value_or(""));

        for (const fs::directory_entry& e : fs::directory_iterator(a.dir))
            if (e.path().filename().string().find("damaged") != std::string::npos)
                return fail(round, "a record was set aside as damaged: " + e.path().string(), "");
        const std::optional<std::string> after = readFile(prefs);
        if (!after) {
            if (lastSaved) return fail(round, "prefs.json is gone", *lastSaved);
            continue;
        }
        std::string why;
        const std::optional<Json> record = recordOf(*after, &why);
        if (!record) return fail(round, "the record does not parse after the kill: " + why, *after);
        if (lastSaved && *after != *lastSaved) {
            std::string ignored;
            if (bought(*record) < bought(*recordOf(*lastSaved, &ignored)))
                return fail(round, "the record on disk is older than the last completed save", *after);
        }
        if (*after != lastSaved) ++saves;
        lastSaved = after;
        if (round % 100 == 0 || round == a.rounds)
            std::cout << "kill_test: " << round << "/" << a.rounds << " rounds, " << saves
                      << " saves seen, bought " << bought(*record) << ", level "
                      << record->value("currentLevel", 0) << "; nothing lost\n"
                      << std::flush;
    }
    if (ownDir) fs::remove_all(a.dir);
    return 0;
}
