// Animator: runs an AnimatorController on its object: parameters set by game code, the current state per
// layer, clip events at normalised times. Advanced by deltaTime * speed in its frame hook, which runs after
// the game's own frame hooks (execution order 1000), so a trigger set in a frame is taken up in that frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {

class Animator : public Component {
public:
    float speed = 1;
    bool unscaledTime = false;  // advance on real time (runs while the game is paused)

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Resets every layer to its entry state and the parameters to the controller's defaults.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Parameters the controller does not declare are created on first set; unknown ones read 0 / false.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;

    // Enters the state at once (from normalizedTime); false when the layer has no such state. Without a
    // controller any name is accepted, so a content-less animator still answers isInState.
    bool play(std::string_view state, int layer = 0, float normalizedTime = 0);
    bool isInState(int layer, std::string_view state) const;
    const std::string& currentState(int layer = 0) const;
    // Grows past 1 as cycles complete (a looping state at 2.25 is a quarter into its third cycle).
    float normalizedTime(int layer = 0) const;
    int layerCount() const { return int(layers_.size()); }

    // fn for every clip event of that name, on any layer.
    [[nodiscard]] Subscription onClipEvent(std::string_view name, std::function<void()> fn);

    // Advances every layer by dt seconds of animation time (speed already applied by the caller).
    void advance(float dt);
    void onUpdate() override;

private:
    struct Param {
        std::string name;
        AnimatorParameterType type;
        float value;
    };
    struct Layer {
        const AnimatorState* state = nullptr;  // null without a controller
        std::string stateName;
        float time = 0;
        bool fresh = true;  // entered since the last advance: events at the entry time still fire
        uint64_t entries = 0;
    };

    Param* findParam(std::string_view name);
    const Param* findParam(std::string_view name) const;
    Param& param(std::string_view name, AnimatorParameterType type);
    void enter(Layer& layer, const AnimatorState& state, float normalizedTime);
    void fireEvents(const Layer& layer, float from, float to);
    bool conditionsHold(const AnimatorTransition& t) const;
    void consumeTriggers(const AnimatorTransition& t);
    void checkTransitions(size_t layerIndex, float from);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Param> params_;
    std::vector<Layer> layers_{1};
    std::map<std::string, Event<>, std::less<>> clipEvents_;
};

template <>
inline constexpr int executionOrder<Animator> = 1000;

}  // namespace eng
