/*
 * Hands the ad mediation SDK its key and user id and then initializes it, doing nothing without an
 * ads service or a key.
 */
#include "services/AdMediationSetup.h"

#include "engine/platform/Log.h"
#include "services/ServicesAccess.h"

namespace game {

void AdMediationSetup::onCreate() {
    const eng::Services* s = CurrentServices();
    if (!s || !s->ads) return;
    const eng::Settings& settings = CurrentSettings();
    if (settings.adsSdkKey.empty()) {
        eng::Log::info(
            "Ad mediation SDK start skipped: no SDK key (settings.json \"adsSdkKey\" or "
            "ASCENTIA_ADS_SDK_KEY)");
        return;
    }
    s->ads->sdkInitialized.add([] {});
    // Key and user id are set before initialize, so the SDK has both when it starts.
    s->ads->setSdkKey(settings.adsSdkKey);
    s->ads->setUserId(settings.adsUserId.empty() ? kUserId : settings.adsUserId);
    s->ads->initialize({});
}

}  // namespace game
