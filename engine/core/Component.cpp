/*
 * Connects a component to its surroundings: pose, world and name come from its object, enabling
 * goes through World, and routines and delayed calls go to the engine's routine scheduler with
 * this component as their host. Without an object these scheduler calls do nothing, apart from the
 * warning in startRoutine().
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}
World& Component::world() const {
    return object_->world();
}
const std::string& Component::name() const {
    return object_->name();
}

bool Component::isActiveAndEnabled() const {
    return live_;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Without an object, or during teardown, only the flag changes and no hook runs.
    if (!object_ || dying_) return;
    World& w = world();
    if (on) {
        // If the component is not awake or its object is inactive, just enabled_ is recorded here.
        if (awake_ && object_->activeInHierarchy() && !live_) w.enable(*this);
    } else if (live_) {
        w.disable(*this);
    }
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!object_ || dying_ || !object_->activeInHierarchy()) {
        Log::warning("Routine not started: '" + (object_ ? object_->name() : std::string("?")) +
                     "' is inactive or being destroyed");
        return {};
    }
    return world().engine().routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
    if (object_) world().engine().routines().stop(handle);
}

void Component::stopAllRoutines() {
    if (object_) world().engine().routines().stopAll(this);
}

void Component::invokeAfter(float gameSeconds, std::function<void()> fn) {
    // Unlike startRoutine(), this accepts an inactive object, and a refused fn is dropped without
    // a warning.
    if (!object_ || dying_) return;
    world().engine().routines().invokeAfter(this, gameSeconds, std::move(fn));
}

void Component::cancelInvokes() {
    if (object_) world().engine().routines().cancelInvokes(this);
}

}  // namespace eng
