/*
 * Moves groups of workers between two floors. Each fixed step asks the cabin at the current floor
 * whether it is ready, and a ready cabin starts the Departure routine. That routine carries the
 * whole trip across its waits, while isDeparting keeps a second trip from starting.
 */
#include "production/Elevator.h"

#include <string>

#include "engine/ui/Text.h"
#include "production/FacilityKinds.h"
#include "production/Floor.h"
#include "production/ProductionTypes.h"
#include "production/Worker.h"

namespace game {

ElevatorFacility* ElevatorManager::CabinAt(int floor) const {
    return floor >= 0 && floor < int(elevatorsArray.size()) ? elevatorsArray[size_t(floor)] : nullptr;
}

void ElevatorManager::onCreate() {
    currentElevatorFloor = 1;
    for (size_t i = 0; i < elevatorsArray.size(); ++i) {
        ElevatorFacility* cabin = elevatorsArray[i];
        if (!cabin) continue;
        cabin->SetManager(this);
        if (int(i) == currentElevatorFloor)
            cabin->OpenDoors();
        else
            cabin->CloseDoors();
    }
}

void ElevatorManager::onFixedUpdate() {
    if (isDeparting) return;
    const ElevatorFacility* cabin = CabinAt(currentElevatorFloor);
    if (cabin && cabin->ReadyToDepart()) SendToNextFloor();
}

void ElevatorManager::SendToNextFloor() {
    // Set before the routine starts, so the next fixed step cannot launch another departure.
    isDeparting = true;
    startRoutine(Departure());
}

eng::Routine ElevatorManager::Departure() {
    if (ElevatorFacility* cabin = CabinAt(currentElevatorFloor)) cabin->CloseDoors();
    co_await eng::waitSeconds(5);

    const int departure = currentElevatorFloor;
    ElevatorFacility* from = CabinAt(departure);
    // Taken after the 5 s wait, so it holds whoever is inside by then. It is a copy, because the
    // cabin's own list may change during the waits that follow.
    const std::vector<Worker*> passengers = from ? from->workersInside : std::vector<Worker*>{};
    // Alternates between two floors: from 1, 1 + 1 reaches 2 and wraps to 0; from 0 it goes to 1.
    currentElevatorFloor = currentElevatorFloor + 1 >= 2 ? 0 : currentElevatorFloor + 1;
    const std::string layer = Floor::GetLayerName(currentElevatorFloor);
    // The floor and its layer change while both cabins are shut, before the arrival doors open.
    for (Worker* passenger : passengers) passenger->SetFloor(currentElevatorFloor, layer);
    co_await eng::waitSeconds(1);

    if (ElevatorFacility* cabin = CabinAt(currentElevatorFloor)) cabin->OpenDoors();
    co_await eng::waitSeconds(2.5f);

    if (currentElevatorFloor == 0 && ProductionHooks::tutorialRunning) {
        co_await eng::waitUntil([] { return ProductionHooks::currentStep == TutorialStepName::None; });
        co_await eng::waitSeconds(2);
    }
    for (Worker* passenger : passengers) {
        passenger->GoToNextStep();
        co_await eng::waitSeconds(0.5f);
    }
    co_await eng::waitSeconds(0.5f);
    // Uses the cabin remembered from the start, since currentElevatorFloor already names the
    // arrival floor. Emptied before isDeparting is cleared, so the next readiness check comes
    // after it.
    if (from) from->Empty();
    isDeparting = false;
}

void ChangeElevatorLevel::OpenCloseDoors() {
    // Only -1 turns into 0; any other starting value goes to -1 first.
    levelNumber = levelNumber == -1 ? 0 : -1;
    if (level) level->text = std::to_string(levelNumber);
}

}  // namespace game
