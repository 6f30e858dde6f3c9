// ElevatorManager: the elevator linking the floors, one cabin per floor. It stands at one floor (that cabin's
// doors open, its seats assignable) until the cabin there is ready to depart, then runs the departure: doors
// close, 5 s, the passengers change floor, 1 s, the other cabin opens, 2.5 s, (underground, while a tutorial
// step runs: until it ends, then 2 s), each passenger is released with 0.5 s after it, 0.5 s more, and the
// departure cabin is emptied. ChangeElevatorLevel is the cabin's floor display.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class Text;
}

namespace game {

class ElevatorFacility;
class FloorManager;
class Worker;

class ElevatorManager : public eng::Component {
public:
    FloorManager* floorManager = nullptr;
    std::vector<ElevatorFacility*> elevatorsArray;  // the cabin of each floor, by floor index
    bool isDeparting = false;
    int currentElevatorFloor = 1;

    ElevatorFacility* CabinAt(int floor) const;
    void SendToNextFloor();

    void onCreate() override;
    void onFixedUpdate() override;

    template <class V>
    void fields(V& v) {
        v("floorManager", floorManager);
        v("elevatorsArray", elevatorsArray);
    }

private:
    eng::Routine Departure();
};

class ChangeElevatorLevel : public eng::Component {
public:
    eng::Text* level = nullptr;
    int levelNumber = 0;
    void OpenCloseDoors();

    template <class V>
    void fields(V& v) {
        v("level", level);
        v("levelNumber", levelNumber);
    }
};

}  // namespace game
