// PassengersAnimation: the passengers react to the ride. At "GO!" they are pushed back; from 2 s after the
// start it samples the train's velocity twice a cycle and starts one motion on every passenger: flying when
// the train drops, pushed back when it speeds up, leaning forward when it slows down. A motion still
// playing, or a train slower than 1, starts nothing. Passenger animators without a state graph get the
// passengers' own: idle, and each reaction played once and back to idle.
#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class PassengersAnimation : public eng::Component {
public:
    static constexpr std::string_view kForceUp = "Passager_ForceUp";
    static constexpr std::string_view kForceDown = "Passager_ForceDown";
    static constexpr std::string_view kFlying = "Passager_Flying";
    static constexpr float kFirstCycleDelay = 2;
    static constexpr float kMinSpeed = 1;

    std::vector<eng::Ref<eng::Animator>> anims;
    eng::Ref<eng::Rigidbody> mainTrain;
    float percentVelocity = 0.1f;
    float percentVelocityOnY = 0.3f;
    float timeStep = 0.5f;
    float motionSeconds = 0.6f;  // how long a reaction plays on an animator without a graph of its own
    float multiplierForY = 1;
    float multiplierForZ = 1;
    float startVel = 0;
    float finalVel = 0;
    float startVelY = 0;
    float finalVelY = 0;

    void onCreate() override;
    void onStart() override;
    void CallRoutune();

    // The motion two samples call for, empty for none: the first rule that holds.
    static std::string_view MotionFor(float startVel, float finalVel, float startVelY, float finalVelY,
                                      float percentVelocity, float percentVelocityOnY);

    template <class V>
    void fields(V& v) {
        v("anims", anims);
        v("mainTrain", mainTrain, eng::NotEmpty{});
        v("percentVelocity", percentVelocity, eng::AtLeast{0});
        v("percentVelocityOnY", percentVelocityOnY, eng::AtLeast{0});
        v("timeStep", timeStep, eng::AtLeast{0.02});
        v("motionSeconds", motionSeconds, eng::AtLeast{0.05});
    }

private:
    eng::Routine StartLater();
    eng::Routine Cycle();
    void Sample(float& z, float& y) const;
    bool AnyInMotion() const;
    void PlayAll(std::string_view state);
    eng::Subscription go_;
};

}  // namespace game
