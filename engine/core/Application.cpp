/*
 * Records the process-level signals and passes each one on through broadcast() to the active,
 * enabled components that override its hook.
 */
#include "engine/core/Application.h"

#include "engine/core/World.h"

namespace eng {

namespace {
template <class F>
void broadcast(World& world, Hook hook, F&& call) {
    for (Component* c : world.componentsInCreationOrder(true))
        if (c->overrides(hook) && c->isActiveAndEnabled()) call(*c);
}
}  // namespace

void Application::notifyFocus(bool focused) {
    // Set before the broadcast, so a hook that asks focused() sees the new state.
    focused_ = focused;
    broadcast(*world_, kHookApplicationFocus, [focused](Component& c) { c.onApplicationFocus(focused); });
}

void Application::notifyPause(bool paused) {
    paused_ = paused;
    broadcast(*world_, kHookApplicationPause, [paused](Component& c) { c.onApplicationPause(paused); });
}

void Application::notifyQuit() {
    if (quitNotified_) return;
    // Set first, so a hook that calls notifyQuit() again returns at once.
    quitNotified_ = true;
    broadcast(*world_, kHookApplicationQuit, [](Component& c) { c.onApplicationQuit(); });
}

}  // namespace eng
