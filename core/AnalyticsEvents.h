// AnalyticsEvents: how the game reports progress, as the lower folders see it. The analytics manager of
// services/ registers itself here while it lives; every call site asks Instance() first and sends nothing
// when there is none (a scene without analytics, a test). Names and arguments of the events are an external
// format: spelled as the call sites write them.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/services/ProgressionStatus.h"

namespace game {

// The kind of a level event; the publisher kit's mission type is the enumeration name.
enum class AnalyticType { Start = 0, Complete = 1, Fail = 2, Retry = 3 };

inline constexpr std::array<std::string_view, 4> kAnalyticTypeNames{"Start", "Complete", "Fail", "Retry"};
constexpr std::span<const std::string_view> enumNames(AnalyticType) {
    return kAnalyticTypeNames;
}

using ProgressionStatus = eng::ProgressionStatus;

class AnalyticsEvents {
public:
    // score -1: no score.
    virtual void FireProgressionAnalyticsEvent(ProgressionStatus progressionStatus,
                                               std::string_view eventName, std::string_view progression02,
                                               int score) = 0;
    virtual void FireDesignAnalyticsEvent(std::string_view eventName, float value) = 0;
    // One level event to both services.
    virtual void FireVeltoProgressionAnalyticsEvent(AnalyticType eventType, int levelID,
                                                    std::string_view eventName, int eventValue) = 0;

    static AnalyticsEvents* Instance();

protected:
    ~AnalyticsEvents() = default;
    static void Register(AnalyticsEvents* manager);
    static void Unregister(AnalyticsEvents* manager);  // only if it is the registered one
};

}  // namespace game
