// HighlighterSetup: a tutorial step's wish for the highlight frame: whether to show it and over which
// interface element.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class Highlighter;

struct HighlighterSetup {
    bool showHighlight = false;
    eng::Ref<eng::RectTransform> objectToHighlight;
    eng::Ref<Highlighter> highlighter;  // not read: the presenter brings its own frame

    template <class V>
    void fields(V& v) {
        v("showHighlight", showHighlight);
        v("objectToHighlight", objectToHighlight);
        v("highlighter", highlighter);
    }
};

}  // namespace game
