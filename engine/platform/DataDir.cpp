/*
 * Picks the data directory and makes sure it exists. prepare runs resolve and then create: resolve
 * only chooses a path from the override or the environment and touches no disk, while create does
 * the checking and the making. The failures they look for are thrown as DataDirError, so a caller
 * has one type to catch for them.
 */
#include "engine/platform/DataDir.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace fs = std::filesystem;

EnvLookup processEnvironment() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

fs::path DataDir::resolve(const std::optional<fs::path>& override, const EnvLookup& env) {
    if (override && !override->empty()) return *override;
    // Relative XDG paths are invalid by the base-directory rules and get ignored.
    if (const char* xdg = env("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "ascentia";
    if (const char* home = env("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "ascentia";
    throw DataDirError(
        "Cannot find a data directory: HOME and XDG_DATA_HOME are not set; pass --data-dir DIR to choose "
        "one");
}

void DataDir::create(const fs::path& dir) {
    std::error_code ec;
    // status follows links, so a link to a directory is accepted; a directory that already exists
    // keeps its permissions.
    const fs::file_status st = fs::status(dir, ec);
    if (fs::exists(st)) {
        if (!fs::is_directory(st))
            throw DataDirError("Data directory " + dir.string() + " exists but is not a directory");
        return;
    }
    // A bare name such as saves has no parent, so this step is skipped for it.
    if (dir.has_parent_path()) {
        fs::create_directories(dir.parent_path(), ec);
        if (ec)
            throw DataDirError("Cannot create data directory " + dir.string() + ": creating " +
                               dir.parent_path().string() + " failed (" + ec.message() + ")");
    }
    // Saves and settings may hold identifiers: keep the folder private to the user.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        throw DataDirError("Cannot create data directory " + dir.string() + ": " + std::strerror(errno));
    // EEXIST passes above because another process may have made the path since the first check;
    // this makes sure that what is there is a directory.
    if (!fs::is_directory(dir, ec))
        throw DataDirError("Data directory " + dir.string() + " exists but is not a directory");
}

fs::path DataDir::prepare(const std::optional<fs::path>& override, const EnvLookup& env) {
    const fs::path dir = resolve(override, env);
    create(dir);
    return dir;
}

}  // namespace eng
