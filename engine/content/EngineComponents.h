// EngineComponents: the designer fields of the engine's own components, which keep their values behind
// setters, so content files can place colliders, bodies, renderers, cameras and interface pieces.
#pragma once

#include "engine/content/ContentTypes.h"

namespace eng {

// Adds BoxCollider, SphereCollider, Rigidbody, Renderer, Camera, Canvas, RectTransform, CanvasGroup, Image,
// Text, Button, Slider, PageScroller, RectMask and LayoutGroup (among others) under those names.
void addEngineComponents(ContentTypes& types);

}  // namespace eng
