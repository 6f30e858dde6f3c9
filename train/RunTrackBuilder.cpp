#include "train/RunTrackBuilder.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "train/SlopeEndTrigger.h"
#include "train/TrainAnimation.h"
#include "train/TrainGravityChecker.h"
#include "train/TrainSuspension.h"
#include "train/TrainVfx.h"

namespace game {
namespace {

int layerNamed(const std::string& name) {
    const int layer = eng::Layers::nameToLayer(name);
    return layer >= 0 ? layer : eng::Layers::add(name);
}

eng::SceneObject& buildSlope(eng::World& world, const LevelListSO& list, const SlopeProfile& profile,
                             int index, int trackLayer) {
    eng::SceneObject& slope = world.createObject("Slope" + std::to_string(index));
    slope.transform().setPosition(list.station);

    eng::SceneObject& track = world.createObject("Track", &slope.transform());
    track.setLayer(trackLayer);
    track.addComponent<eng::MeshCollider>(std::make_shared<const eng::TriangleMesh>(profile.BuildMesh()));
    // Drawn from its collider's mesh, so what the player sees is what the train rides on.
    track.addComponent<eng::Renderer>("mesh:track").material().setColor(list.trackColor);

    // Standing on the track at the level's length, square to the climb.
    eng::SceneObject& end = world.createObject("EndTrigger", &slope.transform());
    end.setTag("EndTrigger");
    const eng::Vec3 up = profile.UpAt(profile.length);
    end.transform().setLocalPose(profile.PointAt(profile.length) + up * (list.endTriggerSize.y * 0.5f),
                                 eng::Quat::lookRotation(profile.ForwardAt(profile.length), up));
    end.addComponent<eng::BoxCollider>(list.endTriggerSize).setTrigger(true);
    end.addComponent<SlopeEndTrigger>();

    // One flat zone under the whole slope, from behind the station to past the summit.
    const float from = -profile.runOut - 20;
    const float to =
        profile.PointAt(std::max(profile.length, profile.flat + profile.transition) + profile.summit).z + 20;
    eng::SceneObject& out = world.createObject("FallOut", &slope.transform());
    out.transform().setLocalPosition({0, -list.fallOutDepth - 1, (from + to) * 0.5f});
    out.addComponent<eng::BoxCollider>(eng::Vec3{std::max(10.0f, profile.width + 7), 2, to - from})
        .setTrigger(true);
    out.addComponent<SlopeEndTrigger>().killZTrigger = true;
    return slope;
}

}  // namespace

void BuildLevels(eng::World& world, const LevelListSO& list, LevelController& controller) {
    const int trackLayer = layerNamed(list.trackLayer);
    std::map<std::string, eng::SceneObject*> scenery;
    controller.levelSetups.clear();
    controller.exteriors.clear();
    for (size_t i = 0; i < list.levels.size(); ++i) {
        const LevelDesign& level = list.levels[i];
        eng::SceneObject& slope = buildSlope(world, list, level.profile, static_cast<int>(i), trackLayer);
        controller.levelSetups.push_back({&slope, level.itemToUnlock});
        eng::SceneObject* look = nullptr;
        if (!level.scenery.empty()) {
            eng::SceneObject*& shared = scenery[level.scenery];
            if (!shared) shared = &world.createObject(level.scenery);
            look = shared;
        }
        controller.exteriors.emplace_back(look);
    }
}

TrainMovement& BuildTrain(eng::World& world, const TrainDesignSO& design, const LevelListSO& list) {
    const int trackLayer = layerNamed(list.trackLayer);
    eng::SceneObject& root = world.createObject("Train");
    root.setTag("Train");
    root.transform().setPosition(list.station + eng::Vec3{0, design.startHeight, 0});
    eng::Rigidbody& rb = root.addComponent<eng::Rigidbody>();
    rb.setMass(design.mass);
    rb.setInterpolation(true);
    // On rails: it climbs and pitches, it never slides sideways, turns or rolls.
    rb.setConstraints(eng::kFreezePositionX | eng::kFreezeRotationY | eng::kFreezeRotationZ);
    root.addComponent<eng::BoxCollider>(design.bodySize);

    TrainAnimation& anim = root.addComponent<TrainAnimation>();
    for (const std::string& car : design.cars)
        anim.anim.push_back(&world.createObject(car, &root.transform()).addComponent<eng::Animator>());
    for (int i = 0; i < design.passengers; ++i)
        anim.animPeople.push_back(&world.createObject("Passenger" + std::to_string(i), &root.transform())
                                       .addComponent<eng::Animator>());

    TrainVfx& vfx = root.addComponent<TrainVfx>();
    for (const std::string& effect : design.effects)
        vfx.particlesSystems.push_back(
            &world.createObject(effect, &root.transform()).addComponent<eng::ParticleSystem>());

    for (size_t i = 0; i < design.wheels.size(); ++i) {
        eng::SceneObject& wheel = world.createObject("Wheel" + std::to_string(i), &root.transform());
        wheel.transform().setLocalPosition(design.wheels[i]);
        TrainSuspension& s = wheel.addComponent<TrainSuspension>();
        s.targetRb = &rb;
        s.trackLayer = eng::Layers::bit(trackLayer);
        s.restLenght = design.restLenght;
        s.springTravel = design.springTravel;
        s.springStiffnes = design.springStiffnes;
        s.damperStiffnes = design.damperStiffnes;
        s.wheelRadious = design.wheelRadious;
        vfx.checkers.push_back(&s);
        vfx.vfxParents.push_back(&world.createObject("Friction", &wheel.transform()));
    }

    TrainGravityChecker& checker = root.addComponent<TrainGravityChecker>();
    checker.trackLayer = eng::Layers::bit(trackLayer);
    checker.distance = design.probeDistance;
    checker.targetRb = &rb;
    checker.trainVfxRef = &vfx;
    const char* probeNames[] = {"ProbeFront", "ProbeBack"};
    for (size_t i = 0; i < design.probes.size(); ++i) {
        eng::SceneObject& probe = world.createObject(i < 2 ? probeNames[i] : "Probe", &root.transform());
        probe.transform().setLocalPosition(design.probes[i]);
        checker.points.push_back(&probe);
    }

    TrainMovement& movement = root.addComponent<TrainMovement>();
    movement.upgradesSO = design.upgradesSO;
    movement.vfxScript = &vfx;
    movement.animScript = &anim;
    movement.tapCooldown = design.tapCooldown;
    movement.baseForce = design.baseForce;
    movement.tapForceMultiplier = design.tapForceMultiplier;
    movement.baseMaxFuel = design.baseMaxFuel;
    movement.baseMoneyPerDistance = design.baseMoneyPerDistance;

    BuildCargo(world, root.transform(), design.cargo);
    BuildLooks(world, root.transform(), design.looks);
    return movement;
}

StackManager& BuildCargo(eng::World& world, eng::Transform& train, const std::vector<CargoDesign>& cargo) {
    StackManager& manager = train.object().addComponent<StackManager>();
    for (const CargoDesign& design : cargo) {
        eng::SceneObject& groupObject = world.createObject(design.name, &train);
        groupObject.transform().setLocalPosition(design.at);
        StackGroup& group = groupObject.addComponent<StackGroup>();
        group.category = design.category;
        for (const StackDesign& anchor : design.stacks) {
            eng::SceneObject& stackObject = world.createObject(
                "Stack" + std::string(eng::enumName(anchor.itemType)), &groupObject.transform());
            stackObject.transform().setLocalPosition(anchor.at);
            Stack& stack = stackObject.addComponent<Stack>();
            stack.itemType = anchor.itemType;
            group.stacks.emplace_back(&stack);
        }
        manager.stackGroups.emplace_back(&group);
    }
    return manager;
}

TrainSkinChanger& BuildLooks(eng::World& world, eng::Transform& train,
                             const std::vector<TrainLookDesign>& looks) {
    TrainSkinChanger& changer = train.object().addComponent<TrainSkinChanger>();
    std::vector<eng::Ref<eng::SceneObject>>* lists[] = {&changer.basicTrain, &changer.mediumTrain,
                                                        &changer.eletricTrain};
    for (size_t i = 0; i < looks.size() && i < std::size(lists); ++i) {
        for (const TrainPartDesign& part : looks[i].parts) {
            eng::SceneObject& o = world.createObject(part.name, &train);
            o.transform().setLocalPosition(part.at);
            eng::Renderer& box = o.addComponent<eng::Renderer>("box");
            box.size = part.size;
            box.material().setColor(looks[i].color);
            lists[i]->emplace_back(&o);
        }
    }
    return changer;
}

}  // namespace game
