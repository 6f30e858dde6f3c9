// LocalServices: the services of a desktop run. Every SDK call is appended to events.jsonl in the data
// directory; the review request succeeds at once.
#pragma once

#include <filesystem>

#include "engine/platform/Settings.h"
#include "engine/services/EventsFile.h"
#include "engine/services/LocalReviewApi.h"
#include "engine/services/LocalSdks.h"
#include "engine/services/Services.h"

namespace eng {

class LocalServices {
public:
    LocalServices(const std::filesystem::path& dataDir, Settings settings);
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // Pointers into this object; valid while it lives.
    Services services();
    const Settings& settings() const { return settings_; }

private:
    Settings settings_;
    EventsFile events_;
    LocalHaptics haptics_{events_, true};
    LocalReviewApi review_{events_};
    LocalAnalyticsSdk analytics_{events_};
    LocalPublisherKit kit_{events_};
    LocalAttributionSdk attribution_{events_};
    LocalSocialSdk social_{events_};
    LocalAdMediationSdk ads_{events_};
};

}  // namespace eng
