// A run scene for the movement and level-flow tests, loaded from the small scene files in data/scenes: the
// core managers, the merge pool's manager with a small fuel chain, the level controller with three slopes
// (each with its end trigger and fall-out zone), the train body with its animators, effects and fuel HUD,
// and the start control. The train floats with gravity off and its turning frozen unless the scene is asked
// for a track, wheels and probes, so the movement rules can be read off the body's velocity. Registered as
// "Ascentia", so the level flow's reload by name rebuilds it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "merge/Item.h"
#include "merge/ItemEvolutionSO.h"
#include "merge/ItemsManager.h"
#include "progression/UpgradesSO.h"
#include "tests/train/RunEngine.h"
#include "train/LevelController.h"
#include "train/TrainMovement.h"
#include "train/UI_TrainController.h"

namespace game::testing {

struct TrainSceneOptions {
    float pitch = 0;          // degrees; the train's nose up a slope of this tilt
    bool track = false;       // a long flat track with wheels and probes under the train (gravity on)
    float endTriggerZ = 500;  // along the track, from the station
};

class TrainScene : public RunEngine {
protected:
    void SetUp() override {
        RunEngine::SetUp();
        fuel.category = Category::Fuel;
        fuel.itemInfosPerType.clear();
        for (ItemType t : {ItemType::Coal, ItemType::Oil, ItemType::Electric}) {
            ItemInfosPerType& type = fuel.itemInfosPerType.emplace_back();
            type.itemType = t;
        }
    }

    void enter(TrainSceneOptions options = {}) {
        options_ = options;
        startScene([this](eng::World& w) { build(w); });
        lookUp();
    }
    // A new entry into the run scene, as after every run.
    void reload() {
        headless->engine().scenes().loadScene(0);
        headless->frames(2);
        lookUp();
    }
    void lookUp() {
        train = world().findObjectOfType<TrainMovement>();
        body = train ? train->rb.get() : nullptr;
        level = LevelController::Instance();
        money = ConsumableManager::Instance();
        game = GameManager::Instance();
        data = DataManager::Instance();
        items = ItemsManager::Instance();
        ASSERT_TRUE(train && body && level && money && game && data && items);
    }

    // "GO!" of the countdown.
    void go() { UI_TrainController::OnClick(); }
    // A quick press of the primary pointer; its down edge is seen in the next frame.
    void tap() {
        input->pointerPress({540, 960});
        input->pointerRelease();
    }
    float speed() const { return body->velocity().magnitude(); }
    // An item of the pool worth `value` to its category's sum.
    Item& addItem(Category category, float value) {
        eng::SceneObject& o = world().createObject("Item");
        Item& item = o.addComponent<Item>();
        item.category = category;
        item.value = value;
        items->AddItem(item);
        return item;
    }
    UI_TrainController* ui() const { return UI_TrainController::Instance(); }
    eng::SceneObject* slope(int i) const { return slopes_[size_t(i)].get(); }
    eng::SceneObject* endTrigger(int i) const { return ends_[size_t(i)].get(); }
    eng::SceneObject* fallOut(int i) const { return fallOuts_[size_t(i)].get(); }
    eng::SceneObject* scenery(int i) const { return exteriors_[size_t(i)].get(); }
    eng::Animator* locoAnimator() const { return train->animScript->anim[0].get(); }
    eng::Animator* passengerAnimator() const { return train->animScript->animPeople[0].get(); }
    eng::ParticleSystem* smoke() const { return train->vfxScript->particlesSystems[0].get(); }
    eng::ParticleSystem* sparks() const { return train->vfxScript->particlesSystems[1].get(); }

    ItemEvolutionSO fuel;
    // Fresh for every test: the upgrade table keeps its levels across the reloads of one test only.
    eng::Assets assets{(std::filesystem::path(ASCENTIA_TESTS_DIR) / "train/data").string(),
                       eng::ContentTypes::game()};
    UpgradesSO& table = assets.get<UpgradesSO>("asset:upgrades/force");  // Force: price 10, 20; value 1, 2
    TrainMovement* train = nullptr;
    eng::Rigidbody* body = nullptr;
    LevelController* level = nullptr;
    ConsumableManager* money = nullptr;
    GameManager* game = nullptr;
    DataManager* data = nullptr;
    ItemsManager* items = nullptr;

private:
    void build(eng::World& w) {
        const std::vector<eng::SceneObject*> roots = eng::SceneLoader(assets).build(
            w, {"scenes/run.json",
                options_.track ? "scenes/train_on_track.json" : "scenes/floating_train.json"});
        slopes_.clear();
        ends_.clear();
        fallOuts_.clear();
        for (eng::SceneObject* root : roots) {
            if (root->name().rfind("Slope", 0) == 0) {
                slopes_.push_back(root);
                eng::SceneObject& end = root->transform().find("EndTrigger")->object();
                end.transform().setPosition({0, 0, options_.endTriggerZ});
                ends_.push_back(&end);
                fallOuts_.push_back(&root->transform().find("FallOut")->object());
            }
            if (ItemsManager* items = root->getComponent<ItemsManager>()) items->itemEvolutions = {&fuel};
            if (LevelController* levels = root->getComponent<LevelController>())
                exteriors_ = levels->exteriors;
            if (root->name() == "Train") root->transform().setEulerAngles({-options_.pitch, 0, 0});
        }
    }

    TrainSceneOptions options_;
    std::vector<eng::Ref<eng::SceneObject>> slopes_, ends_, fallOuts_, exteriors_;
};

}  // namespace game::testing
