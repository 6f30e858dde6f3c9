// ShippedScreens: the game scene as it ships, headless, with the production view shown: the upgrade pages,
// the tab strip and the purchase popup as a player meets them. Buttons are pressed by name, as the
// automation does, so a hidden or disabled button fails the press.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/scenes/AscentiaScene.h"
#include "core/ConsumableManager.h"
#include "engine/EngineSetup.h"
#include "engine/content/Assets.h"
#include "engine/core/Headless.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "production/Area.h"
#include "production/AreaManager.h"
#include "production/Facility.h"
#include "production/ProductionManager.h"

namespace game::testing {

// Each test gets an app of its own: SetUp builds and starts it and TearDown destroys it, with the
// static state reset on both sides so that what one test leaves there does not reach the next. A
// derived fixture that overrides SetUp must call this one first, since the helpers below go
// through the running scene.
class ShippedScreens : public ::testing::Test {
protected:
    void SetUp() override {
        eng::StaticState::resetAll();
        eng::Screen::setSize(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight);
        assets = std::make_unique<eng::Assets>(ASCENTIA_CONTENT_DIR);
        headless = std::make_unique<eng::Headless>();
        // The platform gets the in-memory store and the fake clock held by this fixture, so runs
        // do not depend on the machine's own settings or date.
        headless->engine().addSystem<eng::Platform>(prefs, clock, eng::Services{});
        eng::installStandardSystems(headless->engine(), std::make_unique<eng::ScriptedInput>());
        // The builder reads assets through the captured fixture, so assets has to exist before the
        // scene is built.
        headless->addScene("Ascentia", [this](eng::World& w) { buildAscentiaScene(w, *assets); });
        headless->start(0);
        headless->frames(1);
        ProductionManager::Instance()->ShowView(true);
        headless->frames(1);
    }
    void TearDown() override {
        // The scene is torn down while the static state is still in place; resetting first would
        // pull it from under objects that are still alive.
        headless.reset();
        eng::StaticState::resetAll();
    }
    void seconds(float s) { headless->engine().runSeconds(s); }
    void frames(int n) { headless->frames(n); }
    AreaManager& area(int i) { return *ProductionManager::Instance()->areaManagers[size_t(i)]; }
    Facility& facility(int a, const std::string& name) {
        // The first facility with the name wins. On a miss the test is marked failed but goes on,
        // and the area's first facility is returned only because a reference must refer to
        // something; the area must therefore have at least one.
        for (Facility* f : area(a).area->facilities)
            if (f->facilityName == name) return *f;
        ADD_FAILURE() << "no facility " << name;
        return *area(a).area->facilities.front();
    }
    ConsumableManager& money() { return *ConsumableManager::Instance(); }
    eng::SceneObject* shown(const std::string& name) { return headless->world().find(name); }
    // False when no shown, interactable button has that name.
    bool press(const std::string& name) {
        // The click is called on the component itself, with no pointer event sent through the
        // scripted input.
        eng::SceneObject* o = shown(name);
        eng::Button* b = o ? o->getComponent<eng::Button>() : nullptr;
        if (!b || !b->isInteractable()) return false;
        b->click();
        return true;
    }
    std::string textUnder(const std::string& object, const std::string& child) {
        eng::SceneObject* o = shown(object);
        // A missing object or child gives a bracketed marker instead of a failure, so a comparison
        // in the test prints which of the two was absent.
        if (!o) return "<" + object + " hidden>";
        for (eng::Text* t : o->getComponentsInChildren<eng::Text>())
            if (t->object().name() == child) return t->text;
        return "<no " + child + ">";
    }

    // Members are destroyed in reverse order, so headless, declared last, goes before the clock,
    // store and assets it was set up with, even if TearDown did not run.
    std::unique_ptr<eng::Assets> assets;
    eng::MemoryPreferenceStore prefs;
    eng::FakeClock clock;
    std::unique_ptr<eng::Headless> headless;
};

}  // namespace game::testing
