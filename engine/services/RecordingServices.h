// RecordingServices: the services for tests. Every call lands in `recorder` as a JSON object (the same
// objects LocalServices writes as lines), and the review operations wait for the test to complete or fail
// them.
#pragma once

#include "engine/platform/Settings.h"
#include "engine/services/CallRecorder.h"
#include "engine/services/LocalSdks.h"
#include "engine/services/RecordingReviewApi.h"
#include "engine/services/Services.h"

namespace eng {

class RecordingServices {
public:
    explicit RecordingServices(Settings s = {}) : settings(std::move(s)) {}
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    Services services() {
        return Services{&haptics, &review, &analytics, &kit, &attribution, &social, &ads, &settings};
    }

    Settings settings;
    CallRecorder recorder;
    LocalHaptics haptics{recorder};
    RecordingReviewApi review{recorder};
    LocalAnalyticsSdk analytics{recorder};
    LocalPublisherKit kit{recorder};
    LocalAttributionSdk attribution{recorder};
    LocalSocialSdk social{recorder};
    LocalAdMediationSdk ads{recorder};
};

}  // namespace eng
