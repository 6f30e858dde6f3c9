// AnimatorController: the state graph an Animator runs, built by content and shared by every animator using
// it. A layer holds states (a clip length, looping, events at normalised times), a default state and
// transitions from one state or from any state, guarded by conditions on the animator's parameters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: non-zero is set
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::If;  // If / IfNot test a bool or trigger; the others compare a number with threshold
    std::string parameter;
    float threshold = 0;
};

struct AnimatorClipEvent {
    float normalizedTime = 0;  // 0..1 within one cycle of the clip
    std::string name;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds of one cycle at speed 1
    bool loop = true;
    float speed = 1;
    std::vector<AnimatorClipEvent> events{};
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    // All must hold; the triggers among them are consumed when the transition fires.
    std::vector<AnimatorCondition> conditions{};
    float exitTime = -1;               // >= 0: also waits until the state's normalised time reaches it
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    std::vector<AnimatorState> states;
    std::string defaultState;                     // empty: the first state
    std::vector<AnimatorTransition> transitions;  // checked in order, any-state ones first

    const AnimatorState* findState(std::string_view stateName) const;
    const AnimatorState* entryState() const;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
};

// {"name":..,"parameters":[{"name":"Click","type":"trigger"}],"layers":[{"states":[{"name":"Idle","length":1,
//  "loop":true,"events":[[0.5,"EndCycle"]]}],"defaultState":"Idle","transitions":[{"from":"*","to":"Pop",
//  "conditions":[["Click","if"]]}]}]}. Throws std::runtime_error naming the offending field.
AnimatorController animatorControllerFromJson(const nlohmann::ordered_json& j);

}  // namespace eng
