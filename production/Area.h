// Area: the facilities of one area, in a fixed order, and the area-wide effects.
#pragma once

#include <vector>

#include "core/GainsSO.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "progression/UpgradeType.h"

namespace eng {
class SceneObject;
}

namespace game {

class AreaManager;
class Facility;
struct AreaData;

class Area : public eng::Component {
public:
    std::vector<Facility*> facilities;
    eng::SceneObject* speedFX = nullptr;
    eng::SceneObject* gainsFX = nullptr;
    eng::SceneObject* offlineFX = nullptr;
    eng::SceneObject* priest = nullptr;
    AreaManager* parentManager = nullptr;

    // Binds the facilities to this area; runs when the scene is built, before anything wakes.
    void BindFacilities();
    virtual void LoadFacilities(const AreaData& data);
    bool IsComplete() const;
    void EndWorkAtFacilityOfType(FacilityType type);
    void ActivateVFX(UpgradeType type);
    Facility* GetFacility(FacilityType type) const;

    template <class V>
    void fields(V& v) {
        v("facilities", facilities);
        v("speedFX", speedFX);
        v("gainsFX", gainsFX);
        v("offlineFX", offlineFX);
        v("priest", priest);
    }
};

}  // namespace game
