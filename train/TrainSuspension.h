// TrainSuspension: one spring-and-damper wheel. Each physics step it casts down to the track, pushes the
// train body up at the contact point and reports whether the wheel touches.
#pragma once

#include <cstdint>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "train/LayerMaskField.h"

namespace game {

class TrainSuspension : public eng::Component {
public:
    eng::Ref<eng::Rigidbody> targetRb;
    uint32_t trackLayer = 0;
    float restLenght = 0.5f;
    float springTravel = 0.2f;
    float springStiffnes = 40;
    float damperStiffnes = 4;
    float minLenght = 0, maxLenght = 0;
    float lastLenght = 0, springLenght = 0;
    float springVelocity = 0;
    float springForce = 0, damperForce = 0;
    eng::Vec3 suspensionForce;
    float wheelRadious = 0.3f;
    bool isGrounded = false;

    void onStart() override;
    void onFixedUpdate() override;

    template <class V>
    void fields(V& v) {
        v("targetRb", targetRb, eng::NotEmpty{});
        LayerMaskProperty(v, "trackLayer", trackLayer);
        v("restLenght", restLenght);
        v("springTravel", springTravel, eng::AtLeast{0});
        v("springStiffnes", springStiffnes);
        v("damperStiffnes", damperStiffnes);
        v("wheelRadious", wheelRadious, eng::AtLeast{0});
    }

private:
    void RefreshFriction();
};

}  // namespace game
