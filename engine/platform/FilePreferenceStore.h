// FilePreferenceStore: the player's PreferenceStore, one JSON object in a file (prefs.json): strings as
// strings, floats as numbers in their shortest form, ints as integers, so each value reads back with its
// kind; values of other kinds are kept and written back as they were. save() is crash-safe: write
// prefs.json.tmp, fsync it, rename it over prefs.json, fsync the directory, so a crash at any moment leaves
// either the old or the new file whole.
//
// Only text that was read and does not parse is damage: that file is moved aside to
// prefs.json.damaged-<time> (never overwritten or deleted), one error line says where, and the store starts
// empty. A file that is there but cannot be read (no permission, a directory or a FIFO in its place) is left
// exactly as it is: the store starts empty and refuses to save over it for the whole session.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/RegularFile.h"

namespace eng {

class FilePreferenceStore : public PreferenceStore {
public:
    explicit FilePreferenceStore(std::filesystem::path file, FileSource source = readRegularFile);

    bool hasKey(std::string_view key) const override { return values_.hasKey(key); }
    PreferenceKind kindOf(std::string_view key) const override { return values_.kindOf(key); }
    std::string textOf(std::string_view key) const override { return values_.textOf(key); }
    std::string getString(std::string_view key, std::string def = {}) const override;
    void setString(std::string_view key, std::string value) override;
    float getFloat(std::string_view key, float def = 0) const override { return values_.getFloat(key, def); }
    void setFloat(std::string_view key, float value) override;
    int getInt(std::string_view key, int def = 0) const override { return values_.getInt(key, def); }
    void setInt(std::string_view key, int value) override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    void save() override { flush(); }

    // Writes the values if anything changed since the last good flush. False (with an error line) when the
    // file could not be written; the values stay in memory and the old file stays whole.
    bool flush();
    // Whether the last flush that had something to write failed: what the process reports when it exits.
    bool lastFlushFailed() const { return lastFlushFailed_; }
    bool dirty() const { return dirty_; }
    const std::filesystem::path& path() const { return path_; }
    // Where a damaged file was moved at load, if it was.
    const std::optional<std::filesystem::path>& damagedCopy() const { return damagedCopy_; }
    // True when the file could not be read, or was damaged and could not be moved aside: saving is refused
    // so it is never overwritten.
    bool savingDisabled() const { return savingDisabled_; }

    // Test seam: called after each step of a flush; throwing from it stands for a crash at that moment.
    enum class FlushStep { TempPartlyWritten, TempWritten, TempSynced, Renamed, DirectorySynced };
    void setFaultHook(std::function<void(FlushStep)> hook) { faultHook_ = std::move(hook); }

private:
    void load(const FileSource& source);
    void setAside(const std::string& problem);
    bool write();
    std::filesystem::path tempPath();
    void step(FlushStep s) {
        if (faultHook_) faultHook_(s);
    }

    std::filesystem::path path_;
    MemoryPreferenceStore values_;
    bool dirty_ = false;
    bool savingDisabled_ = false;
    bool lastFlushFailed_ = false;
    bool refusalReported_ = false;
    std::string unreadable_;                          // why the file could not be read; empty when it could
    std::optional<std::filesystem::path> spareTemp_;  // used while prefs.json.tmp is not a file
    std::optional<std::filesystem::path> damagedCopy_;
    std::function<void(FlushStep)> faultHook_;
};

}  // namespace eng
