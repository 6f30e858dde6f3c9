// Launch: runs the real executable on a fresh data directory of its own, with a script of automation commands,
// and reads its answers back, one JSON value a line. The game's log goes to stderr.txt in that directory.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Json.h"

namespace app::testing {

class Launch : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("ascentia-launch-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // One launch: extra goes on the command line after the data directory.
    std::vector<eng::Json> run(const std::string& script, int* exitCode = nullptr,
                               const std::string& extra = "--script ") {
        const std::filesystem::path file = dir / "script.txt";
        std::ofstream(file) << script;
        output = capture(extra + file.string(), exitCode);
        std::vector<eng::Json> answers;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) answers.push_back(eng::Json::parse(line));
        return answers;
    }
    // The executable's standard output for these arguments.
    std::string capture(const std::string& args, int* exitCode = nullptr) {
        const std::string cmd = std::string(ASCENTIA_BINARY) + " --headless --data-dir " + dir.string() + " " +
                                (tutorial ? "" : "--no-tutorial ") + args + " 2>" + (dir / "stderr.txt").string();
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return {};
        std::string out;
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        const int status = ::pclose(p);
        if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return out;
    }
    // A launch in which every command must succeed.
    std::vector<eng::Json> launch(const std::string& script) {
        int code = -1;
        std::vector<eng::Json> answers = run(script, &code);
        EXPECT_EQ(code, 0) << errors();
        for (const eng::Json& a : answers) EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
        return answers;
    }
    std::string errors() const {
        std::ifstream in(dir / "stderr.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The saved record as the preference store wrote it.
    eng::Json savedRecord() const {
        std::ifstream in(dir / "prefs.json");
        const eng::Json prefs = eng::Json::parse(in);
        return eng::Json::parse(prefs.at("Save_Data").get<std::string>());
    }

    std::filesystem::path dir;
    std::string output;
    // Launches play without the lessons unless a test is about them: a fresh game's buy panel then works
    // from the first frame.
    bool tutorial = false;
};

}  // namespace app::testing
