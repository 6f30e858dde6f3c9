// PassengersFixedPos: keeps a passenger's body in its seat while letting it bounce: below 1 above the seat
// it floats without gravity, at 1 or more gravity and a pull down bring it back. x and z snap to the seat
// every frame, and a passenger sunk to -0.4 is put back at -0.3. In the showcase mode (`isCreative`) a
// passenger thrown 2 above its seat is released for good; outside it never is.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class PassengersFixedPos : public eng::Component {
public:
    static constexpr float kBounceHeight = 1;
    static constexpr float kReleaseHeight = 2;
    static constexpr float kSunk = -0.4f;
    static constexpr float kLifted = -0.3f;
    static constexpr float kReleasedDrag = 0.1f;

    float downForceMultiplier = 50;
    eng::Vec3 startPos;
    eng::Ref<eng::Rigidbody> rb;
    bool addForceDown = false;
    float scalar = 0;
    bool isCreative = false;
    bool unlockIt = false;

    void onStart() override;
    void onUpdate() override;

    template <class V>
    void fields(V& v) {
        v("downForceMultiplier", downForceMultiplier);
        v("isCreative", isCreative);
    }
};

}  // namespace game
