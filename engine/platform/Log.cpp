/*
 * Sends each diagnostic line to the live captures first, then, if its level passes the threshold,
 * to stderr and the open log file. One shared state object holds the threshold, the file and the
 * list of captures, and its mutex is held for a whole write, so lines from several threads do not
 * mix. Captures add themselves to that list when built and leave it when destroyed. The mutex is
 * not recursive, so code that runs while holding it must not log.
 */
#include "engine/platform/Log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "engine/platform/AppendFile.h"
#include "engine/platform/DateTime.h"

namespace eng {

namespace {

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    std::FILE* file = nullptr;
    std::vector<Log::Capture*> captures;
};

// The state is built on first use, so a static initialiser in another file can log whatever the
// initialisation order.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void Log::warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void Log::error(std::string_view text) {
    write(LogLevel::Error, text);
}

// Lock order is the state's mutex, then a capture's own inside add(). The capture's readers take
// only their own, so the two cannot deadlock.
void Log::write(LogLevel lineLevel, std::string_view text) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    for (Capture* c : s.captures) c->add(lineLevel, text);
    // This test comes after the captures have been served, which is how they see lines below the
    // threshold.
    if (lineLevel < s.level) return;
    const std::string_view name = levelName(lineLevel);
    // A string_view need not end in a null, so the length is passed as the precision, which printf
    // takes as an int.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(text.size()), text.data());
    if (s.file) {
        const std::string when = formatLocalDateTime(std::chrono::system_clock::now());
        std::fprintf(s.file, "%s [%.*s] %.*s\n", when.c_str(), static_cast<int>(name.size()), name.data(),
                     static_cast<int>(text.size()), text.data());
        // A crash right after an error is when the log matters most.
        std::fflush(s.file);
    }
}

void Log::setLevel(LogLevel newLevel) {
    std::lock_guard lock(state().mutex);
    state().level = newLevel;
}

LogLevel Log::level() {
    std::lock_guard lock(state().mutex);
    return state().level;
}

// The match is exact and case-sensitive: "Info" gives nullopt.
std::optional<LogLevel> Log::parseLevel(std::string_view name) {
    if (name == "info") return LogLevel::Info;
    if (name == "warning") return LogLevel::Warning;
    if (name == "error") return LogLevel::Error;
    return std::nullopt;
}

std::string_view Log::levelName(LogLevel lineLevel) {
    switch (lineLevel) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

bool Log::openFile(const std::string& path) {
    std::string reason;
    // Opened before the lock is taken, because the failure path calls error(), which takes the
    // same mutex. A failed open leaves the current file as it was.
    std::FILE* f = openAppendFile(path, &reason);
    if (!f) {
        error("Cannot open the log file " + path + " (" + reason + "); logging to stderr only");
        return false;
    }
    std::lock_guard lock(state().mutex);
    if (state().file) std::fclose(state().file);
    state().file = f;
    return true;
}

void Log::closeFile() {
    std::lock_guard lock(state().mutex);
    if (state().file) std::fclose(state().file);
    // With null here write() skips the file, and a second closeFile() does nothing.
    state().file = nullptr;
}

Log::Capture::Capture() {
    std::lock_guard lock(state().mutex);
    state().captures.push_back(this);
}

Log::Capture::~Capture() {
    // Waits for a write in progress, so write() cannot call add() on a capture that is already
    // gone.
    std::lock_guard lock(state().mutex);
    auto& list = state().captures;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Log::Capture::add(LogLevel lineLevel, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({lineLevel, std::string(text)});
}

// Returns a copy, so the caller can walk it while other threads keep logging.
std::vector<Log::Line> Log::Capture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

int Log::Capture::count(std::string_view textPart) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
        // An empty textPart is found in every line, so count("") is the number of lines held.
        return l.text.find(textPart) != std::string::npos;
    }));
}

int Log::Capture::count(LogLevel lineLevel, std::string_view textPart) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.level == lineLevel && l.text.find(textPart) != std::string::npos;
    }));
}

void Log::Capture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace eng
