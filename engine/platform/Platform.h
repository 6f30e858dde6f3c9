// Platform: the process's outside world as the game sees it: the preference store, the wall clock, the
// outside services and the data directory. The executable (or a test) owns the real objects and registers one
// Platform system on the engine; game code reaches it with Platform::get().
#pragma once

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/services/Services.h"

namespace eng {

class Platform : public EngineSystem {
public:
    Platform(PreferenceStore& prefs, Clock& clock, Services services, std::filesystem::path dataDir = {})
        : prefs_(&prefs), clock_(&clock), services_(services), dataDir_(std::move(dataDir)) {}

    static Platform& get() { return Engine::current().system<Platform>(); }

    PreferenceStore& prefs() const { return *prefs_; }
    Clock& clock() const { return *clock_; }
    const Services& services() const { return services_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    PreferenceStore* prefs_;
    Clock* clock_;
    Services services_;
    std::filesystem::path dataDir_;
};

}  // namespace eng
