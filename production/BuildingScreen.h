// BuildingScreen: the areas one upgrade tab serves: the surface area first, the underground one second.
#pragma once

#include <vector>

namespace game {

class AreaManager;

struct BuildingScreen {
    std::vector<AreaManager*> managers;

    template <class V>
    void fields(V& v) {
        v("managers", managers);
    }
};

}  // namespace game
