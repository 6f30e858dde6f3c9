/*
 * Plays a controller's state graph on one object, with a separate clock for each layer. Setters
 * write into one parameter list that the layers share; advance then moves a layer's time, raises
 * the clip events the step crossed and takes at most one transition. Event handlers may call play
 * in the middle of this, so enter and play bump a per-layer entry count, and a changed count tells
 * fireEvents and advance to drop the rest of the old state's step. Layers point at states inside
 * the controller, which controller_ keeps alive.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace eng {

namespace {
// More cycles than this in one advance means a stalled frame; firing thousands of events helps nobody.
constexpr int kMaxCyclesPerAdvance = 64;
const std::string kNoState;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    setController(std::move(controller));
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    params_.clear();
    // Without a controller, or with one that has no layers, a single blank layer remains, so play
    // and isInState still have something to work on.
    layers_.assign(controller_ && !controller_->layers.empty() ? controller_->layers.size() : 1, Layer{});
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters)
        params_.push_back({p.name, p.type, p.defaultValue});
    for (size_t i = 0; i < controller_->layers.size(); ++i)
        if (const AnimatorState* s = controller_->layers[i].entryState()) enter(layers_[i], *s, 0);
}

Animator::Param* Animator::findParam(std::string_view name) {
    for (Param& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Param* Animator::findParam(std::string_view name) const {
    return const_cast<Animator*>(this)->findParam(name);
}

// The type counts only when the parameter is created: setBool on a declared trigger leaves it a
// trigger, so a transition still consumes it. The reference points into params_ and is good until
// the next insertion.
Animator::Param& Animator::param(std::string_view name, AnimatorParameterType type) {
    if (Param* p = findParam(name)) return *p;
    params_.push_back({std::string(name), type, 0});
    return params_.back();
}

void Animator::setTrigger(std::string_view name) {
    param(name, AnimatorParameterType::Trigger).value = 1;
}
void Animator::resetTrigger(std::string_view name) {
    param(name, AnimatorParameterType::Trigger).value = 0;
}
bool Animator::isTriggerSet(std::string_view name) const {
    const Param* p = findParam(name);
    return p && p->value != 0;
}
void Animator::setBool(std::string_view name, bool value) {
    param(name, AnimatorParameterType::Bool).value = value ? 1.0f : 0.0f;
}
bool Animator::getBool(std::string_view name) const {
    return isTriggerSet(name);
}
void Animator::setFloat(std::string_view name, float value) {
    param(name, AnimatorParameterType::Float).value = value;
}
float Animator::getFloat(std::string_view name) const {
    const Param* p = findParam(name);
    return p ? p->value : 0.0f;
}
void Animator::setInteger(std::string_view name, int value) {
    param(name, AnimatorParameterType::Int).value = float(value);
}
int Animator::getInteger(std::string_view name) const {
    return int(std::lround(getFloat(name)));
}

void Animator::enter(Layer& layer, const AnimatorState& state, float normalizedTime) {
    layer.state = &state;
    layer.stateName = state.name;
    layer.time = normalizedTime;
    layer.fresh = true;
    ++layer.entries;
}

bool Animator::play(std::string_view state, int layerIndex, float normalizedTime) {
    if (layerIndex < 0 || size_t(layerIndex) >= layers_.size()) return false;
    Layer& layer = layers_[size_t(layerIndex)];
    // layer.state stays null here, so advance skips the layer and its time stays where play put
    // it.
    if (!controller_ || controller_->layers.empty()) {
        layer.stateName = std::string(state);
        layer.time = normalizedTime;
        layer.fresh = true;
        ++layer.entries;
        return true;
    }
    const AnimatorState* s = controller_->layers[size_t(layerIndex)].findState(state);
    if (!s) return false;
    enter(layer, *s, normalizedTime);
    return true;
}

bool Animator::isInState(int layer, std::string_view state) const {
    return layer >= 0 && size_t(layer) < layers_.size() && layers_[size_t(layer)].stateName == state;
}

const std::string& Animator::currentState(int layer) const {
    return layer >= 0 && size_t(layer) < layers_.size() ? layers_[size_t(layer)].stateName : kNoState;
}

float Animator::normalizedTime(int layer) const {
    return layer >= 0 && size_t(layer) < layers_.size() ? layers_[size_t(layer)].time : 0.0f;
}

Subscription Animator::onClipEvent(std::string_view name, std::function<void()> fn) {
    auto it = clipEvents_.find(name);
    if (it == clipEvents_.end()) it = clipEvents_.emplace(std::string(name), Event<>{}).first;
    return it->second.subscribe(std::move(fn));
}

void Animator::fireEvents(const Layer& layer, float from, float to) {
    const AnimatorState& s = *layer.state;
    if (s.events.empty() || clipEvents_.empty()) return;
    // Event times are unrolled over the cycles the step crossed: k + t for cycle k.
    int firstCycle = s.loop ? int(std::floor(from)) : 0;
    // A looping step from 0.9 to 2.1 visits cycles 0 to 2, so an event at 0.5 is tried at 0.5, 1.5
    // and 2.5 and fires once, at 1.5. A state that does not loop has only cycle 0, so its events
    // are not repeated as time runs past 1.
    int lastCycle = s.loop ? int(std::floor(to)) : 0;
    if (lastCycle - firstCycle > kMaxCyclesPerAdvance) firstCycle = lastCycle - kMaxCyclesPerAdvance;
    uint64_t entries = layer.entries;
    for (int k = firstCycle; k <= lastCycle; ++k) {
        for (const AnimatorClipEvent& e : s.events) {
            float at = float(k) + e.normalizedTime;
            // A step covers the times after from, up to and including to, so an event exactly on
            // the boundary of two steps fires once. The first step after entry includes from as
            // well; otherwise an event at 0 would be missed in a state entered at 0.
            bool after = layer.fresh ? at >= from : at > from;
            if (!after || at > to) continue;
            auto it = clipEvents_.find(e.name);
            if (it != clipEvents_.end()) it->second.raise();
            // A handler that switched the state ends this state's events.
            if (layer.entries != entries) return;
        }
    }
}

// An empty condition list holds, and a parameter neither declared nor set reads 0, so IfNot passes
// on it.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    using M = AnimatorCondition::Mode;
    for (const AnimatorCondition& c : t.conditions) {
        float v = getFloat(c.parameter);
        bool ok = false;
        switch (c.mode) {
            case M::If:
                ok = v != 0;
                break;
            case M::IfNot:
                ok = v == 0;
                break;
            case M::Greater:
                ok = v > c.threshold;
                break;
            case M::Less:
                ok = v < c.threshold;
                break;
            case M::Equals:
                ok = v == c.threshold;
                break;
            case M::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Runs only once a transition is certain to fire, so a trigger stays set while an exit time is
// still pending. Bools are left alone.
void Animator::consumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        Param* p = findParam(c.parameter);
        if (p && p->type == AnimatorParameterType::Trigger) p->value = 0;
    }
}

void Animator::checkTransitions(size_t layerIndex, float from) {
    Layer& layer = layers_[layerIndex];
    const AnimatorLayer& def = controller_->layers[layerIndex];
    const AnimatorState& current = *layer.state;
    auto exitReached = [&](const AnimatorTransition& t) {
        if (t.exitTime < 0) return true;
        if (!current.loop) return layer.time >= t.exitTime;
        float frac = layer.time - std::floor(layer.time);
        // The second test catches an exit point jumped over at the wrap: with exitTime 0.9 and a
        // step from 0.8 to 1.1 the fraction is only 0.1, but floor(0.2) = 0 exceeds floor(-0.1) =
        // -1.
        return frac >= t.exitTime || std::floor(layer.time - t.exitTime) > std::floor(from - t.exitTime);
    };
    // Any-state transitions take precedence, as in every state machine editor the content comes from.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : def.transitions) {
            bool anyState = t.from.empty();
            if (anyState != (pass == 0)) continue;
            if (!anyState && t.from != current.name) continue;
            if (anyState && !t.canTransitionToSelf && t.to == current.name) continue;
            if (!conditionsHold(t) || !exitReached(t)) continue;
            const AnimatorState* target = def.findState(t.to);
            if (!target) continue;
            consumeTriggers(t);
            enter(layer, *target, 0);
            return;
        }
    }
}

void Animator::advance(float dt) {
    for (size_t i = 0; i < layers_.size(); ++i) {
        Layer& layer = layers_[i];
        if (!layer.state) continue;
        const AnimatorState& s = *layer.state;
        uint64_t entries = layer.entries;
        float from = layer.time;
        // With speed 2 and a 4 second clip, a dt of 0.5 adds 0.25 of a cycle.
        float to = from + dt * s.speed / s.length;
        // Stored before the events are raised, so a handler that reads normalizedTime sees the end
        // of the step, and a time set by play in a handler is not overwritten.
        layer.time = to;
        fireEvents(layer, from, to);
        // The state a handler switched to keeps fresh set, so events at its entry time fire in the
        // next advance.
        if (layer.entries != entries) continue;
        // Cleared before the transition check, because enter sets it again for a new state.
        layer.fresh = false;
        if (controller_) checkTransitions(i, from);
    }
}

void Animator::onUpdate() {
    const Time& time = world().engine().time();
    advance((unscaledTime ? time.unscaledDeltaTime() : time.deltaTime()) * speed);
}

}  // namespace eng
