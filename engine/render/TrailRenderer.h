// TrailRenderer: a ribbon left behind a moving object. Its material is faded by the game like any renderer's.
#pragma once

#include "engine/render/Renderer.h"

namespace eng {

class TrailRenderer : public Renderer {
public:
    bool emitting = true;  // false: no new points; the existing ribbon fades out
    float time = 0.5f;     // seconds a point lives
    float width = 0.2f;

    TrailRenderer() { shape = "trail"; }
};

}  // namespace eng
