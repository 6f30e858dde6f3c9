// readRegularFile: the whole text of a file the game reads at start (preferences, settings). It opens only
// regular files: a FIFO, a device or a directory in the file's place is reported instead of blocking the
// start or being read as garbage. A file that exists but cannot be read is reported apart from one that is
// missing, so callers never take a read error for an empty or damaged file.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace eng {

struct FileRead {
    enum class Status { Missing, Read, NotRegular, Failed };
    Status status = Status::Missing;
    std::string text;     // the file's bytes, when Read
    std::string problem;  // why not, when NotRegular or Failed: "is a directory", "Permission denied"
};

FileRead readRegularFile(const std::filesystem::path& file);

// Where a store reads its file from; tests hand in one that fails.
using FileSource = std::function<FileRead(const std::filesystem::path&)>;

}  // namespace eng
