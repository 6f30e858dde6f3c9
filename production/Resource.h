// Resource: what a client brings and the stations process. Its looks and final forms come with the
// resources themselves; here it carries the quality bonus the final station pays.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace game {

class Resource : public eng::Component {
public:
    float finalBonusAdder = 0;
    bool inCarriage = false;

    template <class V>
    void fields(V& v) {
        v("finalBonusAdder", finalBonusAdder);
    }
};

}  // namespace game
