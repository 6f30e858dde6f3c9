// Services: the outside services the game talks to, handed around as one bundle of non-owning pointers.
// LocalServices (events.jsonl) and RecordingServices (tests) own real objects and fill one in.
#pragma once

#include "engine/services/AdMediationSdk.h"
#include "engine/services/AnalyticsSdk.h"
#include "engine/services/AttributionSdk.h"
#include "engine/services/Haptics.h"
#include "engine/services/PublisherKit.h"
#include "engine/services/ReviewApi.h"
#include "engine/services/SocialSdk.h"

namespace eng {

struct Settings;

struct Services {
    Haptics* haptics = nullptr;
    ReviewApi* review = nullptr;
    AnalyticsSdk* analytics = nullptr;
    PublisherKit* kit = nullptr;
    AttributionSdk* attribution = nullptr;
    SocialSdk* social = nullptr;
    AdMediationSdk* ads = nullptr;
    const Settings* settings = nullptr;  // the identifiers to start the SDKs with
};

}  // namespace eng
