// The train holds to its track whatever the pool loads onto it: the shipped game scene, a saved pool piled
// onto the wagons at Play, and a run tapped as fast as it pays. Heights are measured square to the track.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scenes/AscentiaScene.h"
#include "core/ConsumableManager.h"
#include "core/GameManager.h"
#include "core/PlayerDataJson.h"
#include "core/TutorialHooks.h"
#include "engine/EngineSetup.h"
#include "engine/content/Assets.h"
#include "engine/core/Headless.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "merge/Category.h"
#include "merge/ItemType.h"
#include "merge/ItemsManager.h"
#include "train/LevelController.h"
#include "train/LevelListSO.h"
#include "train/TrainGravityChecker.h"
#include "train/TrainMovement.h"

namespace game {
namespace {

// One kind of cargo in the saved pool. The start method expands it into separate saved items, so
// {Coal, 1, 60} becomes sixty coal entries of level 1.
struct Pile {
    ItemType type;
    int level;
    int count;
};

// Types not listed fall through to Earnings, so a new fuel or power type must be added here or its
// items are saved under the wrong category.
Category categoryOf(ItemType t) {
    switch (t) {
        case ItemType::Coal:
        case ItemType::Oil:
        case ItemType::Electric:
            return Category::Fuel;
        case ItemType::Bolt:
        case ItemType::Nut:
        case ItemType::NewEngine:
            return Category::Power;
        default:
            return Category::Earnings;
    }
}

// Where a point of the slope object's space stands: path length along the centre line and height square to
// the track there.
struct TrackPlace {
    // Height is signed: negative means the point lies below the centre line along the track's own
    // up direction.
    float along, height;
};

// Bisects on the path length: a positive dot product with the track's forward means the point is
// still ahead of the midpoint, so the lower bound moves up. This needs a point near enough to the
// track for the sign to change once.
TrackPlace placeOn(const SlopeProfile& p, eng::Vec3 q) {
    // The range runs from the run-out behind the station to the end of the summit. A point beyond
    // either end is reported at that end, not extrapolated.
    float lo = -p.runOut, hi = std::max(p.length, p.flat + p.transition) + p.summit;
    // Sixty halvings shrink any realistic track length below float resolution, so lo and hi meet
    // and either could be used.
    for (int i = 0; i < 60; ++i) {
        const float mid = (lo + hi) * 0.5f;
        if (eng::dot(q - p.PointAt(mid), p.ForwardAt(mid)) > 0)
            lo = mid;
        else
            hi = mid;
    }
    return {lo, eng::dot(q - p.PointAt(lo), p.UpAt(lo))};
}

class TrainOnTrack : public ::testing::Test {
protected:
    void SetUp() override {
        eng::StaticState::resetAll();
        TutorialHooks::enabled = false;
        eng::Screen::setSize(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight);
        headless = std::make_unique<eng::Headless>();
        headless->engine().addSystem<eng::Platform>(prefs, clock, eng::Services{});
        auto scripted = std::make_unique<eng::ScriptedInput>();
        // The raw pointer is taken before the move, because the engine owns the input afterwards.
        // It is valid only until headless is reset.
        input = scripted.get();
        eng::installStandardSystems(headless->engine(), std::move(scripted));
    }
    void TearDown() override {
        headless.reset();
        eng::StaticState::resetAll();
    }

    // The record has to be in the store before the scene starts, since the scene restores the pool
    // and the level from it.
    void start(int level, const std::vector<Pile>& piles) {
        PlayerData record;
        record.currentLevel = level;
        // Gives each type a row under the one category it belongs to; the outer loop keeps the
        // rows grouped by category.
        for (int c = 1; c <= 3; ++c)
            for (int t = 1; t <= 9; ++t)
                if (int(categoryOf(ItemType(t))) == c) record.itemTypeData.push_back({c, t, true, 1});
        for (const Pile& pile : piles)
            for (int i = 0; i < pile.count; ++i)
                record.poolData.itemsInPoolInfos.push_back(
                    {pile.level, int(categoryOf(pile.type)), int(pile.type), {}});
        prefs.setString("Save_Data", PlayerDataJson::Write(record));
        headless->addScene("Ascentia", [this](eng::World& w) { buildAscentiaScene(w, assets); });
        headless->start(0);
        headless->seconds(4);  // the restored pool settles
    }
    eng::World& world() { return headless->world(); }
    void press(std::string_view name) {
        for (eng::Button* b : world().findObjectsOfType<eng::Button>())
            if (b->object().name() == name) return b->click();
        // FAIL returns from this helper only, so the calling test runs on after a missing button.
        FAIL() << "no button " << name;
    }

    eng::Assets assets{ASCENTIA_CONTENT_DIR};
    eng::MemoryPreferenceStore prefs;
    eng::FakeClock clock;
    std::unique_ptr<eng::Headless> headless;
    eng::ScriptedInput* input = nullptr;
};

TEST_F(TrainOnTrack, EveryLoadAndStrengthRidesTheTrackAndIsPaidOnlyForIt) {
    const LevelListSO& list = assets.get<LevelListSO>("asset:train/levels");
    const int last = int(list.levels.size()) - 1;
    struct Case {
        const char* what;
        int level;
        std::vector<Pile> piles;
        bool clears;
    };
    // The strongest pool: every item at the top of the last type of its chain.
    const std::vector<Pile> strongest = {
        {ItemType::Electric, 3, 20}, {ItemType::NewEngine, 3, 20}, {ItemType::Gold, 3, 20}};
    const Case cases[] = {
        {"empty pool", 0, {}, false},
        {"three earnings on the rear wagon", 0, {{ItemType::Ticket, 1, 3}}, false},
        {"four earnings on the rear wagon", 0, {{ItemType::Ticket, 1, 4}}, false},
        {"sixty coal", 0, {{ItemType::Coal, 1, 60}}, true},
        {"tap power about a thousand", last, {{ItemType::NewEngine, 3, 4}, {ItemType::Electric, 3, 4}}, true},
        {"strongest pool on the first slope", 0, strongest, true},
        {"strongest pool on the longest slope", last, strongest, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once, so each case first drops that engine and
        // starts with fresh statics. The store and the assets live on through the loop; start
        // overwrites the saved record.
        TearDown();
        SetUp();
        start(c.level, c.piles);
        LevelController* level = LevelController::Instance();
        TrainMovement* train = world().findObjectOfType<TrainMovement>();
        ASSERT_TRUE(level && train);
        const TrainGravityChecker* checker = world().findObjectOfType<TrainGravityChecker>();
        const eng::BoxCollider* body = train->object().getComponent<eng::BoxCollider>();
        ASSERT_TRUE(checker && body);
        const float ride = checker->rideHeight;
        const float trainLength = body->size().z;
        const SlopeProfile& profile = list.levels[size_t(c.level)].profile;
        // The profile's coordinates begin at the station, so its position is taken off first. The
        // lambda reads the live train and must not be called once the scene has reloaded.
        auto place = [&] { return placeOn(profile, train->transform().position() - list.station); };

        press("Play");
        // The starting extremes are absurd on purpose: if no frame is sampled, the ride height
        // checks fail instead of passing unnoticed.
        float lowest = 1e9f, highest = -1e9f;
        int frames = 0;
        // Until the end trigger or the stop: the countdown, then taps as fast as the cooldown lets them pay.
        for (; frames < 60 * 240 && !level->levelClear && (frames < 60 * 3 || train->enableMovemet);
             ++frames) {
            // Sixteen frames at 60 a second are about 0.267 s, just over the 0.25 s tap cooldown;
            // fifteen would land right on its edge. Tapping waits for the three seconds left to
            // the countdown.
            if (frames > 60 * 3 && frames % 16 == 0) {
                input->pointerPress({540, 960});
                input->pointerRelease();
            }
            headless->frames(1);
            const TrackPlace at = place();
            // The last train length before the slope's end is left out here. After a clear, the
            // second loop measures heights without this cut.
            if (at.along < profile.length - trainLength) {
                lowest = std::min(lowest, at.height);
                highest = std::max(highest, at.height);
            }
        }
        // What the run paid, not what the rest of the game earned meanwhile.
        const float paid = GameManager::Instance()->gains;
        EXPECT_NEAR(lowest, ride, 0.25f);
        EXPECT_NEAR(highest, ride, 0.25f);
        EXPECT_EQ(level->levelClear, c.clears)
            << "ran " << train->travelDistance << " m of " << profile.length;
        EXPECT_LE(train->travelDistance, profile.length) << "only distance along the track counts";
        if (c.clears) {
            EXPECT_NEAR(train->travelDistance, profile.length - trainLength * 0.5f, 3.0f);
        }
        // A clear doubles the pay, so twice the full length is the ceiling for either outcome,
        // with 1 for rounding. At 100 m and 10 a metre the limit is 2001.
        EXPECT_LE(paid, 2 * profile.length * train->MoneyPerDistance() + 1);
        if (c.clears) {
            // Braking from top speed over the crest and along the summit, it stays on the track until the
            // clear screen reloads the scene.
            const int loads = headless->engine().scenes().loadsCompleted();
            float low = 1e9f, high = -1e9f, farthest = 0;
            for (int i = 0; i < 60 * 3; ++i) {
                headless->frames(1);
                // This check must come before place(), because the reload replaces the scene that
                // holds the train.
                if (headless->engine().scenes().loadsCompleted() != loads) break;
                const TrackPlace at = place();
                low = std::min(low, at.height);
                high = std::max(high, at.height);
                farthest = std::max(farthest, at.along);
            }
            EXPECT_NEAR(low, ride, 0.25f) << "after the clear";
            EXPECT_NEAR(high, ride, 0.25f) << "after the clear";
            // An overshoot cannot hide: placeOn stops at the end of its range, which is never
            // short of length plus summit, so the value would still break this limit.
            EXPECT_LT(farthest, profile.length + profile.summit - trainLength) << "stopped on the summit";
        }
    }
}

}  // namespace
}  // namespace game
