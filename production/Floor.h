// Floors: the surface and the underground, built at the same world position. Only the viewed floor is shown
// (the camera's culling mask), lit and touchable (its colliders and interface graphics); each worker is drawn
// on the render layer of the floor it stands on. Index 1 is the surface, 0 the underground: ascending goes
// from 0 to 1. A floor's content is what lies below its own object and below each of its areas.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/StaticState.h"
#include "engine/render/Light.h"

namespace eng {
class Collider;
class Graphic;
}  // namespace eng

namespace game {

class AreaManager;
class Facility;
class Worker;

enum class FloorType { Surface = 0, Underground = 1 };
inline constexpr std::array<std::string_view, 2> kFloorTypeNames{"Surface", "Underground"};
constexpr std::span<const std::string_view> enumNames(FloorType) {
    return kFloorTypeNames;
}

class Floor : public eng::Component {
public:
    eng::Light* directionalLight = nullptr;
    FloorType floorType = FloorType::Surface;
    std::vector<AreaManager*> areaManagers;
    std::vector<std::string> floorLayerMask;  // names of the render layers the camera shows for this floor
    std::vector<eng::Collider*> floorColliders;
    std::vector<eng::Graphic*> floorGraphics;
    std::vector<Worker*> floorWorkers;
    std::vector<Facility*> floorFacilities;
    int index = 0;

    static std::string GetLayerName(int floorIndex);
    uint32_t LayerMask() const;
    void Activate();
    void Deactivate();
    void SetIndex(int ind);
    void SetFloorWorkers();
    void SetFacilitiesOnFloor();
    bool IsActive() const { return active; }

    void onCreate() override;

    template <class V>
    void fields(V& v) {
        v("directionalLight", directionalLight);
        v("floorType", floorType);
        v("areaManagers", areaManagers);
        v("floorLayerMask", floorLayerMask);
    }

private:
    template <class T>
    std::vector<T*> Gather() const;
    void Switch(bool on);
    bool active = true;
};

class FloorManager : public Singleton<FloorManager> {
public:
    std::vector<Floor*> floorArray;  // by floor index
    int currentFloor = 1;
    // After each floor change: every work spot refreshes its repair collider.
    static inline eng::Event<> UpdateMachineColliders;

    int CurrentFloorIndex() const { return currentFloor; }
    Floor* CurrentFloor() const;
    void AscendFloor();
    void DescendFloor();
    void UpdateFloor();

    void onCreate() override;
    void onStart() override { UpdateFloor(); }
    void onFixedUpdate() override;

    template <class V>
    void fields(V& v) {
        v("floorArray", floorArray);
        v("currentFloor", currentFloor, eng::AtLeast{0});
    }

private:
    long keyFrame = -1;  // the frame whose arrow key was already taken
    static inline const bool resetRegistered =
        eng::StaticState::registerReset([] { UpdateMachineColliders.clear(); });
};

// The floors are set up before any worker or facility starts, so every worker knows its floor and layer.
}  // namespace game

template <>
inline constexpr int eng::executionOrder<game::FloorManager> = -40;
