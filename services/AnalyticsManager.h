// AnalyticsManager: the one entry point of the analytics events. It forwards each Fire call to the analytics
// SDK wrapper and the publisher kit's, survives scene loads with its object (the SDK start-ups on that object
// with it) and starts the attribution SDK once.
//
// Keep-first rule: a manager arriving with a reloaded scene while one lives switches its own object off and
// destroys it in its creation hook, before anything on that object has started, so no SDK starts twice.
#pragma once

#include <string>
#include <string_view>

#include "core/AnalyticsEvents.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"

namespace game {

class AnalyticsSdkSetup;
class SocialSdkManager;
class VeltoAnalyticsManager;

class AnalyticsManager : public Singleton<AnalyticsManager>, public AnalyticsEvents {
public:
    eng::Ref<SocialSdkManager> socialSdkManager;
    eng::Ref<AnalyticsSdkSetup> analyticsSdkSetup;
    eng::Ref<VeltoAnalyticsManager> veltoAnalyticsManager;

    // The live manager (the first one); null before it woke or after it went.
    static AnalyticsManager* Instance() { return StoredInstance(); }

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void FireProgressionAnalyticsEvent(ProgressionStatus progressionStatus, std::string_view eventName,
                                       std::string_view progression02, int score) override;
    void FireDesignAnalyticsEvent(std::string_view eventName, float value) override;
    void FireVeltoProgressionAnalyticsEvent(AnalyticType eventType, int levelID, std::string_view eventName,
                                            int eventValue) override;

    template <class V>
    void fields(V& v) {
        v("socialSdkManager", socialSdkManager);
        v("analyticsSdkSetup", analyticsSdkSetup);
        v("veltoAnalyticsManager", veltoAnalyticsManager);
    }

private:
    void InitAttribution(const std::string& token);
    bool duplicate_ = false;
};

}  // namespace game

// Its creation hook must run before those of the start-ups that share its object.
template <>
inline constexpr int eng::executionOrder<game::AnalyticsManager> = -200;
