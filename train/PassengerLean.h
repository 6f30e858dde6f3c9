// PassengerLean: shows a passenger's motion on its figure: tipped back while pushed back, forward while
// leaning forward, lifted while flying, upright otherwise. The figure is a child of the seated body, so the
// pose never fights the seat keeping.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PassengerLean : public eng::Component {
public:
    eng::Ref<eng::Animator> animator;
    float tiltDegrees = 30;
    float lift = 0.3f;
    float followRate = 12;  // per second: how fast the figure reaches its pose

    void onStart() override;
    void onUpdate() override;

    template <class V>
    void fields(V& v) {
        v("animator", animator, eng::NotEmpty{});
        v("tiltDegrees", tiltDegrees);
        v("lift", lift);
        v("followRate", followRate, eng::AtLeast{0});
    }

private:
    float tilt_ = 0;
    float height_ = 0;
    float restY_ = 0;
};

}  // namespace game
