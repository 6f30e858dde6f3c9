/*
 * Holds one process-wide pointer to the registered analytics receiver, which it does not own; the
 * engine's static reset also clears it.
 */
#include "core/AnalyticsEvents.h"

#include "engine/core/StaticState.h"

namespace game {

namespace {
AnalyticsEvents* g_registered = nullptr;
const bool g_reset = eng::StaticState::registerReset([] { g_registered = nullptr; });
}  // namespace

AnalyticsEvents* AnalyticsEvents::Instance() {
    (void)g_reset;
    return g_registered;
}

void AnalyticsEvents::Register(AnalyticsEvents* manager) {
    g_registered = manager;
}

void AnalyticsEvents::Unregister(AnalyticsEvents* manager) {
    // A manager that has already been replaced must not remove its successor.
    if (g_registered == manager) g_registered = nullptr;
}

}  // namespace game
