/*
 * Starts the publisher kit and translates progression events into its level calls. One LevelCall
 * is filled the same way for each event type, and the type then selects which kit method receives
 * it.
 */
#include "services/VeltoAnalyticsManager.h"

#include <string>

#include "engine/content/Fields.h"
#include "services/ServicesAccess.h"

namespace game {

void VeltoAnalyticsManager::onStart() {
    if (const eng::Services* s = CurrentServices(); s && s->kit) s->kit->gameStart();
}

void VeltoAnalyticsManager::TriggerVeltoProgressionAnalyticsEvent(AnalyticType eventType, int levelID,
                                                                  std::string_view eventName,
                                                                  std::optional<int> eventValue) {
    const eng::Services* s = CurrentServices();
    eng::PublisherKit* kit = s ? s->kit : nullptr;
    if (!kit) return;
    eng::LevelCall call;
    call.level = levelID;
    // The attempt is a constant 1; repeated tries are not counted here.
    call.attempt = 1;
    // A missing value is sent as 0, so the kit cannot tell it from a real score of 0.
    call.score = eventValue.value_or(0);
    call.missionType = std::string(eng::enumName(eventType));
    call.missionName = std::string(eventName);
    switch (eventType) {
        case AnalyticType::Start:
            kit->levelStart(call);
            break;
        case AnalyticType::Complete:
            kit->levelComplete(call);
            break;
        case AnalyticType::Fail:
            kit->levelFail(call);
            break;
        case AnalyticType::Retry:
            kit->levelRestart(call);
            break;
    }
}

}  // namespace game
