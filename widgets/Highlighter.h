// Highlighter: a frame laid over the control the tutorial is explaining. Fades on real time, so it works
// while a tutorial step pauses the game.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "widgets/HighlighterSetup.h"

namespace eng {
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace game {

class Highlighter : public eng::Component {
public:
    eng::Ref<eng::CanvasGroup> canvasGroup;
    eng::Ref<eng::RectTransform> rectTransform;

    // Switches the frame on and fades it in, keeping it over the element while the fade runs.
    void Show(const HighlighterSetup& _setup);
    void Hide();

    template <class V>
    void fields(V& v) {
        v("canvasGroup", canvasGroup);
        v("rectTransform", rectTransform);
    }
};

}  // namespace game
