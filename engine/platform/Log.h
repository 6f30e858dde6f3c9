// Log: the engine's diagnostic lines. Every line goes to stderr and, once openFile() was called, to that
// file. Depends on the standard library only. Never pass secrets (tokens, keys) to it.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // Lines below the level are dropped from stderr and the file; a Capture still sees them.
    static void setLevel(LogLevel level);
    static LogLevel level();
    static std::optional<LogLevel> parseLevel(std::string_view name);  // "info" | "warning" | "error"
    static std::string_view levelName(LogLevel level);

    // Appends to the file from now on; false (and an error line on stderr) when it cannot be opened.
    static bool openFile(const std::string& path);
    static void closeFile();

    struct Line {
        LogLevel level;
        std::string text;
    };

    // Collects every line written while it lives (for tests). Captures may nest; each sees all lines.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<Line> lines() const;
        int count(std::string_view textPart) const;                  // lines containing textPart
        int count(LogLevel level, std::string_view textPart) const;  // ... at that level
        bool contains(std::string_view textPart) const { return count(textPart) > 0; }
        void clear();

    private:
        friend class Log;
        void add(LogLevel level, std::string_view text);
        mutable std::mutex mutex_;
        std::vector<Line> lines_;
    };
};

}  // namespace eng
