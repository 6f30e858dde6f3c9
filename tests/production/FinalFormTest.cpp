// A final form on a small fixture (tests/production/fixture/scenes/final_form.json): a tap ends its cycle
// once, and not while the tutorial keeps touches on its own interface.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/EngineSetup.h"
#include "engine/anim/Animator.h"
#include "engine/content/Assets.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Headless.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "production/ProductionTypes.h"
#include "production/Resource.h"
#include "tests/production/FixtureDir.h"

namespace game {
namespace {

using test::kFixture;

// Taps a final form through scripted touches and watches two signs of the answer: hasTriggered on
// the form and the Click trigger on its animator. The touches pass through the engine's input and
// camera, so the flag that keeps them for the tutorial is tested where it acts. The three taps
// share one form and their order matters: the blocked tap has to come while the form is still
// untouched.
TEST(FinalForm, ATapEndsTheCycleOnceAndNotWhileTheTutorialHoldsTheTouches) {
    eng::StaticState::resetAll();
    eng::Assets assets{kFixture.string()};
    eng::MemoryPreferenceStore prefs;
    eng::FakeClock clock;
    eng::Headless headless;
    headless.engine().addSystem<eng::Platform>(prefs, clock, eng::Services{});
    auto scripted = std::make_unique<eng::ScriptedInput>();
    // Taken before the move below: the engine then owns the object, but its address stays the
    // same, so the test can go on feeding it touches.
    eng::ScriptedInput& input = *scripted;
    eng::installStandardSystems(headless.engine(), std::move(scripted));
    headless.addScene("Form", [&](eng::World& w) {
        eng::World::DeferHooks defer(w);
        eng::SceneLoader(assets).build(w, {"scenes/final_form.json"});
    });
    headless.start(0);
    headless.frames(1);
    auto& form = *headless.world().findObjectOfType<FinalResourceForm>();
    eng::Animator& anim = *form.anim;
    // Projecting the form's position gives the pixel it is drawn at, so the tap hits it wherever
    // the scene puts camera and form.
    const eng::Vec3 at = eng::Camera::main()->worldToScreenPoint(form.transform().position());
    const auto tap = [&] {
        input.touchBegin(0, {at.x, at.y});
        // A frame runs between touch and release so that the engine sees each of them on its own.
        headless.frames(1);
        input.touchEnd(0);
        headless.frames(1);
    };

    ProductionHooks::preventClickThroughUI = true;
    tap();
    EXPECT_FALSE(form.hasTriggered()) << "the tutorial keeps the touch";
    EXPECT_FALSE(anim.isTriggerSet("Click"));

    ProductionHooks::preventClickThroughUI = false;
    tap();
    EXPECT_TRUE(form.hasTriggered());
    EXPECT_TRUE(anim.isTriggerSet("Click"));
    // The trigger is cleared by hand, as otherwise it would still be set from the first tap and a
    // second answer could not be told from it.
    anim.resetTrigger("Click");
    tap();
    EXPECT_FALSE(anim.isTriggerSet("Click")) << "a form tapped twice animates once";
    form.TriggerEndCycle();
    EXPECT_FALSE(anim.isTriggerSet("Click"));
    eng::StaticState::resetAll();
}

}  // namespace
}  // namespace game
