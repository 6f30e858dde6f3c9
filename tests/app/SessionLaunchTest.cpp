// The executable as a hostile input and an impatient operator would treat it: lines of any bytes, signals in
// the middle of a long command, an autoplay or a wait for input, a save that cannot reach the disk.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/Launch.h"

namespace {

using eng::Json;
namespace fs = std::filesystem;

class SessionLaunchTest : public app::testing::Launch {
protected:
    // Starts the game with these arguments, standard input from a pipe the test writes to, standard output
    // into out.txt of the data directory.
    void spawn(const std::vector<std::string>& args, bool headless = true) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::dup2(fds[0], 0);
            ::close(fds[0]);
            ::close(fds[1]);
            const int out = ::open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open((dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(err, 2);
            std::vector<std::string> all{ASCENTIA_BINARY, "--no-tutorial", "--data-dir", dir.string()};
            if (headless) all.push_back("--headless");
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (std::string& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fds[0]);
        input = fds[1];
    }
    void send(const std::string& text) {
        ASSERT_EQ(::write(input, text.data(), text.size()), ssize_t(text.size()));
    }
    // Polls until done() holds or the bound passes. The bound is for a hang, not for slowness: a sanitizer
    // build with a dozen tests beside it takes many seconds over what takes a fraction of one alone.
    static bool eventually(const std::function<bool()>& done) {
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(150);
        while (!done()) {
            if (std::chrono::steady_clock::now() > bound) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    // Until out.txt holds at least n lines (the autoplay's first line comes after a whole run).
    void waitForLines(size_t n) {
        eventually([&] { return lines().size() >= n; });
    }
    // Until the game is in its frames: the analytics start comes with the scene's first frame.
    bool waitForFirstFrame() const {
        return eventually([&] {
            std::ifstream in(dir / "events.jsonl");
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            return text.find("\"gameStart\"") != std::string::npos;
        });
    }
    std::vector<std::string> lines() const {
        std::ifstream in(dir / "out.txt");
        std::vector<std::string> all;
        for (std::string l; std::getline(in, l);) all.push_back(l);
        return all;
    }
    // The exit code, or -1 when the process has not ended within the hang bound.
    int reap() {
        int status = 0;
        if (!eventually([&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) return -1;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    void TearDown() override {
        if (input >= 0) ::close(input);
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        Launch::TearDown();
    }

    pid_t pid = -1;
    int input = -1;
};

TEST_F(SessionLaunchTest, EveryLineOfAnyBytesGetsOneJsonAnswerAndTheSessionGoesOn) {
    const std::vector<std::string> bad = {
        "\xff\xfe",           // not UTF-8 at all
        "press \xc3",         // a cut two-byte sequence in a button name
        "find \xed\xa0\x80",  // an encoded surrogate
        "drag-item \x80 1",   // a stray continuation byte as a number
        "\xc0\xaf state",     // an overlong form as the command
        "key \xe2\x82",       // a cut three-byte sequence as an argument
    };
    std::string script;
    for (const std::string& line : bad) script += line + "\n";
    int code = -1;
    const std::vector<Json> answers = run(script + "state\nquit\n", &code);
    EXPECT_EQ(code, 0) << errors();
    ASSERT_EQ(answers.size(), bad.size() + 2) << output;
    for (size_t i = 0; i < bad.size(); ++i) {
        EXPECT_EQ(answers[i]["ok"], false) << i << ": " << answers[i].dump();
        EXPECT_TRUE(answers[i]["error"].is_string()) << i;
    }
    EXPECT_EQ(answers[bad.size()]["scene"], "Ascentia");
}

// A stop signal ends the session within a frame or two and saves what the session did; nothing before it
// had saved (money added by a command is saved only on quit or focus loss).
struct SignalCase {
    const char* name;
    std::vector<std::string> args;
    bool headless;
    std::string before;  // sent first; the signal comes once its answers are out
    size_t answers;
    int signal;
};

TEST_F(SessionLaunchTest, AStopSignalSavesAndEndsTheSessionAtOnce) {
    const std::vector<SignalCase> cases = {
        {"a long frames command",
         {"--script", "-"},
         true,
         "frames 1\nadd-money 321\nframes 10000000\n",
         2,
         SIGTERM},
        {"a wait for the next command", {"--script", "-"}, true, "frames 1\nadd-money 321\n", 2, SIGINT},
        {"a closed terminal", {"--script", "-"}, true, "frames 1\nadd-money 321\n", 2, SIGHUP},
        {"the autoplay", {"--autoplay", "100000"}, true, "", 1, SIGTERM},
        // Under the test's virtual display this is the window (without a display, the same loop headless).
        {"the windowed player", {"--frames", "100000000"}, false, "", 0, SIGTERM},
    };
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        spawn(c.args, c.headless);
        send(c.before);
        waitForLines(c.answers);
        if (c.answers == 0) {
            ASSERT_TRUE(waitForFirstFrame()) << errors();
        }
        ASSERT_GE(lines().size(), c.answers) << errors();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::kill(pid, c.signal);
        EXPECT_EQ(reap(), 0) << errors();
        ::close(input);
        input = -1;
        ASSERT_TRUE(fs::exists(dir / "prefs.json")) << errors();
        const Json record = savedRecord();
        if (c.before.find("add-money 321") != std::string::npos) {
            EXPECT_GE(record["cleanMoney"].get<float>(), 321.0f) << record.dump();
        }
        if (c.before.find("frames 10000000") != std::string::npos) {
            const std::vector<std::string> out = lines();
            ASSERT_EQ(out.size(), 3u);
            const Json stopped = Json::parse(out[2]);
            EXPECT_LT(stopped["framesRun"].get<long>(), 10000000) << out[2];
        }
    }
}

TEST_F(SessionLaunchTest, AReaderOfTheAnswersThatGoesAwayEndsTheSessionWithTheGameSaved) {
    // The money comes with the first command, whose answer already finds no reader.
    std::ofstream script(dir / "script.txt");
    script << "add-money 77\nframes 1\n";
    // More answers than a pipe holds, so a write fails even if the reader is slow to go.
    for (int i = 0; i < 100; ++i) script << "state\n";
    script.close();
    const std::string cmd = std::string(ASCENTIA_BINARY) + " --headless --data-dir " + dir.string() +
                            " --script " + (dir / "script.txt").string() + " 2>" +
                            (dir / "stderr.txt").string() + " | true";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    ASSERT_TRUE(fs::exists(dir / "prefs.json")) << errors();
    EXPECT_FLOAT_EQ(savedRecord()["cleanMoney"].get<float>(), 77.0f) << errors();
    EXPECT_NE(errors().find("standard output closed"), std::string::npos) << errors();
}

TEST_F(SessionLaunchTest, AFinalSaveThatFailsEndsWithANonZeroCode) {
    // A directory where the saved file must go: it cannot be read, so it is kept and never written over.
    fs::create_directories(dir / "prefs.json" / "held");
    int code = -1;
    run("frames 2\nadd-money 5\nquit\n", &code);
    EXPECT_NE(code, 0) << errors();
    EXPECT_NE(errors().find("could not be saved"), std::string::npos) << errors();

    fs::remove_all(dir / "prefs.json");
    run("frames 2\nadd-money 5\nquit\n", &code);
    EXPECT_EQ(code, 0) << errors();
}

TEST_F(SessionLaunchTest, AFifoInPlaceOfTheLogOrTheEventsFileIsReportedAndTheGameStarts) {
    for (const char* name : {"ascentia.log", "events.jsonl"}) {
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_EQ(::mkfifo((dir / name).c_str(), 0644), 0);
        spawn({"--script", "-"});
        send("frames 2\nstate\nquit\n");
        EXPECT_EQ(reap(), 0) << errors();
        ::close(input);
        input = -1;
        ASSERT_EQ(lines().size(), 3u) << errors();
        EXPECT_NE(errors().find(std::string(name) + " (it is not a regular file)"), std::string::npos)
            << errors();
        EXPECT_TRUE(fs::is_fifo(dir / name)) << "left as it was";
    }
}

}  // namespace
