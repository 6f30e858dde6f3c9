// openAppendFile: opens a line file of the data directory (the log, the events file) for appending, creating
// it when absent. Only a regular file is taken: a FIFO in its place would block the open until a reader
// came, a device would swallow the lines. A file whose last byte is not a newline (a crash mid-line, an
// editor) gets one first, so the next line starts on its own.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace eng {

// Null with *error saying why when the file cannot be used.
std::FILE* openAppendFile(const std::filesystem::path& path, std::string* error);

}  // namespace eng
