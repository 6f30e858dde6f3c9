/*
 * Looks up states by name and builds a controller from JSON, checking it on the way.
 * animatorControllerFromJson walks the parameters, then each layer, and hands states and
 * conditions to their own parse functions; plain optional fields go through get, which supplies
 * the fallback. A path such as layers[0].transitions[2] is passed down so that fail can name the
 * bad field in the exception. The result is built in a local value, so a failure leaves the caller
 * with no half-filled controller.
 */
#include "engine/anim/AnimatorController.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::ordered_json;

// With duplicate names the first state wins. The pointer goes into states, so it is good only
// while that vector is unchanged.
const AnimatorState* AnimatorLayer::findState(std::string_view stateName) const {
    for (const AnimatorState& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

// Null when the layer has no states or defaultState names none of them; Animator then leaves that
// layer without a state until play enters one.
const AnimatorState* AnimatorLayer::entryState() const {
    if (!defaultState.empty()) return findState(defaultState);
    return states.empty() ? nullptr : &states.front();
}

namespace {

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw std::runtime_error("animator controller: " + where + ": " + what);
}

// Only a missing key gives the fallback. A key that is present with null or an unconvertible value
// fails, naming the field. find also returns the end for a value that is not an object, so such a
// value reads as having no fields.
template <class T>
T get(const Json& j, const char* key, T fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const Json::exception&) {
        fail(where + "." + key, "wrong type");
    }
}

AnimatorParameterType parseType(const std::string& s, const std::string& where) {
    if (s == "trigger") return AnimatorParameterType::Trigger;
    if (s == "bool") return AnimatorParameterType::Bool;
    if (s == "float") return AnimatorParameterType::Float;
    if (s == "int") return AnimatorParameterType::Int;
    fail(where, "unknown parameter type \"" + s + "\"");
}

AnimatorCondition::Mode parseMode(const std::string& s, const std::string& where) {
    using M = AnimatorCondition::Mode;
    if (s == "if") return M::If;
    if (s == "ifNot") return M::IfNot;
    if (s == "greater") return M::Greater;
    if (s == "less") return M::Less;
    if (s == "equals") return M::Equals;
    if (s == "notEqual") return M::NotEqual;
    fail(where, "unknown condition mode \"" + s + "\"");
}

// Takes a short form, ["Speed", "greater", 0.5], or an object with the same three fields. The
// threshold may be left out of either and is then 0; the mode may be left out only of the object,
// where it means "if".
AnimatorCondition parseCondition(const Json& j, const std::string& where) {
    AnimatorCondition c;
    if (j.is_array()) {
        if (j.size() < 2 || !j[0].is_string() || !j[1].is_string())
            fail(where, "expected [parameter, mode, threshold?]");
        c.parameter = j[0].get<std::string>();
        c.mode = parseMode(j[1].get<std::string>(), where);
        if (j.size() > 2) {
            if (!j[2].is_number()) fail(where, "threshold must be a number");
            c.threshold = j[2].get<float>();
        }
        return c;
    }
    if (!j.is_object()) fail(where, "expected an array or an object");
    c.parameter = get<std::string>(j, "parameter", "", where);
    if (c.parameter.empty()) fail(where, "missing parameter");
    c.mode = parseMode(get<std::string>(j, "mode", "if", where), where);
    c.threshold = get<float>(j, "threshold", 0.0f, where);
    return c;
}

AnimatorState parseState(const Json& j, const std::string& where) {
    if (!j.is_object()) fail(where, "expected an object");
    AnimatorState s;
    s.name = get<std::string>(j, "name", "", where);
    if (s.name.empty()) fail(where, "missing name");
    s.length = get<float>(j, "length", 1.0f, where);
    // Animator::advance divides by the length, so zero must not get through. The negated test
    // turns away NaN too.
    if (!(s.length > 0)) fail(where + ".length", "must be positive");
    s.loop = get<bool>(j, "loop", true, where);
    s.speed = get<float>(j, "speed", 1.0f, where);
    if (auto it = j.find("events"); it != j.end()) {
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& e = (*it)[i];
            std::string at = where + ".events[" + std::to_string(i) + "]";
            AnimatorClipEvent ev;
            if (e.is_array() && e.size() == 2 && e[0].is_number() && e[1].is_string()) {
                ev.normalizedTime = e[0].get<float>();
                ev.name = e[1].get<std::string>();
            } else if (e.is_object()) {
                ev.normalizedTime = get<float>(e, "time", 0.0f, at);
                ev.name = get<std::string>(e, "name", "", at);
            } else {
                fail(at, "expected [time, name] or {\"time\", \"name\"}");
            }
            // An event's time is a share of one cycle, and Animator::fireEvents adds the cycle
            // number to it; both ends, 0 and 1, are allowed.
            if (ev.name.empty() || ev.normalizedTime < 0 || ev.normalizedTime > 1)
                fail(at, "needs a name and a time in 0..1");
            s.events.push_back(std::move(ev));
        }
    }
    return s;
}

}  // namespace

AnimatorController animatorControllerFromJson(const Json& j) {
    if (!j.is_object()) fail("root", "expected an object");
    AnimatorController c;
    c.name = get<std::string>(j, "name", "", "root");
    if (auto it = j.find("parameters"); it != j.end()) {
        for (size_t i = 0; i < it->size(); ++i) {
            std::string at = "parameters[" + std::to_string(i) + "]";
            const Json& p = (*it)[i];
            AnimatorParameter param;
            param.name = get<std::string>(p, "name", "", at);
            if (param.name.empty()) fail(at, "missing name");
            param.type = parseType(get<std::string>(p, "type", "bool", at), at);
            // Defaults are held as floats whatever the type, so true becomes 1, and a number is
            // accepted without regard to the declared type.
            if (auto d = p.find("default"); d != p.end()) {
                if (d->is_boolean())
                    param.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
                else if (d->is_number())
                    param.defaultValue = d->get<float>();
                else
                    fail(at + ".default", "wrong type");
            }
            c.parameters.push_back(std::move(param));
        }
    }
    auto layers = j.find("layers");
    if (layers == j.end() || !layers->is_array() || layers->empty())
        fail("layers", "at least one layer is needed");
    for (size_t li = 0; li < layers->size(); ++li) {
        std::string at = "layers[" + std::to_string(li) + "]";
        const Json& lj = (*layers)[li];
        AnimatorLayer layer;
        layer.name = get<std::string>(lj, "name", layer.name, at);
        // States are read before defaultState and the transitions, because both are checked with
        // findState against the finished list.
        if (auto it = lj.find("states"); it != lj.end())
            for (size_t si = 0; si < it->size(); ++si)
                layer.states.push_back(parseState((*it)[si], at + ".states[" + std::to_string(si) + "]"));
        layer.defaultState = get<std::string>(lj, "defaultState", "", at);
        if (!layer.defaultState.empty() && !layer.findState(layer.defaultState))
            fail(at + ".defaultState", "no state named \"" + layer.defaultState + "\"");
        if (auto it = lj.find("transitions"); it != lj.end()) {
            for (size_t ti = 0; ti < it->size(); ++ti) {
                std::string tat = at + ".transitions[" + std::to_string(ti) + "]";
                const Json& tj = (*it)[ti];
                AnimatorTransition t;
                t.from = get<std::string>(tj, "from", "", tat);
                // A missing from, an empty one and "*" all end up empty, which
                // Animator::checkTransitions reads as any state.
                if (t.from == "*") t.from.clear();
                t.to = get<std::string>(tj, "to", "", tat);
                // State names are never empty here, as parseState refuses them, so a transition
                // without a target fails as well.
                if (!layer.findState(t.to)) fail(tat + ".to", "no state named \"" + t.to + "\"");
                if (!t.from.empty() && !layer.findState(t.from))
                    fail(tat + ".from", "no state named \"" + t.from + "\"");
                // -1 means no exit time: the transition may fire as soon as its conditions hold.
                t.exitTime = get<float>(tj, "exitTime", -1.0f, tat);
                t.canTransitionToSelf = get<bool>(tj, "canTransitionToSelf", false, tat);
                if (auto cs = tj.find("conditions"); cs != tj.end())
                    for (size_t ci = 0; ci < cs->size(); ++ci)
                        t.conditions.push_back(
                            parseCondition((*cs)[ci], tat + ".conditions[" + std::to_string(ci) + "]"));
                layer.transitions.push_back(std::move(t));
            }
        }
        c.layers.push_back(std::move(layer));
    }
    return c;
}

}  // namespace eng
