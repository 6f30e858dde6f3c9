// CallRecorder: a ServiceCallSink that keeps the calls in memory, for tests.
#pragma once

#include <string_view>
#include <vector>

#include "engine/services/ServiceCallSink.h"

namespace eng {

class CallRecorder : public ServiceCallSink {
public:
    void record(Json call) override { calls_.push_back(std::move(call)); }

    const std::vector<Json>& calls() const { return calls_; }
    std::vector<Json> callsOf(std::string_view sdk) const;  // in order, only that "sdk"
    void clear() { calls_.clear(); }

private:
    std::vector<Json> calls_;
};

}  // namespace eng
