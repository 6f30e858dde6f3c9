/*
 * Divides the scene into floors and keeps one of them live. At creation FloorManager gives each
 * floor its index, which the floor passes to the workers and facilities gathered from its own
 * object and its areas. Each change of floor goes through UpdateFloor, which switches colliders,
 * graphics and lights, sets the camera's mask and then raises UpdateMachineColliders. Colliders
 * and graphics are gathered once in onCreate, so Switch does not reach ones added later.
 */
#include "production/Floor.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/ui/Graphic.h"
#include "production/AreaManager.h"
#include "production/Facility.h"
#include "production/UIOverlay.h"
#include "production/Worker.h"

namespace game {

std::string Floor::GetLayerName(int floorIndex) {
    if (floorIndex == 0) return "Floor0";
    if (floorIndex == 1) return "Floor1";
    return "Default";
}

uint32_t Floor::LayerMask() const {
    uint32_t mask = 0;
    // Each name adds its layer's bit; an empty list gives mask 0.
    for (const std::string& name : floorLayerMask) mask |= eng::Layers::bit(eng::Layers::nameToLayer(name));
    return mask;
}

// Inactive objects count too: a spot bought later, a client its house hides.
template <class T>
std::vector<T*> Floor::Gather() const {
    std::vector<T*> found = object().getComponentsInChildren<T>(true);
    for (const AreaManager* manager : areaManagers) {
        if (!manager) continue;
        std::vector<T*> more = manager->object().getComponentsInChildren<T>(true);
        found.insert(found.end(), more.begin(), more.end());
    }
    // An area that lies below the floor's own object is found twice, so duplicates are removed.
    // Sorting is by address: do not rely on the order of the result.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

void Floor::onCreate() {
    floorColliders = Gather<eng::Collider>();
    floorGraphics = Gather<eng::Graphic>();
}

void Floor::SetIndex(int ind) {
    index = ind;
    SetFloorWorkers();
    SetFacilitiesOnFloor();
}

void Floor::SetFloorWorkers() {
    floorWorkers = Gather<Worker>();
    for (Worker* worker : floorWorkers) worker->SetFloor(index, GetLayerName(index));
}

void Floor::SetFacilitiesOnFloor() {
    floorFacilities = Gather<Facility>();
    for (Facility* facility : floorFacilities) facility->SetFloorLevel(index);
}

void Floor::Switch(bool on) {
    active = on;
    for (eng::Collider* collider : floorColliders) collider->setEnabled(on);
    for (eng::Graphic* graphic : floorGraphics) graphic->setEnabled(on);
    if (directionalLight) directionalLight->setEnabled(on);
}

void Floor::Activate() {
    Switch(true);
}
void Floor::Deactivate() {
    Switch(false);
}

// ---- FloorManager -----------------------------------------------------------------------------------------

void FloorManager::onCreate() {
    for (size_t i = 0; i < floorArray.size(); ++i) {
        Floor* floor = floorArray[i];
        if (!floor) continue;
        // Wherever the scene placed a floor, it is moved to the origin, so the floors overlap and
        // the switching in UpdateFloor has to separate them.
        floor->transform().setPosition({});
        floor->SetIndex(int(i));
    }
}

Floor* FloorManager::CurrentFloor() const {
    return currentFloor >= 0 && currentFloor < int(floorArray.size()) ? floorArray[size_t(currentFloor)]
                                                                      : nullptr;
}

void FloorManager::UpdateFloor() {
    // The other floors go off before the current one goes on, so a collider or graphic listed by
    // two floors ends up enabled.
    for (size_t i = 0; i < floorArray.size(); ++i)
        if (Floor* floor = floorArray[i]; floor && int(i) != currentFloor) floor->Deactivate();
    if (Floor* floor = CurrentFloor()) {
        floor->Activate();
        UIOverlay::SetCullingMask(floor->LayerMask());
    }
    // Raised last, so listeners find the new floor already switched on.
    UpdateMachineColliders();
}

void FloorManager::AscendFloor() {
    // With 2 floors, index 1 is the top: 1 + 1 >= 2 returns before UpdateFloor, so no event is
    // raised either.
    if (currentFloor + 1 >= int(floorArray.size())) return;
    ++currentFloor;
    UpdateFloor();
}

void FloorManager::DescendFloor() {
    if (currentFloor <= 0) return;
    --currentFloor;
    UpdateFloor();
}

void FloorManager::onFixedUpdate() {
    eng::Engine& engine = eng::Engine::current();
    const eng::Input* input = engine.findSystem<eng::Input>();
    if (!input) return;
    // A key's edge is seen by every physics step of its frame; one floor per press.
    const long frame = long(engine.time().frameCount());
    if (frame == keyFrame) return;
    if (input->keyDown(eng::Key::UpArrow)) {
        // Recorded even when there is no higher floor, so the press is used up either way. If both
        // arrows go down in one frame, up wins.
        keyFrame = frame;
        AscendFloor();
    } else if (input->keyDown(eng::Key::DownArrow)) {
        keyFrame = frame;
        DescendFloor();
    }
}

}  // namespace game
