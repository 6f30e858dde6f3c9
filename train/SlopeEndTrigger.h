// SlopeEndTrigger: a trigger volume of a slope. At the end of the track it clears the level; as a fall-out
// zone (killZTrigger) it ends the run as failed. Either fires once, for a body tagged "Train", and only while
// the run is on: a stopped train rolling back into a zone, or one running on past a clear, changes nothing.
#pragma once

#include <string_view>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace game {

class SlopeEndTrigger : public eng::Component {
public:
    static constexpr std::string_view kTrainTag = "Train";

    bool killZTrigger = false;

    void onTriggerEnter(eng::Collider& other) override;

    template <class V>
    void fields(V& v) {
        v("killZTrigger", killZTrigger);
    }
};

}  // namespace game
