/*
 * Turns the level list into scene objects. Each level gets a slope object holding a collidable
 * track, an end trigger, a fall-out zone and a SlopeDressing that makes its own meshes later. All
 * of it is placed from the same SlopeProfile, so surface and triggers agree. The controller
 * receives one levelSetups and one exteriors entry per level, in list order, so the same index
 * finds both.
 */
#include "train/RunTrackBuilder.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Renderer.h"
#include "train/SlopeDressing.h"
#include "train/SlopeEndTrigger.h"

namespace game {
namespace {

// A negative index means the name is not registered yet; it is then added, so callers get a layer
// either way.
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
    // The centre is lifted half the box's height along the tilted up, so its bottom face rests on
    // the track: a box 4 high is centred 2 above it. At exactly `length` the profile still has the
    // climb's angle, not the summit's.
    end.transform().setLocalPose(profile.PointAt(profile.length) + up * (list.endTriggerSize.y * 0.5f),
                                 eng::Quat::lookRotation(profile.ForwardAt(profile.length), up));
    end.addComponent<eng::BoxCollider>(list.endTriggerSize).setTrigger(true);
    end.addComponent<SlopeEndTrigger>();

    // One flat zone under the whole slope, from behind the station to past the summit.
    const float from = -profile.runOut - 20;
    // The max matches where the profile itself ends the climb. PointAt turns path length into z,
    // which is shorter on a tilted track.
    const float to =
        profile.PointAt(std::max(profile.length, profile.flat + profile.transition) + profile.summit).z + 20;
    eng::SceneObject& out = world.createObject("FallOut", &slope.transform());
    // The box is 2 high, so a centre 1 below the depth puts its top face at -fallOutDepth.
    out.transform().setLocalPosition({0, -list.fallOutDepth - 1, (from + to) * 0.5f});
    out.addComponent<eng::BoxCollider>(eng::Vec3{std::max(10.0f, profile.width + 7), 2, to - from})
        .setTrigger(true);
    out.addComponent<SlopeEndTrigger>().killZTrigger = true;

    slope.addComponent<SlopeDressing>().Setup(list, list.levels[size_t(index)], index);
    return slope;
}

}  // namespace

void BuildLevels(eng::World& world, const LevelListSO& list, LevelController& controller) {
    const int trackLayer = layerNamed(list.trackLayer);
    std::map<std::string, eng::SceneObject*> scenery;
    // Building again must not append to the old entries, or the indices would no longer match the
    // levels.
    controller.levelSetups.clear();
    controller.exteriors.clear();
    for (size_t i = 0; i < list.levels.size(); ++i) {
        const LevelDesign& level = list.levels[i];
        eng::SceneObject& slope = buildSlope(world, list, level.profile, static_cast<int>(i), trackLayer);
        controller.levelSetups.push_back({&slope, level.itemToUnlock});
        eng::SceneObject* look = nullptr;
        if (!level.scenery.empty()) {
            // A reference into the map: a new name starts as null, and assigning to it below
            // stores the object for later levels with the same scenery.
            eng::SceneObject*& shared = scenery[level.scenery];
            if (!shared) {
                shared = &world.createObject(level.scenery);
                // The sky and the fog come with the scenery, so each world has its own weather.
                if (const SceneryDesign* design = list.sceneryNamed(level.scenery)) {
                    eng::Atmosphere& air = shared->addComponent<eng::Atmosphere>();
                    air.skyTop = design->skyTop;
                    air.skyHorizon = design->skyHorizon;
                    air.fog = design->skyHorizon;
                    air.ground = lerp(design->valley, design->skyHorizon, 0.6f);
                    air.fogStart = design->fogStart;
                    air.fogEnd = design->fogEnd;
                }
            }
            look = shared;
        }
        // Pushed even when null, so a level without scenery still keeps its place in the list.
        controller.exteriors.emplace_back(look);
    }
}

}  // namespace game
