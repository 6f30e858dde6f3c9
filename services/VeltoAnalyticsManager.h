// VeltoAnalyticsManager: starts the publisher's analytics kit and sends it the level events.
#pragma once

#include <optional>
#include <string_view>

#include "core/AnalyticsEvents.h"
#include "engine/core/Component.h"

namespace game {

class VeltoAnalyticsManager : public eng::Component {
public:
    void onStart() override;
    void TriggerVeltoProgressionAnalyticsEvent(AnalyticType eventType, int levelID,
                                               std::string_view eventName,
                                               std::optional<int> eventValue = std::nullopt);

    template <class V>
    void fields(V&) {}
};

}  // namespace game
