/*
 * Routes analytics events to their receivers and starts the attribution SDK. Creation decides
 * whether this instance is the live one; a duplicate sets duplicate_, and its later hooks then
 * return at once. The live one registers itself on creation and unregisters on destruction. Events
 * whose receiver is absent are dropped silently, neither queued nor logged.
 */
#include "services/AnalyticsManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/services/AnalyticsSdk.h"
#include "services/AnalyticsSdkSetup.h"
#include "services/ServicesAccess.h"
#include "services/SocialSdkManager.h"
#include "services/VeltoAnalyticsManager.h"

namespace game {

void AnalyticsManager::onCreate() {
    AnalyticsManager* stored = StoredInstance();
    if (stored && stored != this) {
        // Set before the object is switched off and destroyed, so that onDestroy already sees it.
        duplicate_ = true;
        object().setActive(false);
        world().destroy(object());
        return;
    }
    StoreInstance(this);
    Register(this);
    object().markSurvivesSceneLoads();
}

void AnalyticsManager::onStart() {
    if (duplicate_) return;
    InitAttribution(CurrentSettings().attributionToken);
}

void AnalyticsManager::onDestroy() {
    // A duplicate never registered, so its end must not touch the stored instance or the
    // registration of the live manager.
    if (duplicate_) return;
    Unregister(this);
    Singleton<AnalyticsManager>::onDestroy();
}

// Log level and background sending are set before start, so they apply from the beginning. An
// empty token skips the start with a log line and leaves the rest of the manager working.
void AnalyticsManager::InitAttribution(const std::string& token) {
    const eng::Services* s = CurrentServices();
    if (!s || !s->attribution) return;
    if (token.empty()) {
        eng::Log::info(
            "Attribution SDK start skipped: no app token (settings.json \"attributionToken\" or "
            "ASCENTIA_ATTRIBUTION_TOKEN)");
        return;
    }
    eng::AttributionSdk::Config config;
    config.token = token;
    config.production = true;
    config.allowSuppressLogLevel = true;
    s->attribution->setLogLevelInfo();
    s->attribution->setSendInBackground(true);
    s->attribution->start(config);
}

void AnalyticsManager::FireProgressionAnalyticsEvent(ProgressionStatus progressionStatus,
                                                     std::string_view eventName,
                                                     std::string_view progression02, int score) {
    if (AnalyticsSdkSetup* sdk = analyticsSdkSetup.get())
        sdk->FireProgressionEvent(progressionStatus, eventName, progression02, score);
}

void AnalyticsManager::FireDesignAnalyticsEvent(std::string_view eventName, float value) {
    // The SDK directly, as the wrapper's own design call would do the same.
    const eng::Services* s = CurrentServices();
    if (s && s->analytics) s->analytics->design(eventName, value);
}

// Sends one event to two receivers, each checked separately, so a missing one does not silence the
// other. The wrapper gets the level as text: level 7 arrives as progression02 "7".
void AnalyticsManager::FireVeltoProgressionAnalyticsEvent(AnalyticType eventType, int levelID,
                                                          std::string_view eventName, int eventValue) {
    ProgressionStatus status = ProgressionStatus::Undefined;
    switch (eventType) {
        case AnalyticType::Start:
            status = ProgressionStatus::Start;
            break;
        case AnalyticType::Complete:
            status = ProgressionStatus::Complete;
            break;
        case AnalyticType::Fail:
            status = ProgressionStatus::Fail;
            break;
        // The progression status has no case for a retry here, so it stays Undefined for the
        // wrapper; the publisher kit still receives the real event type.
        case AnalyticType::Retry:
            break;
    }
    // An eventValue of -1 drops the score in the wrapper, while the kit is given -1 as it is.
    if (AnalyticsSdkSetup* sdk = analyticsSdkSetup.get())
        sdk->FireProgressionEvent(status, eventName, std::to_string(levelID), eventValue);
    if (VeltoAnalyticsManager* kit = veltoAnalyticsManager.get())
        kit->TriggerVeltoProgressionAnalyticsEvent(eventType, levelID, eventName, eventValue);
}

}  // namespace game
