#include "engine/services/EventsFile.h"

#include <cerrno>
#include <cstring>

#include "engine/platform/Log.h"

namespace eng {

EventsFile::EventsFile(const std::filesystem::path& path) : file_(std::fopen(path.c_str(), "a")) {
    if (!file_)
        Log::error("Cannot open the events file " + path.string() + " (" + std::strerror(errno) +
                   "); service calls will not be written");
}

EventsFile::~EventsFile() {
    if (file_) std::fclose(file_);
}

void EventsFile::record(Json call) {
    if (!file_) return;
    const std::string line = dumpCompact(call) + "\n";
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
}

}  // namespace eng
