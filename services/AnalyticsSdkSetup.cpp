/*
 * Starts the analytics SDK and picks the progression overload that matches the parts an event has,
 * doing nothing when no SDK is available.
 */
#include "services/AnalyticsSdkSetup.h"

#include "services/ServicesAccess.h"

namespace game {

void AnalyticsSdkSetup::onStart() {
    if (const eng::Services* s = CurrentServices(); s && s->analytics) s->analytics->initialize();
}

// The two tests are independent, which gives four calls. Only -1 means no score: an empty p02 with
// score 0 still sends the 0.
void AnalyticsSdkSetup::FireProgressionEvent(ProgressionStatus status, std::string_view p01,
                                             std::string_view p02, int score) {
    const eng::Services* s = CurrentServices();
    eng::AnalyticsSdk* sdk = s ? s->analytics : nullptr;
    if (!sdk) return;
    if (p02.empty()) {
        if (score == -1)
            sdk->progression(status, p01);
        else
            sdk->progression(status, p01, score);
    } else {
        if (score == -1)
            sdk->progression(status, p01, p02);
        else
            sdk->progression(status, p01, p02, score);
    }
}

void AnalyticsSdkSetup::FireDesignEvent(std::string_view eventName, float value) {
    if (const eng::Services* s = CurrentServices(); s && s->analytics) s->analytics->design(eventName, value);
}

}  // namespace game
