// ResourceHolder: the common base of work spots and workers: an upgradable that may hold one resource.
#pragma once

#include "production/Resource.h"
#include "progression/Upgradable.h"

namespace game {

class ResourceHolder : public Upgradable {
public:
    ResourcePtr carriedResource;
    virtual void FinishWork() {}
};

}  // namespace game
