// EventsFile: a ServiceCallSink that appends each call as one compact JSON line to a file (events.jsonl in
// the data directory). Lines are flushed at once so a crash loses none.
#pragma once

#include <cstdio>
#include <filesystem>

#include "engine/services/ServiceCallSink.h"

namespace eng {

class EventsFile : public ServiceCallSink {
public:
    // Opens in append mode (see openAppendFile); when that fails, one error line names the path and calls
    // are dropped.
    explicit EventsFile(const std::filesystem::path& path);
    ~EventsFile() override;
    EventsFile(const EventsFile&) = delete;
    EventsFile& operator=(const EventsFile&) = delete;

    void record(Json call) override;
    bool isOpen() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
};

}  // namespace eng
