/*
 * Keeps the preferences in memory, reads them from a JSON file once in the constructor, and writes
 * the whole set back on flush. Changes go to values_ and set dirty_; flush skips a clean store,
 * refuses when loading set savingDisabled_, and otherwise calls write, which fills a temporary
 * file and renames it over the real one. Loading tells three troubles apart: a missing file gives
 * an empty store, an unreadable one blocks saving, and a damaged one is moved aside so that saving
 * can go on.
 */
#include "engine/platform/FilePreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>

#include <fmt/format.h>

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Owns one descriptor and closes it when the scope ends, early returns and exceptions included.
// Copying is deleted because two owners would close the same number twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

std::string errnoText() {
    return std::strerror(errno);
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal that arrived before any byte was written is no failure, so the same bytes
            // are tried again. A short write also goes round the loop, from the first byte not yet
            // taken.
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string fileStamp() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&t, &tm);
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                       tm.tm_hour, tm.tm_min, tm.tm_sec);
}

// Moves `from` to a name that does not exist yet; link + unlink cannot replace an existing file by accident.
std::optional<fs::path> moveToFreshName(const fs::path& from, const std::string& baseName,
                                        std::string& problem) {
    // For the base name x the candidates are x, x-2, x-3 and so on up to x-999, so two damaged
    // files stamped in the same second get different names.
    for (int n = 1; n < 1000; ++n) {
        const fs::path to = n == 1 ? fs::path(baseName) : fs::path(fmt::format("{}-{}", baseName, n));
        if (::link(from.c_str(), to.c_str()) == 0) {
            if (::unlink(from.c_str()) != 0) {
                // The text is taken before the second unlink, which may change errno. Removing the
                // new link leaves the file under its old name only.
                problem = "unlink: " + errnoText();
                ::unlink(to.c_str());
                return std::nullopt;
            }
            return to;
        }
        if (errno == EEXIST) continue;
        // No hard links here (or a directory): fall back to a checked rename.
        std::error_code ec;
        // rename replaces an existing target silently, hence this check. symlink_status does not
        // follow links, so a dangling link also counts as a taken name.
        if (fs::exists(fs::symlink_status(to, ec))) continue;
        if (::rename(from.c_str(), to.c_str()) == 0) return to;
        problem = "rename: " + errnoText();
        return std::nullopt;
    }
    problem = "no free name";
    return std::nullopt;
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(fs::path file, FileSource source) : path_(std::move(file)) {
    load(source);
}

std::string FilePreferenceStore::getString(std::string_view key, std::string def) const {
    return values_.getString(key, std::move(def));
}

void FilePreferenceStore::setString(std::string_view key, std::string value) {
    values_.setString(key, std::move(value));
    dirty_ = true;
}

void FilePreferenceStore::setFloat(std::string_view key, float value) {
    values_.setFloat(key, value);
    dirty_ = true;
}

void FilePreferenceStore::setInt(std::string_view key, int value) {
    values_.setInt(key, value);
    dirty_ = true;
}

void FilePreferenceStore::deleteKey(std::string_view key) {
    // Removing an absent key changes nothing, so the store stays clean. The setters do not
    // compare, and mark it dirty even when the value is the same.
    if (!values_.hasKey(key)) return;
    values_.deleteKey(key);
    dirty_ = true;
}

void FilePreferenceStore::deleteAll() {
    if (values_.values().empty()) return;
    values_.deleteAll();
    dirty_ = true;
}

void FilePreferenceStore::load(const FileSource& source) {
    FileRead file = source(path_);
    if (file.status == FileRead::Status::Missing) return;  // first launch: an empty store
    if (file.status != FileRead::Status::Read) {
        // Nothing was read, so nothing is known to be damaged: the file stays where it is, and no save may
        // replace what could be a whole game the player cannot see this session.
        unreadable_ = file.problem;
        // Only loading sets this flag and nothing clears it, so it holds for the life of the
        // object.
        savingDisabled_ = true;
        Log::error(
            fmt::format("Preferences file {} cannot be read ({}); it is left as it is. The game starts "
                        "with empty preferences and will not save this session; fix the file and "
                        "start again to get the saved game back",
                        path_.string(), file.problem));
        return;
    }

    std::string parseError;
    const std::optional<Json> root = parseJson(file.text, &parseError);
    if (!root) {
        setAside("is not valid JSON: " + parseError);
        return;
    }
    if (!root->is_object()) {
        setAside("does not hold a JSON object");
        return;
    }
    // Values go straight into values_ and not through the setters of this class, so dirty_ stays
    // false and a flush with no later change writes nothing.
    for (const auto& [key, v] : root->items()) {
        std::string kind;
        if (v.is_string()) {
            values_.set(key, v.get<std::string>());
            continue;
        }
        // The parser types a number by its spelling: 2.0 arrives here as a float, 2 goes to the
        // integer branch.
        if (v.is_number_float()) {
            const double d = v.get<double>();
            // A double such as 1e39 does not fit a float, whose limit is about 3.4e38, so it is
            // kept as a ForeignValue instead of being cast.
            if (std::fabs(d) <= std::numeric_limits<float>::max()) {
                values_.set(key, static_cast<float>(d));
                continue;
            }
            kind = "a number beyond the float range";
        } else if (int i = 0; v.is_number_integer() && readIfPresent(*root, key, i)) {
            values_.set(key, i);
            continue;
        } else {
            kind = v.is_number() ? "an integer beyond the int range" : std::string("a ") + v.type_name();
        }
        // Kept as it was so that the next save writes it back; the game never reads it.
        values_.set(key, ForeignValue{dumpCompact(v)});
        Log::warning(fmt::format(
            "Preferences file {}: key \"{}\" holds {}, not a string, float or int; kept as it is, not used",
            path_.string(), key, kind));
    }
}

void FilePreferenceStore::setAside(const std::string& problem) {
    std::string moveProblem;
    const std::string base = path_.string() + ".damaged-" + fileStamp();
    damagedCopy_ = moveToFreshName(path_, base, moveProblem);
    if (damagedCopy_) {
        Log::error(fmt::format("Preferences file {} {}; moved it to {} and started with empty preferences",
                               path_.string(), problem, damagedCopy_->string()));
        // The path is free now, so saving stays allowed and the next flush with changes creates a
        // new file there.
        return;
    }
    savingDisabled_ = true;
    Log::error(
        fmt::format("Preferences file {} {} and could not be moved aside ({}); started with empty "
                    "preferences and will not save over it until it is removed",
                    path_.string(), problem, moveProblem));
}

fs::path FilePreferenceStore::tempPath() {
    const fs::path usual = path_.string() + ".tmp";
    struct stat st {};
    // lstat looks at the link itself, so a symbolic link is not taken for a regular file even if
    // it points to one.
    if (::lstat(usual.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return usual;
    // Something that is not a file sits on the usual name (a directory, a FIFO, a link): leave it alone
    // and write through a fresh name beside it instead (the same one all session), so saving still works.
    if (spareTemp_) return *spareTemp_;
    std::string pattern = path_.string() + ".tmp-XXXXXX";
    // mkstemp fills in the XXXXXX in place and creates the file. Only the name is kept, since
    // write opens it again, and creates it again once a rename has used it up.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return usual;
    ::close(fd);
    spareTemp_ = pattern;
    Log::warning(fmt::format("Preferences: {} is not a regular file; saving through {} instead",
                             usual.string(), pattern));
    return *spareTemp_;
}

bool FilePreferenceStore::flush() {
    if (!dirty_) {
        lastFlushFailed_ = false;
        return true;
    }
    if (savingDisabled_) {
        lastFlushFailed_ = true;
        // dirty_ stays set, so each later flush is refused too, but the error line is logged just
        // once.
        if (!refusalReported_) {
            refusalReported_ = true;
            Log::error(fmt::format("Preferences not saved this session: {} {} and is kept as it is",
                                   path_.string(),
                                   unreadable_.empty() ? "is damaged and still in place"
                                                       : "cannot be read (" + unreadable_ + ")"));
        }
        return false;
    }
    lastFlushFailed_ = !write();
    return !lastFlushFailed_;
}

bool FilePreferenceStore::write() {
    Json root = Json::object();
    // A ForeignValue holds JSON text, so it is parsed again to go out as the value it was: [1,2]
    // stays an array and does not become a quoted string.
    for (const auto& [key, value] : values_.values()) {
        if (const auto* s = std::get_if<std::string>(&value))
            root[key] = *s;
        else if (const auto* f = std::get_if<float>(&value))
            root[key] = jsonFloat(*f);
        else if (const auto* i = std::get_if<int>(&value))
            root[key] = *i;
        else if (std::optional<Json> kept = parseJson(std::get<ForeignValue>(value).json))
            root[key] = std::move(*kept);
    }
    const std::string text = dumpCompact(root) + "\n";

    const fs::path tmp = tempPath();
    // A bare file name has no parent, and the directory sync below still needs something to open.
    const fs::path dir = path_.has_parent_path() ? path_.parent_path() : fs::path(".");
    auto fail = [&](const char* what) {
        // Read first, because unlink may change errno. The Fd in the calling scope closes only
        // after this has returned, so it cannot disturb it either.
        const std::string reason = errnoText();
        ::unlink(tmp.c_str());
        Log::error(fmt::format("Preferences not saved to {}: {} failed ({})", path_.string(), what, reason));
        return false;
    };

    {
        // O_TRUNC clears what an interrupted flush may have left under this name, and O_NOFOLLOW
        // makes the open fail if the name has become a link.
        Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.get() < 0) return fail("creating the temporary file");
        // The text goes out in two halves only so that the fault hook can stop a flush with the
        // file partly written.
        const size_t half = text.size() / 2;
        if (!writeAll(fd.get(), text.data(), half)) return fail("writing");
        step(FlushStep::TempPartlyWritten);
        if (!writeAll(fd.get(), text.data() + half, text.size() - half)) return fail("writing");
        step(FlushStep::TempWritten);
        // The data must reach the disk before the rename does; otherwise a power failure could
        // leave the real name on an incomplete file.
        if (::fsync(fd.get()) != 0) return fail("fsync of the temporary file");
        step(FlushStep::TempSynced);
        // release hands the descriptor over, so the destructor does not close it a second time and
        // the result of close can be checked.
        if (::close(fd.release()) != 0) return fail("closing the temporary file");
    }
    // Both temporary names are path_ plus a suffix, so the rename stays within one directory and
    // replaces the old file in one step.
    if (::rename(tmp.c_str(), path_.c_str()) != 0) return fail("renaming the temporary file");
    step(FlushStep::Renamed);
    {
        // Without this the rename itself may be lost on power failure, bringing back the old file.
        Fd dfd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // The new file is already in place, so a failure here is only a warning and the flush
        // still counts as good.
        if (dfd.get() < 0 || ::fsync(dfd.get()) != 0)
            Log::warning(fmt::format("Preferences saved to {}, but syncing its directory failed ({})",
                                     path_.string(), errnoText()));
    }
    step(FlushStep::DirectorySynced);
    // Cleared last: a failed step or a hook that throws leaves the store dirty, and the next flush
    // tries again.
    dirty_ = false;
    return true;
}

}  // namespace eng
