// AnalyticsSdkSetup: starts the analytics SDK and sends it progression and design events.
#pragma once

#include <string_view>

#include "core/AnalyticsEvents.h"
#include "engine/core/Component.h"

namespace game {

class AnalyticsSdkSetup : public eng::Component {
public:
    void onStart() override;
    // An empty progression02 and a score of -1 leave those parts out of the event.
    void FireProgressionEvent(ProgressionStatus progressionStatus, std::string_view progression01,
                              std::string_view progression02, int score);
    void FireDesignEvent(std::string_view eventName, float value);

    template <class V>
    void fields(V&) {}
};

}  // namespace game
