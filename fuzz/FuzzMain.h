// The shared driver of the fuzz targets: --runs N (or --seconds S) inputs from a seeded Mutator, each handed
// to the target, which aborts on a broken property (the sanitizer build aborts on memory and undefined
// behaviour faults too). Before the target runs, the input is written to fuzz-last-input.bin, so the input
// of a crash is there to replay with --replay FILE.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/Mutator.h"

extern "C" void __sanitizer_set_report_fd(void* fd) __attribute__((weak));

namespace fuzz {

// Where the driver and the sanitizers report; the game's own log lines (thousands, one per forgiven value)
// go nowhere.
inline int& reportFd() {
    static int fd = 2;
    return fd;
}

inline void silenceTheLog() {
    reportFd() = ::dup(2);
    if (__sanitizer_set_report_fd)
        __sanitizer_set_report_fd(reinterpret_cast<void*>(std::intptr_t(reportFd())));
    if (!std::freopen("/dev/null", "w", stderr)) reportFd() = 2;
}

struct Target {
    const char* name;
    std::vector<std::string> corpus;
    std::vector<std::string> dictionary;
    size_t maxLength;
    std::function<void(const std::string&)> run;
};

[[noreturn]] inline void broken(const std::string& what, const std::string& input) {
    const std::string text = "fuzz: property broken: " + what + "\ninput (" + std::to_string(input.size()) +
                             " bytes) kept in fuzz-last-input.bin\n";
    if (::write(reportFd(), text.data(), text.size()) < 0) std::abort();
    std::abort();
}

inline int drive(int argc, char** argv, Target target) {
    long runs = 1000;
    double seconds = 0;
    std::uint64_t seed = 1;
    std::string replay, keep = "fuzz-last-input.bin";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--runs")
            runs = std::stol(v);
        else if (k == "--seconds")
            seconds = std::stod(v);
        else if (k == "--seed")
            seed = std::stoull(v);
        else if (k == "--replay")
            replay = v;
        else if (k == "--keep")
            keep = v;
        else {
            std::cerr << "usage: " << argv[0]
                      << " [--runs N | --seconds S] [--seed N] [--replay FILE] [--keep FILE]\n";
            return 2;
        }
    }
    if (!replay.empty()) {
        std::ifstream in(replay, std::ios::binary);
        if (!in) {
            std::cerr << "fuzz: cannot read " << replay << "\n";
            return 2;
        }
        target.run(std::string(std::istreambuf_iterator<char>(in), {}));
        std::cout << "fuzz " << target.name << ": replayed " << replay << " without a fault\n";
        return 0;
    }
    silenceTheLog();
    Mutator mutator(seed, target.corpus, target.dictionary, target.maxLength);
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    long done = 0;
    auto one = [&](const std::string& input) {
        std::ofstream(keep, std::ios::binary | std::ios::trunc) << input;
        target.run(input);
    };
    for (const std::string& s : target.corpus) one(s);
    double lastReport = 0;
    while (seconds > 0 ? elapsed() < seconds : done < runs) {
        one(mutator.next());
        ++done;
        if (elapsed() - lastReport >= 10) {
            lastReport = elapsed();
            std::cout << "fuzz " << target.name << ": " << done << " executions, " << long(done / elapsed())
                      << "/s\n"
                      << std::flush;
        }
    }
    std::remove(keep.c_str());
    std::cout << "fuzz " << target.name << ": " << done << " executions in " << elapsed() << " s (seed "
              << seed << "), no fault\n";
    return 0;
}

}  // namespace fuzz
