// ProgressionStatus: the statuses of an analytics progression event, with the analytics service's own values.
#pragma once

#include <string_view>

namespace eng {

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

constexpr std::string_view progressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
        case ProgressionStatus::Undefined:
            break;
    }
    return "Undefined";
}

}  // namespace eng
