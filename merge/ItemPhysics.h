// ItemPhysics: how an item rides in its pile on the train. Once piled it keeps its column (local x and z),
// never sinks through the wagon, and a pull down brings back an item that was bounced too high.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class ItemPhysics : public eng::Component {
public:
    float downForceMultiplier = 50;
    eng::Vec3 startPos;  // local position taken when piled
    eng::Ref<eng::Rigidbody> rb;
    bool addForceDown = false;
    float scalar = 0;
    bool doOnce = false;  // the item has been piled

    // The pile took the item: its present local position becomes the column it keeps.
    void Piled();

    void onUpdate() override;

    template <class V>
    void fields(V& v) {
        v("downForceMultiplier", downForceMultiplier);
    }
};

}  // namespace game
