// The production layer's enumerations and the hooks it leaves for the parts above it (tutorial, HUD, tabs):
// each hook is an event or a plain value that the upper part fills; until then it reads as "nothing runs".
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/TutorialStepName.h"
#include "engine/core/Event.h"
#include "engine/core/StaticState.h"

namespace game {

class Facility;

enum class WorkerState {
    Idle = 0,
    Working = 1,
    WalkingToFacility = 2,
    WalkingLine = 3,
    IdleLine = 4,
    DeliverToSpot = 5,
    ReturnToWorkSpot = 6,
    DeliverBlocks = 7,
};
inline constexpr std::array<std::string_view, 8> kWorkerStateNames{
    "Idle", "Working", "WalkingToFacility", "WalkingLine", "IdleLine", "DeliverToSpot", "ReturnToWorkSpot",
    "DeliverBlocks"};
constexpr std::span<const std::string_view> enumNames(WorkerState) { return kWorkerStateNames; }

enum class PointType { None = 0, Delivery = 1, GetResource = 2 };
inline constexpr std::array<std::string_view, 3> kPointTypeNames{"None", "Delivery", "GetResource"};
constexpr std::span<const std::string_view> enumNames(PointType) { return kPointTypeNames; }

// What the production layer asks of the tutorial, the HUD and the tab bar. The tutorial sets currentStep
// while one of its steps runs; the others subscribe.
struct ProductionHooks {
    static inline TutorialStepName currentStep = TutorialStepName::None;
    static inline bool tutorialRunning = false;
    static inline bool preventClickThroughUI = false;  // the tutorial keeps touches on its own interface
    static inline eng::Event<> UpdateWorkerText;     // a spot was unlocked: the HUD refreshes its figures
    static inline eng::Event<int, bool> SelectTab;   // tab index, centre the camera
    static inline eng::Event<TutorialStepName> AddStep;
    static inline eng::Event<TutorialStepName> RemoveStep;
    static inline eng::Event<TutorialStepName> CompleteStep;
    static inline eng::Event<> ChangeStep;            // the running step moves on
    static inline eng::Event<> MafiaFiguresChanged;   // the HUD's underground figures
    static inline eng::Event<> SyncMafiaCustomer;     // the tutorial lets the first special client board
    static inline eng::Event<bool> FloorSwitched;     // the player switched floors (true: underground)
    // The floor in view: 1 the surface, 0 the underground. The floor switch sets it and raises FloorChanged;
    // the upgrade pages and the tab colours follow.
    static inline int currentFloor = 1;
    static inline eng::Event<int> FloorChanged;
    static inline eng::Event<bool> ViewShown;  // the production view came up (true) or went away
    static inline bool viewShown = false;
    static inline eng::Event<Facility&> FacilityFocused;  // the tab strip turns to that facility's page

    static bool StepIsRemoved() { return currentStep == TutorialStepName::Removed; }

private:
    static inline const bool resetRegistered = eng::StaticState::registerReset([] {
        currentStep = TutorialStepName::None;
        tutorialRunning = false;
        preventClickThroughUI = false;
        UpdateWorkerText.clear();
        SelectTab.clear();
        AddStep.clear();
        RemoveStep.clear();
        CompleteStep.clear();
        ChangeStep.clear();
        MafiaFiguresChanged.clear();
        SyncMafiaCustomer.clear();
        FloorSwitched.clear();
        currentFloor = 1;
        FloorChanged.clear();
        ViewShown.clear();
        viewShown = false;
        FacilityFocused.clear();
    });
};

}  // namespace game
