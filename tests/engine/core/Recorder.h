// Test helpers: components that write every hook they receive into one shared list, so a test can compare the
// order of calls with the expected list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace eng::test {

inline std::vector<std::string>& hookLog() {
    static std::vector<std::string> log;
    return log;
}

// Lifecycle hooks only; frame hooks are recorded when `frames` is set.
class Recorder : public Component {
public:
    explicit Recorder(std::string label, bool frames = false) : label(std::move(label)), frames(frames) {}

    void onCreate() override { note("create", onCreateDo); }
    void onEnable() override { note("enable", onEnableDo); }
    void onStart() override { note("start", onStartDo); }
    void onFixedUpdate() override {
        if (frames) note("fixed", onFixedDo);
    }
    void onUpdate() override {
        if (frames) note("update", onUpdateDo);
    }
    void onLateUpdate() override {
        if (frames) note("late", onLateDo);
    }
    void onDisable() override { note("disable", onDisableDo); }
    void onDestroy() override { note("destroy", onDestroyDo); }

    std::string label;
    bool frames;
    std::function<void(Recorder&)> onCreateDo, onEnableDo, onStartDo, onFixedDo, onUpdateDo, onLateDo,
        onDisableDo, onDestroyDo;

private:
    void note(const char* hook, const std::function<void(Recorder&)>& action) {
        hookLog().push_back(label + ":" + hook);
        if (action) action(*this);
    }
};

// Same hooks, created and started before every default-order component.
class EarlyRecorder : public Recorder {
public:
    using Recorder::Recorder;
};
class LateRecorder : public Recorder {
public:
    using Recorder::Recorder;
};

// Overrides no hook at all.
class Inert : public Component {};

}  // namespace eng::test

template <>
inline constexpr int eng::executionOrder<eng::test::EarlyRecorder> = -100;
template <>
inline constexpr int eng::executionOrder<eng::test::LateRecorder> = 100;
