// AdMediationSetup: starts the ad mediation SDK when it is created. The game shows no advertisement.
#pragma once

#include "engine/core/Component.h"

namespace game {

class AdMediationSetup : public eng::Component {
public:
    static constexpr const char* kUserId = "USER_ID";

    void onCreate() override;

    template <class V>
    void fields(V&) {}
};

}  // namespace game
