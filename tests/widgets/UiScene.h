// A headless engine with the standard systems, in-memory preferences and recorded services, for scenario
// tests of the interface pieces. Each test builds its scene in code; class-level state is reset around it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/EngineSetup.h"
#include "engine/core/Headless.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"
#include "engine/services/RecordingServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game::testing {

class UiScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        eng::StaticState::resetAll();
        eng::Screen::setSize(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight);
        headless = std::make_unique<eng::Headless>();
        engine().addSystem<eng::Platform>(prefs, clock, services.services());
        auto scripted = std::make_unique<eng::ScriptedInput>();
        input = scripted.get();
        eng::installStandardSystems(engine(), std::move(scripted));
    }
    void TearDown() override {
        headless.reset();
        eng::StaticState::resetAll();
    }

    eng::Engine& engine() { return headless->engine(); }
    eng::World& world() { return headless->world(); }
    float now() const { return headless->engine().time().time(); }
    float realNow() const { return headless->engine().time().unscaledTime(); }

    // Registers the builder as build index 0 and enters it; starts run with the first frame.
    void startScene(std::function<void(eng::World&)> build) {
        headless->addScene("Ascentia", std::move(build));
        headless->start(0);
    }
    void reload() {
        engine().scenes().loadScene(0);
        headless->frames(1);
    }
    void frames(int n) { headless->frames(n); }
    void seconds(float s) { headless->seconds(s); }

    static eng::Canvas& overlayCanvas(eng::World& w, const std::string& name) {
        eng::SceneObject& o = w.createObject(name);
        o.addComponent<eng::RectTransform>();
        return o.addComponent<eng::Canvas>();
    }
    // A centred element of the given size at pos (pixels from the screen's centre on a scale-1 canvas).
    static eng::RectTransform& element(eng::World& w, eng::Component& parent, const std::string& name,
                                       eng::Vec2 pos, eng::Vec2 size) {
        eng::SceneObject& o = w.createObject(name, &parent.transform());
        auto& r = o.addComponent<eng::RectTransform>();
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        return r;
    }

    eng::MemoryPreferenceStore prefs;
    eng::FakeClock clock;
    eng::RecordingServices services;
    std::unique_ptr<eng::Headless> headless;
    eng::ScriptedInput* input = nullptr;
};

}  // namespace game::testing
