/*
 * Holds one append stream from construction to destruction and writes recorded calls to it.
 */
#include "engine/services/EventsFile.h"

#include <string>

#include "engine/platform/AppendFile.h"
#include "engine/platform/Log.h"

namespace eng {

EventsFile::EventsFile(const std::filesystem::path& path) {
    std::string why;
    file_ = openAppendFile(path, &why);
    if (!file_)
        Log::error("Cannot open the events file " + path.string() + " (" + why +
                   "); service calls will not be written");
}

EventsFile::~EventsFile() {
    if (file_) std::fclose(file_);
}

void EventsFile::record(Json call) {
    if (!file_) return;
    // The newline is joined on first, so a single fwrite carries the whole line.
    const std::string line = dumpCompact(call) + "\n";
    std::fwrite(line.data(), 1, line.size(), file_);
    // Moves the line out of the stdio buffer.
    std::fflush(file_);
}

}  // namespace eng
