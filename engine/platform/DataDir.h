// DataDir: where the player's files live (prefs.json, settings.json, events.jsonl, ascentia.log).
// Order: --data-dir, then $XDG_DATA_HOME/ascentia, then $HOME/.local/share/ascentia.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace eng {

class DataDirError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads an environment variable; nullptr when unset. Tests pass their own.
using EnvLookup = std::function<const char*(const char* name)>;
EnvLookup processEnvironment();

class DataDir {
public:
    // Throws DataDirError when there is no override and neither variable gives a usable directory.
    static std::filesystem::path resolve(const std::optional<std::filesystem::path>& override,
                                         const EnvLookup& env = processEnvironment());
    // Creates the directory (and missing parents; the directory itself with mode 0700). Throws DataDirError
    // naming the path and the reason when it cannot be created or is not a directory.
    static void create(const std::filesystem::path& dir);
    // resolve + create; the override is the --data-dir option (empty or nullopt: none).
    static std::filesystem::path prepare(const std::optional<std::filesystem::path>& override,
                                         const EnvLookup& env = processEnvironment());
};

}  // namespace eng
