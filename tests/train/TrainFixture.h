// A run scene built in code: the core managers, the merge pool's manager with a small fuel chain, the level
// controller with three slopes (each with its end trigger and fall-out zone), the train body with its
// animators, effects and fuel HUD, and the start control. The train floats with gravity off and its turning
// frozen unless the scene is asked for a track, wheels and probes, so the movement rules can be read off the
// body's velocity. Registered as "Ascentia", so the level flow's reload by name rebuilds it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "merge/Item.h"
#include "merge/ItemEvolutionSO.h"
#include "merge/ItemsManager.h"
#include "progression/UpgradesSO.h"
#include "tests/train/RunEngine.h"
#include "train/LevelController.h"
#include "train/SlopeEndTrigger.h"
#include "train/TrainAnimation.h"
#include "train/TrainGravityChecker.h"
#include "train/TrainMovement.h"
#include "train/TrainSuspension.h"
#include "train/TrainVfx.h"
#include "train/UI_TrainController.h"

namespace game::testing {

struct TrainSceneOptions {
    float pitch = 0;          // degrees; the train's nose up a slope of this tilt
    bool track = false;       // a long flat track with wheels and probes under the train (gravity on)
    float endTriggerZ = 500;  // along the track, from the station
};

class TrainScene : public RunEngine {
protected:
    static constexpr float kFallOutY = -30;

    void SetUp() override {
        RunEngine::SetUp();
        trackLayer = eng::Layers::add("Track");
        fuel.category = Category::Fuel;
        fuel.itemInfosPerType.clear();
        for (ItemType t : {ItemType::Coal, ItemType::Oil, ItemType::Electric}) {
            ItemInfosPerType& type = fuel.itemInfosPerType.emplace_back();
            type.itemType = t;
        }
        table.upgradesInfo.consumableType = ConsumableType::CleanMoney;
        Upgrade force;
        force.type = UpgradeType::Force;
        force.price = {10, 20};
        force.values = {1, 2};
        table.upgradesInfo.upgrades = {force};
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
    UpgradesSO table;
    int trackLayer = -1;
    TrainMovement* train = nullptr;
    eng::Rigidbody* body = nullptr;
    LevelController* level = nullptr;
    ConsumableManager* money = nullptr;
    GameManager* game = nullptr;
    DataManager* data = nullptr;
    ItemsManager* items = nullptr;

private:
    void build(eng::World& w) {
        slopes_.clear();
        ends_.clear();
        fallOuts_.clear();
        exteriors_.clear();

        eng::SceneObject& managers = w.createObject("Managers");
        managers.addComponent<GameManager>();
        managers.addComponent<ConsumableManager>();
        managers.addComponent<ItemsManager>().itemEvolutions = {&fuel};
        UI_TrainController& ui = managers.addComponent<UI_TrainController>();
        ui.resetButton = &w.createObject("ResetButton");
        LevelController& levels = managers.addComponent<LevelController>();
        levels.levelText = &w.createObject("LevelText").addComponent<eng::Text>();
        const ItemToUnlock rewards[] = {{Category::None, ItemType::None},
                                        {Category::Fuel, ItemType::Oil},
                                        {Category::Fuel, ItemType::Electric}};
        for (int i = 0; i < 3; ++i) {
            eng::SceneObject& s = w.createObject("Slope" + std::to_string(i));
            slopes_.push_back(&s);
            eng::SceneObject& end = w.createObject("EndTrigger", &s.transform());
            end.setTag("EndTrigger");
            end.transform().setPosition({0, 0, options_.endTriggerZ});
            end.addComponent<eng::BoxCollider>(eng::Vec3{8, 6, 2}).setTrigger(true);
            end.addComponent<SlopeEndTrigger>();
            ends_.push_back(&end);
            eng::SceneObject& out = w.createObject("FallOut", &s.transform());
            out.transform().setPosition({0, kFallOutY, 0});
            out.addComponent<eng::BoxCollider>(eng::Vec3{10, 4, 2000}).setTrigger(true);
            out.addComponent<SlopeEndTrigger>().killZTrigger = true;
            fallOuts_.push_back(&out);
            levels.levelSetups.push_back({&s, rewards[i]});
        }
        exteriors_ = {&w.createObject("SceneryA"), nullptr, &w.createObject("SceneryC")};
        levels.exteriors = exteriors_;
        // Last among the creation hooks: its load is what the others listen for.
        managers.addComponent<DataManager>();

        if (options_.track) {
            eng::SceneObject& track = w.createObject("Track");
            track.setLayer(trackLayer);
            track.transform().setPosition({0, -0.5f, 400});
            track.addComponent<eng::BoxCollider>(eng::Vec3{3, 1, 1000});
        }
        buildTrain(w);
    }

    void buildTrain(eng::World& w) {
        eng::SceneObject& root = w.createObject("Train");
        root.setTag("Train");
        root.transform().setPosition({0, options_.track ? 1.2f : 0.0f, 0});
        root.transform().setEulerAngles({-options_.pitch, 0, 0});
        eng::Rigidbody& rb = root.addComponent<eng::Rigidbody>();
        rb.setMass(1);
        rb.setUseGravity(options_.track);
        rb.setConstraints(options_.track
                              ? eng::kFreezePositionX | eng::kFreezeRotationY | eng::kFreezeRotationZ
                              : eng::kFreezeRotation);
        root.addComponent<eng::BoxCollider>(eng::Vec3{1, 0.6f, 3});

        TrainAnimation& anim = root.addComponent<TrainAnimation>();
        anim.anim = {&w.createObject("Loco", &root.transform()).addComponent<eng::Animator>()};
        anim.animPeople = {&w.createObject("Passenger", &root.transform()).addComponent<eng::Animator>()};
        TrainVfx& vfx = root.addComponent<TrainVfx>();
        vfx.particlesSystems = {
            &w.createObject("Smoke", &root.transform()).addComponent<eng::ParticleSystem>(),
            &w.createObject("Sparks", &root.transform()).addComponent<eng::ParticleSystem>()};

        if (options_.track) {
            const eng::Vec3 corners[] = {
                {-0.6f, -0.4f, 1.0f}, {0.6f, -0.4f, 1.0f}, {-0.6f, -0.4f, -1.0f}, {0.6f, -0.4f, -1.0f}};
            for (const eng::Vec3& c : corners) {
                eng::SceneObject& wheel = w.createObject("Wheel", &root.transform());
                wheel.transform().setLocalPosition(c);
                TrainSuspension& s = wheel.addComponent<TrainSuspension>();
                s.targetRb = &rb;
                s.trackLayer = eng::Layers::bit(trackLayer);
                vfx.checkers.push_back(&s);
                vfx.vfxParents.push_back(&w.createObject("Friction", &wheel.transform()));
            }
            TrainGravityChecker& checker = root.addComponent<TrainGravityChecker>();
            checker.trackLayer = eng::Layers::bit(trackLayer);
            checker.distance = 1.6f;
            checker.targetRb = &rb;
            checker.trainVfxRef = &vfx;
            for (float z : {1.2f, -1.2f}) {
                eng::SceneObject& probe = w.createObject("Probe", &root.transform());
                probe.transform().setLocalPosition({0, 0.2f, z});
                checker.points.push_back(&probe);
            }
        }

        eng::SceneObject& hud = w.createObject("HUD");
        TrainMovement& movement = root.addComponent<TrainMovement>();
        movement.upgradesSO = &table;
        movement.vfxScript = &vfx;
        movement.animScript = &anim;
        movement.fuelBar = &w.createObject("FuelBar", &hud.transform()).addComponent<eng::Image>();
        movement.fuelCapacityText = &w.createObject("FuelText", &hud.transform()).addComponent<eng::Text>();
        movement.fireIcon = &w.createObject("Fire", &hud.transform()).addComponent<eng::Image>();
    }

    TrainSceneOptions options_;
    std::vector<eng::Ref<eng::SceneObject>> slopes_, ends_, fallOuts_, exteriors_;
};

}  // namespace game::testing
