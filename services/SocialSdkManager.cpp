/*
 * Initializes the social SDK with the configured app id, and activates its app events once it is
 * initialized.
 */
#include "services/SocialSdkManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "services/ServicesAccess.h"

namespace game {

// Covers an SDK that is already running when this component is created; otherwise nothing is
// activated here.
void SocialSdkManager::onCreate() {
    const eng::Services* s = CurrentServices();
    if (s && s->social && s->social->isInitialized()) s->social->activateApp();
}

void SocialSdkManager::onStart() {
    const eng::Services* s = CurrentServices();
    if (!s || !s->social) return;
    const std::string& appId = CurrentSettings().socialAppId;
    if (appId.empty()) {
        eng::Log::info(
            "Social SDK start skipped: no app id (settings.json \"socialAppId\" or ASCENTIA_SOCIAL_APP_ID)");
        return;
    }
    eng::SocialSdk::InitArgs args;
    args.appId = appId;
    s->social->init(args);
}

void SocialSdkManager::InitCallback() {
    const eng::Services* s = CurrentServices();
    if (s && s->social && s->social->isInitialized())
        s->social->activateApp();
    else
        eng::Log::info("Failed to Initialize the Social SDK");
}

// Hiding the game sets the time scale to 0, and showing it sets 1 whatever the scale was before.
void SocialSdkManager::OnHideGame(bool isGameShown) {
    eng::Engine::current().time().setTimeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace game
