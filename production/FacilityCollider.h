// FacilityCollider: a facility's touch target. A tap on the focused facility of an unlocked area boosts the
// area; a tap on another focuses it.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace eng {
class SceneObject;
}

namespace game {

class Facility;

class FacilityCollider : public eng::Component {
public:
    Facility* facility = nullptr;
    eng::SceneObject* selectedFaciliyFx = nullptr;
    int tapCount = 0;
    bool isFocus = false;
    float currentTime = 0;
    float tapDelayTime = 0.75f;
    int tapCountForTutorial = 3;

    float maxTapBoost() const;
    void Focus(bool centerCamera, bool zoomIn);
    void UnFocus();
    void ShowSelectedFx(bool active);
    void onPointerUp() override;

    template <class V>
    void fields(V& v) {
        v("facility", facility, eng::NotEmpty{});
        v("selectedFaciliyFx", selectedFaciliyFx);
        v("tapDelayTime", tapDelayTime);
        v("tapCountForTutorial", tapCountForTutorial);
    }
};

}  // namespace game
