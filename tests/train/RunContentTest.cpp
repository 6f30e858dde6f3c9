/*
 * Checks the shipped run from its data up to whole played runs. The first tests read the level
 * list and feed deliberately broken files to the loaders, expecting messages that name the file,
 * object or field at fault. The slope tests then compare the track's curve and mesh with the
 * profile's own measures. The remaining tests share a fixture that builds the shipped scene, lets
 * it settle and steps it frame by frame; enter() has to come first there, since it fills the
 * pointers the other helpers and tests use.
 */
#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "train/SlopeDressing.h"
#include "core/ConsumableManager.h"
#include "core/CurveSO.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentTypes.h"
#include "engine/core/Headless.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "merge/Item.h"
#include "merge/ItemsManager.h"
#include "tests/train/RunEngine.h"
#include "tests/train/ShippedRun.h"
#include "train/LevelController.h"
#include "train/LevelListSO.h"
#include "train/RunTrackBuilder.h"
#include "train/TrainGravityChecker.h"
#include "train/TrainSuspension.h"
#include "train/UI_TrainController.h"

namespace game {
namespace {

using testing::buildShippedRun;
using testing::kShippedRunFiles;
using testing::runTypes;
using testing::shippedRunContent;

TEST(RunContent, TheShippedLevelsClimbHigherAndFartherAndUnlockTheLaterTypes) {
    LevelListSO* list = nullptr;
    // A throw ends the test here, before the null list can be dereferenced.
    ASSERT_NO_THROW(list = &shippedRunContent().get<LevelListSO>("asset:train/levels"));
    ASSERT_GE(list->levels.size(), 8u);
    std::set<ItemType> unlocked;
    int nothing = 0;
    for (size_t i = 0; i < list->levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const LevelDesign& l = list->levels[i];
        // Length must grow with every level, while the tilt may repeat but not drop.
        if (i > 0) {
            EXPECT_GT(l.profile.length, list->levels[i - 1].profile.length);
            EXPECT_GE(l.profile.tilt, list->levels[i - 1].profile.tilt);
        }
        EXPECT_LT(l.profile.tilt, 33);
        if (l.itemToUnlock.category == Category::None)
            ++nothing;
        else
            unlocked.insert(l.itemToUnlock.itemType);
    }
    EXPECT_GT(nothing, 0);
    // A set counts 0 or 1, so this asks that some level unlocks the type; two levels unlocking the
    // same one would still pass.
    for (ItemType t : {ItemType::Oil, ItemType::Nut, ItemType::Premium, ItemType::Electric,
                       ItemType::NewEngine, ItemType::Gold})
        EXPECT_EQ(unlocked.count(t), 1u) << eng::enumName(t);
    EXPECT_EQ(list->levels[0].itemToUnlock.category, Category::None) << "the first clear rewards nothing yet";
}

TEST(RunContent, BrokenDesignsAreNamedByFileAndField) {
    // The process id keeps test processes running at the same time out of each other's files.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ascentia_run_broken_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "assets/train");
    std::filesystem::create_directories(root / "assets/upgrades");
    std::ofstream(root / "assets/upgrades/train.json")
        << R"({"type": "UpgradesSO", "name": "train", "fields": {"upgradesInfo": {"upgrades": []}}})";
    struct Case {
        const char* file;
        const char* text;
        const char* expect;
    };
    // Each design breaks one rule, such as a tilt of 35 or a level naming the scenery "Moon" when
    // the list holds just "Alps". The expected text is a part of the message, not the whole.
    const Case cases[] = {
        {"levels",
         R"({"type": "LevelListSO", "name": "levels", "fields": {"levels": [{"profile": {"tilt": 35}}]}})",
         "assets/train/levels.json: field 'levels[0].profile.tilt'"},
        {"levels",
         R"({"type": "LevelListSO", "name": "levels", "fields": {"levels": [{"profile": {"length": 12}}]}})",
         "field 'levels[0].profile.length'"},
        {"levels",
         R"({"type": "LevelListSO", "name": "levels", "fields": {"levels": [{"scenery": "Moon"}],
           "sceneries": [{"name": "Alps"}]}})",
         "field 'levels'"},
        {"levels",
         R"({"type": "LevelListSO", "name": "levels", "fields": {"levels": [{}], "sceneries": [{"name": "Alps",
           "props": [{"name": "Tree", "side": [1, 5], "parts": [{"shape": "box"}]}]}]}})",
         "field 'sceneries[0].props[0].side'"},
        {"levels",
         R"({"type": "LevelListSO", "name": "levels", "fields": {"levels": [{}], "finishLook": [{"shape": "torus"}]}})",
         "field 'finishLook[0].shape'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load. Opening it again for the next case truncates the old text.
        std::ofstream(root / "assets/train" / (std::string(c.file) + ".json")) << c.text;
        eng::Assets assets(root.string(), runTypes());
        // If the load does not throw, this stays empty, the search below finds nothing and the
        // case fails.
        std::string problems;
        try {
            assets.load(std::string("asset:train/") + c.file);
        } catch (const eng::ContentError& e) {
            for (const std::string& p : e.problems()) problems += p + "\n";
        }
        EXPECT_NE(problems.find(c.expect), std::string::npos) << problems;
    }
    std::filesystem::remove_all(root);
}

TEST(RunContent, BrokenTrainFilesAreNamedByObjectComponentAndField) {
    const std::filesystem::path shipped = ASCENTIA_CONTENT_DIR;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ascentia_train_broken_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes/Ascentia");
    // The assets are linked, but the scene directory is a real one: train.json is rewritten for
    // each case and must not reach the shipped file.
    std::filesystem::create_directory_symlink(shipped / "assets", root / "assets");
    std::filesystem::copy_file(shipped / "scenes/Ascentia/hud.json", root / "scenes/Ascentia/hud.json");
    std::ifstream in(shipped / "scenes/Ascentia/train.json");
    const eng::Json valid = eng::Json::parse(in);
    struct Case {
        const char* component;  // on the train's body or one of its children
        const char* field;
        eng::Json value;
        const char* expect;
    };
    // The cases are a missing reference, one probe where two are needed, a fuel maximum at the
    // excluded bound 0, and a fuel bar pointing at a Text component.
    const Case cases[] = {
        {"TrainMovement", "upgradesSO", nullptr,
         "scenes/Ascentia/train.json: object 'Train', component 'TrainMovement': field 'upgradesSO'"},
        {"TrainGravityChecker", "points", eng::Json::array({"@Train.ProbeFront"}),
         "object 'Train.GravityChecker', component 'TrainGravityChecker': field 'points' must name exactly "
         "two"},
        {"TrainMovement", "baseMaxFuel", 0, "component 'TrainMovement': field 'baseMaxFuel' must be above 0"},
        {"TrainMovement", "fuelBar", "@HUD.TrainInfos.FuelBar:Text", "field 'fuelBar' refers to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + "." + c.field);
        // Starts from the valid file again, so one case's broken value does not carry over into
        // the next.
        eng::Json file = valid;
        // Sets the field on every component of the type, going down through the children. It is a
        // std::function because a lambda held in auto could not call itself by name.
        std::function<void(eng::Json&)> edit = [&](eng::Json& object) {
            for (eng::Json& component : object["components"])
                if (component["type"] == c.component) component["fields"][c.field] = c.value;
            if (object.contains("children"))
                for (eng::Json& child : object["children"]) edit(child);
        };
        // Edits the first root object only, so the train has to stay first in the file.
        edit(file["objects"][0]);
        std::ofstream(root / "scenes/Ascentia/train.json") << file.dump(2);
        eng::Assets assets(root.string(), eng::ContentTypes::game());
        eng::Headless headless;
        std::string problems;
        try {
            eng::SceneLoader(assets).build(headless.world(), kShippedRunFiles);
        } catch (const eng::ContentError& e) {
            for (const std::string& p : e.problems()) problems += p + "\n";
        }
        EXPECT_NE(problems.find(c.expect), std::string::npos) << problems;
        // A failed build must not leave a train behind in the world.
        EXPECT_EQ(headless.world().find("Train"), nullptr);
    }
    // Removes the link itself and does not follow it into the shipped assets.
    std::filesystem::remove_all(root);
}

TEST(SlopeShape, PathLengthAlongTheCentreLineIsTheProfilesMeasure) {
    for (float tilt : {0.0f, 12.0f, 32.0f}) {
        SCOPED_TRACE("tilt " + std::to_string(tilt));
        SlopeProfile p;
        p.length = 80;
        p.tilt = tilt;
        float walked = 0;
        eng::Vec3 last = p.PointAt(0);
        // 8000 chords over 80 m are 1 cm each, short enough for their sum to match the curve's
        // length within the tolerance.
        const int n = 8000;
        for (int i = 1; i <= n; ++i) {
            const eng::Vec3 next = p.PointAt(p.length * float(i) / n);
            walked += eng::distance(last, next);
            last = next;
        }
        EXPECT_NEAR(walked, p.length, 1e-2f);
        // The climb leaves the bend at the tilt, and the track's up stays square to its forward.
        const float s = p.flat + p.transition + 5;
        // Both points lie past the bend on the straight climb, so the chord between them has the
        // direction of the track itself. Being of unit length, its y is the sine of the tilt:
        // about 0.208 for 12 degrees.
        const eng::Vec3 dir = (p.PointAt(s + 1) - p.PointAt(s)).normalized();
        EXPECT_NEAR(std::asin(dir.y) * eng::kRad2Deg, tilt, 1e-2f);
        EXPECT_NEAR(eng::dot(p.ForwardAt(s), dir), 1, 1e-5f);
        EXPECT_NEAR(eng::dot(p.UpAt(s), p.ForwardAt(s)), 0, 1e-6f);
    }
}

TEST(SlopeShape, TheMeshFollowsTheCentreLine) {
    SlopeProfile p;
    p.length = 300;
    p.tilt = 16;
    const eng::TriangleMesh mesh = p.BuildMesh();
    ASSERT_EQ(mesh.vertices.size() % 2, 0u);
    // Vertices come in pairs, left edge then right edge, one pair for each cross-section. The loop
    // stops before the last pair, which has no next one to measure to; writing the bound as i + 2
    // also avoids an unsigned underflow on an empty mesh.
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 2) {
        EXPECT_NEAR(mesh.vertices[i].x, -1.5f, 1e-6f);
        EXPECT_NEAR(mesh.vertices[i + 1].x, 1.5f, 1e-6f);
        EXPECT_LE(eng::distance(mesh.vertices[i], mesh.vertices[i + 2]), 10 + 1e-3f);
    }
    EXPECT_NEAR(mesh.vertices.front().z, -p.runOut, 1e-5f);
    const eng::Vec3 top = p.PointAt(p.length + p.summit);
    EXPECT_NEAR(mesh.vertices.back().y, top.y, 1e-3f);
    EXPECT_NEAR(mesh.vertices.back().z, top.z, 1e-3f);
    // Each stretch between two pairs takes two triangles: 4 pairs are 8 vertices and 3 stretches,
    // so 6 triangles.
    EXPECT_EQ(mesh.triangleCount(), mesh.vertices.size() - 2);
}

// The run scene made from the shipped train and levels, with the core managers and the pool's manager.
class ShippedRun : public testing::RunEngine {
protected:
    void enter() {
        // The assets are static to this file, so the list outlives each test's engine and every
        // test gets the same object. It must be set before startScene, whose builder reads it.
        list = &shippedRunContent().get<LevelListSO>("asset:train/levels");
        startScene([this](eng::World& w) {
            train = &buildShippedRun(w, *list);
            // Read inside the builder, before any frame can move the train.
            placed = train->transform().position();
        });
        headless->seconds(1);
        level = LevelController::Instance();
    }
    void addItem(Category category, float value) {
        Item& item = world().createObject("Item").addComponent<Item>();
        // Category and value are filled in before AddItem, so the manager is handed a finished
        // item. It needs the scene's ItemsManager, hence a call to enter() first.
        item.category = category;
        item.value = value;
        ItemsManager::Instance()->AddItem(item);
    }
    // Plays the run tapping every `tapEvery` frames (0: never); the seconds it lasted. Every 13 frames is
    // just over the cooldown: a player tapping as fast as it pays.
    float play(int tapEvery) {
        // The click must have set enableMovemet by the time it returns, or the loop ends at frame
        // 0.
        UI_TrainController::OnClick();
        int frames = 0;
        // The cap is 6000 frames of 0.02 s, or 120 s, so a train that never stops cannot hang the
        // test.
        for (; frames < 50 * 120 && train->enableMovemet; ++frames) {
            // Testing tapEvery first avoids a modulo by zero. With 13 the taps fall on frames 0,
            // 13, 26 and so on, 0.26 s apart.
            if (tapEvery > 0 && frames % tapEvery == 0) {
                input->pointerPress({540, 960});
                input->pointerRelease();
            }
            headless->frames(1);
        }
        return float(frames) * kStep;
    }
    float paid() const { return ConsumableManager::Instance()->cleanMoney.value; }

    LevelListSO* list = nullptr;
    eng::Vec3 placed;  // where the scene file puts the train
    TrainMovement* train = nullptr;
    LevelController* level = nullptr;
};

TEST_F(ShippedRun, TheShippedTrainStandsOnItsSpringsAtTheStation) {
    enter();
    EXPECT_EQ(train->upgradesSO, &shippedRunContent().get<UpgradesSO>("asset:upgrades/train"));
    const std::vector<TrainSuspension*> wheels = train->object().getComponentsInChildren<TrainSuspension>();
    ASSERT_EQ(wheels.size(), 4u);
    const TrainGravityChecker* probes = train->object().getComponentInChildren<TrainGravityChecker>();
    ASSERT_NE(probes, nullptr);
    ASSERT_EQ(probes->points.size(), 2u);
    // Resting on its springs the probes must reach the track, or gravity would pull the train off it.
    const float startHeight = placed.y - list->station.y;
    const TrainSuspension& wheel = *wheels[0];
    // Height of the body's origin above the track with the springs at rest. A wheel 0.1 below the
    // origin, a rest length of 0.5 and a radius of 0.3 would give 0.9.
    const float springsRest = -wheel.transform().localPosition().y + wheel.restLenght + wheel.wheelRadious;
    EXPECT_NEAR(springsRest, startHeight, 1e-5f);
    // A probe sits at the origin's height plus its own local offset: with the origin at 0.9 and
    // the probe 0.2 below it, the reach must exceed 0.7.
    EXPECT_GT(probes->distance, startHeight + probes->points[0]->transform().localPosition().y);
    EXPECT_EQ(placed.x, list->station.x);
    EXPECT_EQ(placed.z, list->station.z);
}

TEST_F(ShippedRun, OnlyTheCurrentSlopeIsShown) {
    enter();
    ASSERT_EQ(level->levelSetups.size(), list->levels.size());
    EXPECT_TRUE(level->levelSetups[0].slopeObject->activeSelf());
    for (size_t i = 1; i < level->levelSetups.size(); ++i)
        EXPECT_FALSE(level->levelSetups[i].slopeObject->activeSelf());
    ASSERT_NE(world().findWithTag("EndTrigger"), nullptr);
    // A search by tag must give a single trigger however many levels there are, so those of hidden
    // slopes may not turn up in it.
    EXPECT_EQ(world().findObjectsWithTag("EndTrigger").size(), 1u);
    // Resting at the station on its springs, held by the probes.
    EXPECT_FALSE(train->rb->useGravity());
    EXPECT_NEAR(train->transform().position().y, placed.y, 0.05f);
}

TEST_F(ShippedRun, OnlyTheShownSlopeIsDressedAndTheDressingNeverRisesIntoTheTrainsWay) {
    enter();
    for (size_t i = 0; i < level->levelSetups.size(); ++i) {
        const SlopeDressing* dressing = level->levelSetups[i].slopeObject->getComponent<SlopeDressing>();
        ASSERT_NE(dressing, nullptr);
        // Only the slope being shown may have its dressing built; the others carry the component
        // unbuilt.
        EXPECT_EQ(dressing->built(), i == 0) << "slope " << i;
    }
    const SlopeDressing& first = *level->levelSetups[0].slopeObject->getComponent<SlopeDressing>();
    EXPECT_GE(first.chunkCount(), 3);
    // Over the whole climb the mountain falls away from the track and meets the valley, never above the rails.
    const SlopeProfile& p = list->levels[0].profile;
    for (float s = -p.runOut; s <= p.length + p.summit; s += 5) {
        const float top = p.PointAt(s).y;
        // Samples the ground from the centre line over the track's edge and out to 100 m, at the
        // track's height for this s.
        for (float x : {0.0f, p.width * 0.5f, p.width, 10.0f, 100.0f}) {
            const float g = first.GroundAt(x, top);
            EXPECT_LE(g, top + 1e-4f) << "s " << s << " x " << x;
            // The valley floor lies at -0.4; the extra 0.01 is slack for rounding.
            EXPECT_GE(g, -0.41f);
        }
        EXPECT_NEAR(first.GroundAt(400, top), -0.4f, 1e-4f) << "the valley floor far out";
    }
    // Nothing of the dressing stands in the train's way: over the track's width nothing rises above the rails
    // but the finish arch's banner, high enough to pass under.
    const float end = p.length + p.summit;
    // Finds the track's height at a given z. PointAt takes a path length, so the length is found
    // by bisection, which relies on z growing along the path. Forty halvings are ample: a range of
    // 128 m is already below 1 mm after 17.
    auto trackHeightAt = [&](float z) {
        float lo = -p.runOut, hi = end;
        for (int i = 0; i < 40; ++i) {
            const float mid = (lo + hi) * 0.5f;
            (p.PointAt(mid).z < z ? lo : hi) = mid;
        }
        return p.PointAt(lo).y;
    };
    int checked = 0;
    for (eng::Renderer* r : level->levelSetups[0].slopeObject->getComponentsInChildren<eng::Renderer>()) {
        if (!r->mesh) continue;
        // The positions are used without applying a transform, so the check relies on the meshes
        // being stored in the same coordinates as the profile's points.
        for (const eng::Vec3& v : r->mesh->positions) {
            // Leaves out vertices beside the track or beyond its two ends.
            if (std::fabs(v.x) > p.width * 0.5f || v.z < -p.runOut || v.z > p.PointAt(end).z) continue;
            ++checked;
            const float top = trackHeightAt(v.z);
            // Up to 0.25 m above the track counts as rails and sleepers, and over 3 m as the
            // banner. A vertex at 0.2 or 4 passes, one at 1.5 fails.
            if (v.y > top + 0.25f) {
                EXPECT_GT(v.y, top + 3.0f) << "at " << v.x << ", " << v.y << ", " << v.z;
            }
        }
    }
    // Without this count the loop would also pass if no vertex had been looked at.
    EXPECT_GT(checked, 1000) << "rails and sleepers lie on the track";
}

TEST_F(ShippedRun, AFreshGamesFirstRunFailsWithinSecondsAndPaysForAnItem) {
    enter();
    const float lasted = play(0);
    // Shows that the train stopped by itself and play() did not just run into its cap.
    EXPECT_FALSE(train->enableMovemet);
    EXPECT_FALSE(level->levelClear);
    EXPECT_LT(lasted, 6);
    // The second item of a type costs 10 (the first is free).
    EXPECT_GE(paid(), 10);
    EXPECT_LT(train->travelDistance, 10);
}

TEST_F(ShippedRun, TappingCarriesTheEmptyPoolsTrainFarther) {
    enter();
    play(13);
    EXPECT_FALSE(level->levelClear);
    // An untapped first run must end below 10 m, so more than 12 shows a real gain from tapping.
    EXPECT_GT(train->travelDistance, 12);
    EXPECT_LT(train->travelDistance, 60);
}

TEST_F(ShippedRun, AHandfulOfRunsWorthOfItemsClearsTheFirstLevel) {
    struct Case {
        float fuel, power, earnings;  // what a few runs' pay buys and merges into
        bool clears;
    };
    // The two loads bracket the first level: 4 fuel and 8 power fall short, 6 and 12 reach the
    // end.
    for (const Case& c : {Case{4, 8, 20, false}, Case{6, 12, 30, true}}) {
        SCOPED_TRACE("fuel " + std::to_string(c.fuel));
        // Each case needs a fresh game, so the engine and class-level state are torn down and set
        // up by hand. The old train and level pointers dangle after that, until enter() fills them
        // again.
        TearDown();
        SetUp();
        enter();
        addItem(Category::Fuel, c.fuel);
        addItem(Category::Power, c.power);
        addItem(Category::Earnings, c.earnings);
        play(13);
        EXPECT_EQ(level->levelClear, c.clears) << "stopped after " << train->travelDistance << " m";
        EXPECT_EQ(level->currentLevel, c.clears ? 1 : 0);
        // The clear comes where the trigger's near face meets the train's nose.
        if (c.clears) {
            // For a level 80 m long, the distance must come out between 76.5 and 78.5.
            EXPECT_NEAR(train->travelDistance, list->levels[0].profile.length - 2.5f, 1.0f);
        }
    }
}

}  // namespace
}  // namespace game
