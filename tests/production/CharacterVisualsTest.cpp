// Character looks on a small fixture (a body with a few options per part, tests/production/fixture) and on
// the shipped wardrobe: which outfit an index draws, which parts an outfit shows, and clients dressed anew
// each time their house shows them.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scenes/AscentiaScene.h"
#include "engine/EngineSetup.h"
#include "engine/content/Assets.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Headless.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "production/Area.h"
#include "production/AreaManager.h"
#include "production/CharacterVisuals.h"
#include "production/Facility.h"
#include "production/ProductionManager.h"
#include "production/WorkSpot.h"
#include "production/WorkerKinds.h"
#include "tests/production/FixtureDir.h"

namespace game {
namespace {

using test::kFixture;

// Loads the small look scene and checks how outfit indices become visible body parts. The wardrobe
// asset turns an index into a CharacterVisual, SetupVisual puts that outfit on the scene's one
// dummy, and Worn reads back what is showing, so the tests compare whole outfits instead of single
// objects. The last test leaves this class aside and builds the shipped scene by hand, because it
// needs real houses and workers to see clients dressed when they are shown.
class Looks : public ::testing::Test {
protected:
    void SetUp() override {
        eng::StaticState::resetAll();
        headless.engine().addSystem<eng::Platform>(prefs, clock, eng::Services{});
        eng::installStandardSystems(headless.engine(), std::make_unique<eng::ScriptedInput>());
        headless.addScene("Look", [this](eng::World& w) {
            eng::World::DeferHooks defer(w);
            eng::SceneLoader(assets).build(w, {"scenes/look.json"});
        });
        headless.start(0);
        headless.frames(1);
    }
    void TearDown() override { eng::StaticState::resetAll(); }
    Character& dummy() { return *headless.world().findObjectOfType<Character>(); }

    eng::Assets assets{kFixture.string()};
    eng::MemoryPreferenceStore prefs;
    eng::FakeClock clock;
    // Declared last, so it is destroyed first: the engine holds systems and a scene callback that
    // were given the assets, prefs and clock above, and those have to outlive it.
    eng::Headless headless;
};

TEST_F(Looks, AnIndexDrawsItsOutfitClampedAndMinusOneDrawsAnyAndAnEmptyListGivesNoParts) {
    const auto& wardrobe = assets.get<CharacterVisualSO>("asset:wardrobe");
    const std::vector<CharacterVisual>& clients = wardrobe.clientVisuals;
    ASSERT_EQ(clients.size(), 3u);
    struct Case {
        int index;
        CharacterVisual expected;
    };
    // An index outside 0 to 2 is pulled to the nearest end: -5 gives outfit 0, while 3 and 99 give
    // outfit 2. -1 is missing here because it is no clamped index but asks for a random outfit.
    const std::vector<Case> cases = {
        {0, clients[0]}, {2, clients[2]}, {-5, clients[0]}, {3, clients[2]}, {99, clients[2]}};
    for (const Case& c : cases)
        EXPECT_EQ(wardrobe.GetClientVisual(c.index), c.expected) << "index " << c.index;
    EXPECT_EQ(wardrobe.GetWorkerVisual(0), CharacterVisual{}) << "no staff outfits: no parts";
    EXPECT_EQ(wardrobe.GetWorkerVisual(-1), CharacterVisual{});
    // The mafia list goes through the same -1 draw, and the answer here has to be its first
    // outfit.
    EXPECT_EQ(wardrobe.GetMafiaVisual(-1), wardrobe.mafiaVisuals[0]);
    std::set<int> drawn;
    // 200 draws from three outfits make it practically impossible that one of them is missed by
    // chance, so a missing number means the draw does not reach the whole list.
    for (int i = 0; i < 200; ++i) {
        const CharacterVisual v = wardrobe.GetClientVisual(-1);
        for (int k = 0; k < 3; ++k)
            if (v == clients[size_t(k)]) drawn.insert(k);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2})) << "-1 draws from the whole list";
}

TEST_F(Looks, AnOutfitShowsExactlyItsOptionOfEachPartAndNothingPastThePartsOptions) {
    const auto& wardrobe = assets.get<CharacterVisualSO>("asset:wardrobe");
    Character& c = dummy();
    c.wardrobe = &wardrobe;
    const CharacterVisual bare{};
    // Part indices count from 1, and 0 means that the part is not shown. hairIndex 2 is therefore
    // the second hair option, which is hairObjects[1].
    const CharacterVisual some{.hairIndex = 2, .shirtIndex = 1, .pantsIndex = 1};
    const CharacterVisual all{1, 1, 1, 2, 1, 1, 1, 1};
    CharacterVisual tooFar = some;
    tooFar.hairIndex = 3;  // two hair options
    tooFar.hatIndex = 2;   // one hat
    CharacterVisual tooFarWorn = some;
    // An index past the options hides the part and is not clamped, unlike the outfit index in the
    // test above: hair 3 of two reads back as 0, not as 2.
    tooFarWorn.hairIndex = 0;
    struct Case {
        const char* name;
        CharacterVisual outfit;
        CharacterVisual worn;
    };
    // The order matters, as one Character wears the outfits in turn. "bare" comes straight after
    // "all", so it passes only if SetupVisual also switches off the parts of the outfit before.
    const std::vector<Case> cases = {{"all", all, all},
                                     {"bare", bare, bare},
                                     {"some", some, some},
                                     {"past the options", tooFar, tooFarWorn}};
    for (const Case& k : cases) {
        c.SetupVisual(k.outfit);
        EXPECT_EQ(c.Worn(), k.worn) << k.name;
    }
    // Skin and hair take the wardrobe's colours.
    c.SetupVisual(some);
    const eng::Color skin = c.bodyRenderer->material().color;
    const eng::Color hair = c.hairObjects[1]->material().color;
    for (const eng::Color& col : {skin, hair}) {
        // Either of the first two wardrobe colours will do, and skin and hair are checked
        // separately, so they need not match each other.
        const bool known = col == wardrobe.characterMaterials[0] || col == wardrobe.characterMaterials[1];
        EXPECT_TRUE(known);
    }
}

// Uses the shipped content, so it names no outfit by number: it only asks that what is worn comes
// from the right list. With no fixture class behind it, it sets up the engine and clears the
// static state itself.
TEST(ShippedLooks, AClientItsHouseShowsAgainIsDressedAnewFromTheClientOutfits) {
    eng::StaticState::resetAll();
    eng::Assets assets(ASCENTIA_CONTENT_DIR);
    eng::MemoryPreferenceStore prefs;
    eng::FakeClock clock;
    eng::Headless headless;
    headless.engine().addSystem<eng::Platform>(prefs, clock, eng::Services{});
    eng::installStandardSystems(headless.engine(), std::make_unique<eng::ScriptedInput>());
    headless.addScene("Ascentia", [&](eng::World& w) { buildAscentiaScene(w, assets); });
    headless.start(0);
    headless.frames(1);
    const ProductionManager& production = *ProductionManager::Instance();
    ASSERT_TRUE(production.characterVisualSO);
    const CharacterVisualSO& wardrobe = *production.characterVisualSO;
    const Facility& houses = *production.areaManagers[0]->area->facilities[0];
    Worker& client = *houses.workSpots[0]->worker;
    Character& look = *client.object().getComponentInChildren<Character>(true);
    const auto isClientOutfit = [&](const CharacterVisual& v) {
        for (const CharacterVisual& o : wardrobe.clientVisuals)
            if (o == v) return true;
        return false;
    };
    std::set<int> seen;
    for (int i = 0; i < 30; ++i) {
        // Hiding comes first so that the next call is a real change from hidden to shown, whatever
        // state the client was in. Being shown is what makes it draw an outfit.
        client.object().setActive(false);
        client.object().setActive(true);
        const CharacterVisual worn = look.Worn();
        EXPECT_TRUE(isClientOutfit(worn)) << "round " << i;
        for (size_t k = 0; k < wardrobe.clientVisuals.size(); ++k)
            if (wardrobe.clientVisuals[k] == worn) seen.insert(int(k));
    }
    // Two draws in a row may give the same outfit, so no single round can prove a new draw. A
    // client dressed only once would leave exactly one entry here after 30 rounds.
    EXPECT_GT(seen.size(), 1u) << "each showing draws again";
    // Mafia clients wear the mafia outfits, staff the staff ones.
    const auto wornFrom = [&](const Worker& w, const std::vector<CharacterVisual>& list) {
        const CharacterVisual worn = w.object().getComponentInChildren<Character>(true)->Worn();
        for (const CharacterVisual& o : list)
            if (o == worn) return true;
        return false;
    };
    const Facility& mafia = *production.areaManagers[0]->area->facilities[1];
    Worker& special = *mafia.workSpots[0]->worker;
    // The mafia client is shown first, since its outfit is put on when it appears. The staff
    // worker below is checked as the scene left it.
    special.object().setActive(true);
    EXPECT_TRUE(wornFrom(special, wardrobe.mafiaVisuals));
    const Facility& organs = *production.areaManagers[0]->area->facilities[3];
    EXPECT_TRUE(wornFrom(*organs.workSpots[0]->worker, wardrobe.workerVisuals));
    eng::StaticState::resetAll();
}

}  // namespace
}  // namespace game
