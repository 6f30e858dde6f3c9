// AnalyticsSdk: progression events (one or two progression strings, optional score) and design events.
#pragma once

#include <string_view>

#include "engine/services/ProgressionStatus.h"

namespace eng {

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual void initialize() = 0;
    virtual void progression(ProgressionStatus status, std::string_view p01) = 0;
    virtual void progression(ProgressionStatus status, std::string_view p01, int score) = 0;
    virtual void progression(ProgressionStatus status, std::string_view p01, std::string_view p02) = 0;
    virtual void progression(ProgressionStatus status, std::string_view p01, std::string_view p02,
                             int score) = 0;
    virtual void design(std::string_view name, float value) = 0;
};

}  // namespace eng
