// A headless engine with in-memory preferences and a fake clock, for tests that run the core managers in a
// scene. Class-level state (singletons, static events) is reset around every test.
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
#include "engine/render/Screen.h"

namespace game::testing {

class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::StaticState::resetAll();
        eng::Screen::setSize(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight);
        headless = std::make_unique<eng::Headless>();
        engine().addSystem<eng::Platform>(prefs, clock, eng::Services{});
        auto scripted = std::make_unique<eng::ScriptedInput>();
        input = scripted.get();
        eng::installStandardSystems(engine(), std::move(scripted));
    }
    void TearDown() override {
        headless.reset();
        eng::StaticState::resetAll();
        eng::Screen::setSize(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight);
    }

    eng::Engine& engine() { return headless->engine(); }
    eng::World& world() { return headless->world(); }
    // Registers the builder as build index 0 and enters it; starts run with the first frame.
    void startScene(std::function<void(eng::World&)> build) {
        headless->addScene("Ascentia", std::move(build));
        headless->start(0);
    }
    void reload() {
        engine().scenes().loadScene(0);
        headless->frames(1);
    }
    std::string stored() const { return prefs.getString("Save_Data"); }

    eng::MemoryPreferenceStore prefs;
    eng::FakeClock clock;
    std::unique_ptr<eng::Headless> headless;
    eng::ScriptedInput* input = nullptr;
};

}  // namespace game::testing
