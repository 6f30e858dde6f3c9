// BlobShadow: a soft dark disc on the ground under an object, as data for a later renderer: it looks straight
// down from the object for the first surface on the given layers and lays the disc there, fainter the
// higher the object floats.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"

namespace eng {

class BlobShadow : public Component {
public:
    float radius = 0.5f;
    float stretch = 1;  // along the object's forward: long things cast long shadows
    float opacity = 0.45f;
    float maxDistance = 6;  // no shadow when the ground is further below
    uint32_t layerMask = Layers::kEverything;
};

}  // namespace eng
