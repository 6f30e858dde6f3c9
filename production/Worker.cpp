/*
 * Walks a character along paths and queue lines and runs what happens at their points. Each
 * physics step steers towards currentWaypointPos and, once close enough, calls ReachPoint, which
 * runs the point's operation, asks the path whether to go on and moves the index up or down. At
 * the end of a path a change of state starts the next leg, and its entry operation prepares path
 * and index. The index and the cached point and position belong together, so they are set through
 * OverrideCurrentWaypointIndex, after waypoints has been changed.
 */
#include "production/Worker.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "production/AreaManager.h"
#include "production/CharacterVisuals.h"
#include "production/ProductionManager.h"
#include "production/Facility.h"
#include "production/Line.h"
#include "production/WorkSpot.h"

namespace game {

Facility* Worker::HomeFacility() const {
    return workSpot ? workSpot->parentFacility : nullptr;
}

void Worker::Setup(WorkSpot& spot) {
    // The first spot stays the home for good; later calls are ignored.
    if (hasSetup) return;
    workSpot = &spot;
    hasSetup = true;
}

float Worker::rotMultiplier() const {
    const float speed = workSpot ? workSpot->GetUpgradeValue(UpgradeType::Speed) : 1;
    return rotSpeed + 0.1f * speed;
}

void Worker::SetFloor(int floorIndex, const std::string& renderMask) {
    currentFloor = floorIndex;
    int layer = eng::Layers::nameToLayer(renderMask);
    // A negative layer means the name is not known yet, so it is added. If that fails too, the
    // render layer stays as it was, though currentFloor has already changed.
    if (layer < 0) layer = eng::Layers::add(renderMask);
    if (layer >= 0) object().setLayerRecursive(layer);
}

void Worker::SetupCharacterVisual() {
    ProductionManager* production = ProductionManager::Instance();
    if (Character* character = object().getComponentInChildren<Character>(); character && production)
        production->ChangeWorkerAppearance(*character);
}

void Worker::SetVelocity(eng::Vec3 v) {
    velocity = v;
    if (body) body->setVelocity(v);
}

void Worker::OverrideCurrentWaypointIndex(int newIndex) {
    // Stored even when there is no path or the index is out of range; the cached point and
    // position then keep their old values. Code that uses the index therefore checks its range
    // first.
    currentWaypointIndex = newIndex;
    if (!waypoints || newIndex < 0 || newIndex >= waypoints->Count()) return;
    currentWaypoint = waypoints->points[size_t(newIndex)];
    currentWaypointPos = waypoints->PositionOf(newIndex);
    dir = currentWaypointPos - transform().position();
    dist = dir.sqrMagnitude();
}

void Worker::TeleportToEndOfWaypoints(bool isReversed) {
    if (!waypoints || waypoints->Count() == 0) return;
    OverrideCurrentWaypointIndex(isReversed ? 0 : waypoints->Count() - 1);
    SetVelocity({});
    transform().setPosition(currentWaypointPos);
    // The override above measured these from the old position, so they are cleared once the worker
    // stands on the point.
    dir = {};
    dist = 0;
}

void Worker::ChangeState(WorkerState newState, bool resetIndex) {
    // Asking for the present state does nothing, not even an index reset, so a leg cannot be
    // restarted this way.
    if (newState == currentState) return;
    // Entry operations see the old state in currentState; it changes afterwards.
    switch (newState) {
    case WorkerState::Idle: OnStartIdle(resetIndex); break;
    case WorkerState::Working: break;
    case WorkerState::WalkingToFacility: OnStartWalkingToFacility(resetIndex); break;
    case WorkerState::WalkingLine: OnStartWalkingToLine(resetIndex); break;
    case WorkerState::IdleLine: OnStartIdleInLine(resetIndex); break;
    case WorkerState::DeliverToSpot:
        if (spotToDeliver) waypoints = spotToDeliver->deliveryPath;
        // Has to follow the new path, because the override reads point 0 from waypoints.
        if (resetIndex) OverrideCurrentWaypointIndex(0);
        break;
    case WorkerState::ReturnToWorkSpot: OnStartReturnToWorkspot(resetIndex); break;
    case WorkerState::DeliverBlocks: break;
    }
    currentState = newState;
}

void Worker::OnStartIdle(bool) {
    SetVelocity({});
    // The old state tells a worker coming home from one that idles for another reason; only the
    // homecoming resets it at its spot.
    if (currentState == WorkerState::ReturnToWorkSpot && workSpot) workSpot->ResetWorker();
}

void Worker::OnStartWalkingToLine(bool resetIndex) {
    wait = false;
    if (resetIndex) OverrideCurrentWaypointIndex(0);
}

void Worker::OnStartIdleInLine(bool) {
    wait = true;
    SetVelocity({});
    // Arrival is accepted within a tolerance, so the worker is moved exactly onto its place in the
    // line.
    transform().setPosition(currentWaypointPos);
    FaceAlongLine();
}

// Looks towards the next point, or along the last stretch when standing on the final one: of three
// points, the third uses the direction from the second. A single point gives no direction and the
// facing stays as it is.
void Worker::FaceAlongLine() {
    if (!waypoints || currentWaypointIndex < 0 || currentWaypointIndex >= waypoints->Count()) return;
    const int i = currentWaypointIndex;
    const int n = waypoints->Count();
    eng::Vec3 along;
    if (i + 1 < n)
        along = waypoints->PositionOf(i + 1) - waypoints->PositionOf(i);
    else if (i > 0)
        along = waypoints->PositionOf(i) - waypoints->PositionOf(i - 1);
    along.y = 0;
    if (along.sqrMagnitude() > 1e-6f) transform().setForward(along);
}

void Worker::OnStartWalkingToFacility(bool resetIndex) {
    if (workSpot) waypoints = workSpot->workerPath;
    // The place in the next facility's line is booked on departure, while the line itself is
    // assigned on arrival in OnFinishWalkingToFacility.
    if (Facility* home = HomeFacility())
        if (home->deliverFacility && home->deliverFacility->deliverLine)
            home->deliverFacility->deliverLine->ReservePlace();
    if (resetIndex) OverrideCurrentWaypointIndex(0);
}

void Worker::OnStartReturnToWorkspot(bool resetIndex) {
    if (workSpot) waypoints = workSpot->returnPath ? workSpot->returnPath : workSpot->workerPath;
    // The way back is walked from the last point down to the first, even on a separate return
    // path.
    if (resetIndex && waypoints) OverrideCurrentWaypointIndex(waypoints->Count() - 1);
}

void Worker::OnFinishWalkingToFacility() {
    if (Facility* home = HomeFacility())
        if (home->deliverFacility) home->deliverFacility->AssignDeliveryLine(*this);
}

void Worker::GetResourceFromWorkSpot(ResourcePtr resource) {
    ChangeState(WorkerState::WalkingToFacility, true);
    Carry(std::move(resource));
}

void Worker::Carry(ResourcePtr resource) {
    // An empty resource leaves the present load in place instead of clearing it.
    if (resource) carriedResource = std::move(resource);
}

void Worker::OnDeliveryPoint() {
    if (!spotToDeliver) return;
    // The load leaves the worker before Receive runs, since a spot may finish its work inside that
    // call. The spot is called even when the worker carries nothing.
    ResourcePtr resource = std::move(carriedResource);
    carriedResource = nullptr;
    spotToDeliver->Receive(std::move(resource));
}

void Worker::OnGetResourcePoint() {
    Facility* home = HomeFacility();
    if (!home || !home->deliverLine) return;
    Worker* taken = home->deliverLine->GetWorker();
    if (!taken) return;
    if (taken->carriedResource) {
        taken->carriedResource->inCarriage = false;
        carriedResource = std::move(taken->carriedResource);
    }
    // The other worker is sent back whether or not it had anything to hand over.
    taken->ChangeState(WorkerState::ReturnToWorkSpot, true);
}

void Worker::AnimationSpeedUpdate() {
    if (!workSpot || !workSpot->parentFacility) return;
    const AreaManager* manager = workSpot->ParentManager();
    ToggleTrail(manager && manager->tapBoost > 1);
}

void Worker::ToggleTrail(bool isActive) {
    // Called on every physics step, so the object is touched only when the wanted state differs
    // from trailOn.
    if (!trail || trailOn == isActive) return;
    trailOn = isActive;
    trail->setActive(isActive);
}

void Worker::onUpdate() {
    if (!waypoints || currentWaypointIndex < 0 || currentWaypointIndex >= waypoints->Count()) return;
    dir = currentWaypointPos - transform().position();
    dist = dir.sqrMagnitude();
}

void Worker::PhysicsStep() {
    AnimationSpeedUpdate();
    bool forward = true;
    switch (currentState) {
    case WorkerState::WalkingToFacility:
    case WorkerState::WalkingLine:
    case WorkerState::DeliverToSpot: break;
    case WorkerState::ReturnToWorkSpot: forward = false; break;
    default:
        // States that do not walk stop any speed left over from the previous one.
        if (velocity.x != 0 || velocity.y != 0 || velocity.z != 0) SetVelocity({});
        return;
    }
    if (!waypoints || currentWaypointIndex < 0 || currentWaypointIndex >= waypoints->Count()) return;
    // Several physics steps can run in one frame: the direction is taken afresh each step.
    dir = currentWaypointPos - transform().position();
    dist = dir.sqrMagnitude();
    const float speed = workSpot ? workSpot->MoveSpeed() : 0;
    // With rotSpeed 1.5 and a Speed value of 2, the multiplier is 1.7 and the product 2.55, cut to
    // 1, so the worker turns to its target at once. Smaller rotSpeed values give a gradual turn.
    const float t = std::clamp(rotSpeed * rotMultiplier(), 0.0f, 1.0f);
    eng::Vec3 heading = transform().forward();
    heading = heading + (dir - heading) * t;
    heading.y = 0;
    // A point straight above or below gives almost no flat heading; the worker then keeps its
    // facing and gets next to no speed.
    if (heading.sqrMagnitude() > 1e-8f) {
        heading = heading.normalized();
        transform().setForward(heading);
    }
    SetVelocity(heading * speed);
    if (!body) {
        const float dt = eng::Engine::current().time().deltaTime();
        eng::Vec3 step = velocity * dt;
        // Never past the point: the next target is taken from where the point is.
        if (step.sqrMagnitude() > dist) step = dir;
        // The heading is flat, so the whole height difference to the point is made up in this one
        // step.
        step.y = dir.y;
        transform().setPosition(transform().position() + step);
    }
    // At speed 2 the limit is 0.2 squared, or about 0.45 in distance. The distance is the one
    // measured before this step's move.
    if (dist <= speed * 0.05f + 0.1f) ReachPoint(forward);
}

void Worker::ReachPoint(bool forward) {
    // Path, index and state are noted first, because the calls below can change them.
    Waypoints* path = waypoints;
    const int reached = currentWaypointIndex;
    const WorkerState state = currentState;
    // Picking up is tied to WalkingToFacility, so walking back over the same path takes nothing. A
    // delivery point has no such condition.
    if (const Point* point = currentWaypoint) {
        if (point->pointType == PointType::Delivery)
            OnDeliveryPoint();
        else if (point->pointType == PointType::GetResource && state == WorkerState::WalkingToFacility)
            OnGetResourcePoint();
    }
    // A point operation that sent the worker elsewhere ends this arrival.
    if (waypoints != path || currentState != state || currentWaypointIndex != reached) return;
    // A refusal keeps the index, so a worker still walking can arrive here again on the next step.
    if (!path->OnArrivedAtPoint(reached, *this)) return;
    if (waypoints != path || currentWaypointIndex != reached) return;
    path->OnExitAtPoint(reached, *this);
    // On a path of four points, a forward walk ends when next is 4 and a return walk when it is
    // -1.
    const int next = reached + (forward ? 1 : -1);
    if (next >= 0 && next < path->Count()) {
        OverrideCurrentWaypointIndex(next);
        return;
    }
    // A worker in WalkingLine has no follow-up here and keeps its state at the end of the line.
    switch (currentState) {
    case WorkerState::WalkingToFacility: OnFinishWalkingToFacility(); break;
    case WorkerState::DeliverToSpot: ChangeState(WorkerState::ReturnToWorkSpot, true); break;
    case WorkerState::ReturnToWorkSpot: ChangeState(WorkerState::Idle, true); break;
    default: break;
    }
}

}  // namespace game
