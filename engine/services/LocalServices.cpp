/*
 * Opens the events file and hands out the services that write to it. Declared before them, events_
 * is destroyed after them.
 */
#include "engine/services/LocalServices.h"

namespace eng {

LocalServices::LocalServices(const std::filesystem::path& dataDir, Settings settings)
    : settings_(std::move(settings)), events_(dataDir / "events.jsonl") {}

Services LocalServices::services() {
    return Services{&haptics_, &review_, &analytics_, &kit_, &attribution_, &social_, &ads_, &settings_};
}

}  // namespace eng
