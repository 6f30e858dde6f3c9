/*
 * Gives the positions along a path and marks which worker has reached which point, so that lines
 * can build on it.
 */
#include "production/Waypoints.h"

#include "engine/core/Transform.h"
#include "production/Worker.h"

namespace game {

void Point::Arrive(Worker* worker) { workerArrived = worker; }
bool Point::AlreadyArrived(const Worker* worker) const { return workerArrived.get() == worker; }

// The index must be within points, as it is not checked; an empty slot yields the path's own
// position.
eng::Vec3 Waypoints::PositionOf(int index) const {
    const Point* p = points[size_t(index)];
    return p ? p->transform().position() : transform().position();
}

int Waypoints::GetResourcePoint() const {
    for (int i = 0; i < Count(); ++i)
        if (points[size_t(i)] && points[size_t(i)]->pointType == PointType::Delivery) return i;
    return 0;
}

bool Waypoints::OnArrivedAtPoint(int index, Worker& worker) {
    // The last point is never marked: with four points, indices 0 to 2 are. OnExitAtPoint uses the
    // same range.
    if (index >= 0 && index <= Count() - 2)
        if (Point* p = points[size_t(index)]; p && !p->AlreadyArrived(&worker)) p->Arrive(&worker);
    return true;
}

void Waypoints::OnExitAtPoint(int index, Worker&) {
    if (index >= 0 && index <= Count() - 2)
        if (Point* p = points[size_t(index)]) p->Exit();
}

}  // namespace game
