// Point: one place of a path or queue line. It remembers the worker last recorded there.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "production/ProductionTypes.h"

namespace game {

class Worker;

class Point : public eng::Component {
public:
    PointType pointType = PointType::None;
    eng::Ref<Worker> workerArrived;

    void Arrive(Worker* worker);
    void Exit() { workerArrived.reset(); }
    bool AlreadyArrived(const Worker* worker) const;

    template <class V>
    void fields(V& v) {
        v("pointType", pointType);
    }
};

}  // namespace game
