// WorkSpotsValues: the price of every work spot, by area position, facility position and spot position
// (content/assets/work_spots_values.json); builders' spots by area position.
#pragma once

#include <string>
#include <vector>

#include "core/BalancingParameters.h"
#include "core/CurveCalculator.h"
#include "engine/content/Fields.h"

namespace game {

struct FacilitySpots {
    std::string name;
    BalancingParameters balancingParameters;
    std::vector<int> spots;
    template <class V>
    void fields(V& v) {
        v("name", name);
        v("balancingParameters", balancingParameters);
        v("spots", spots);
    }
};

struct AreaFacilities {
    std::string name;
    std::vector<FacilitySpots> facilities;
    template <class V>
    void fields(V& v) {
        v("name", name);
        v("facilities", facilities);
    }
};

struct BuilderSpots {
    std::vector<int> spots;
    template <class V>
    void fields(V& v) {
        v("spots", spots);
    }
};

class WorkSpotsValues : public CurveCalculator {
public:
    std::vector<AreaFacilities> areas;
    std::vector<BuilderSpots> builders;

    // The stored price, or none when the table has no such entry.
    const int* SpotPrice(int area, int facility, int spot) const;
    const int* BuilderPrice(int area, int spot) const;

    template <class V>
    void fields(V& v) {
        CurveCalculator::fields(v);
        v("areas", areas);
        v("builders", builders);
    }
};

}  // namespace game
