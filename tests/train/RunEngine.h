// RunEngine: a headless engine whose frames each last exactly one physics step, with the standard systems,
// scripted input and an in-memory preference store; class-level state is reset around every test.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/EngineSetup.h"
#include "engine/core/Headless.h"
#include "engine/core/StaticState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Platform.h"

namespace game::testing {

class RunEngine : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        eng::StaticState::resetAll();
        prefs = std::make_unique<eng::MemoryPreferenceStore>();
        headless = std::make_unique<eng::Headless>(eng::EngineConfig{}, kStep);
        headless->engine().addSystem<eng::Platform>(*prefs, clock, eng::Services{});
        auto scripted = std::make_unique<eng::ScriptedInput>();
        input = scripted.get();
        eng::installStandardSystems(headless->engine(), std::move(scripted));
    }
    void TearDown() override {
        headless.reset();
        eng::StaticState::resetAll();
    }

    eng::World& world() { return headless->world(); }
    // Registers the builder as "Ascentia", build index 0, enters it and runs the first frame.
    void startScene(std::function<void(eng::World&)> build) {
        headless->addScene("Ascentia", std::move(build));
        headless->start(0);
        headless->frames(1);
    }
    std::string stored() const { return prefs->getString("Save_Data"); }

    std::unique_ptr<eng::MemoryPreferenceStore> prefs;
    eng::FakeClock clock;
    std::unique_ptr<eng::Headless> headless;
    eng::ScriptedInput* input = nullptr;
};

}  // namespace game::testing
