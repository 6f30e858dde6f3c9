/*
 * Passes area-wide requests down to an ordered list of facilities. BindFacilities writes a back
 * pointer and slot number into each facility, and that order matters afterwards: LoadFacilities
 * pairs saved spot counts with facilities by position, and GetFacility returns the first match.
 * Null slots are skipped throughout but keep their place in the numbering.
 */
#include "production/Area.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "production/AreaData.h"
#include "production/Facility.h"

namespace game {

void Area::BindFacilities() {
    for (size_t i = 0; i < facilities.size(); ++i)
        if (Facility* f = facilities[i]) {
            f->parentArea = this;
            f->index = int(i);
        }
}

void Area::LoadFacilities(const AreaData& data) {
    eng::Log::info("Loading facilities " + std::to_string(data.workersPerFacility.size()));
    if (data.workersPerFacility.empty()) return;
    // The shorter list sets the limit: with four facilities and three saved counts the fourth
    // facility is not initialised here, and surplus counts are ignored.
    for (size_t i = 0; i < facilities.size() && i < data.workersPerFacility.size(); ++i)
        if (Facility* f = facilities[i]) f->InitializeWorkSpots(data.workersPerFacility[i]);
}

bool Area::IsComplete() const {
    for (const Facility* f : facilities)
        if (f && !f->Is_Fully_Unlocked()) return false;
    // An area with no facilities, or only null slots, counts as complete.
    return true;
}

void Area::EndWorkAtFacilityOfType(FacilityType type) {
    for (Facility* f : facilities)
        if (f && f->facilityType == type) f->EndAllWork();
}

void Area::ActivateVFX(UpgradeType type) {
    switch (type) {
    case UpgradeType::proccessSpeed:
        if (speedFX) speedFX->setActive(true);
        break;
    case UpgradeType::gainsMultiply:
        if (gainsFX) gainsFX->setActive(true);
        break;
    case UpgradeType::offlineTime:
        if (offlineFX) offlineFX->setActive(true);
        break;
    case UpgradeType::autoAscend:
        if (priest) priest->setActive(true);
        break;
    default: break;
    }
}

Facility* Area::GetFacility(FacilityType type) const {
    for (Facility* f : facilities)
        if (f && f->facilityType == type) return f;
    return nullptr;
}

}  // namespace game
