// Waypoints: a path of points walked first to last (or backward). Lines derive from it and change what
// happens when a worker reaches a point.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "production/Point.h"

namespace game {

class Worker;

class Waypoints : public eng::Component {
public:
    std::vector<Point*> points;

    int Count() const { return int(points.size()); }
    eng::Vec3 PositionOf(int index) const;
    // The first Delivery point, or 0.
    virtual int GetResourcePoint() const;
    // False: the worker stops on this point.
    virtual bool OnArrivedAtPoint(int index, Worker& worker);
    virtual void OnExitAtPoint(int index, Worker& worker);

    template <class V>
    void fields(V& v) {
        v("points", points);
    }
};

}  // namespace game
