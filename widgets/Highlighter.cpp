#include "widgets/Highlighter.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
constexpr float kMargin = 36;
}  // namespace

void Highlighter::Show(const HighlighterSetup& _setup) {
    object().setActive(true);
    if (!canvasGroup) return;
    eng::tw::killTweensOf(*canvasGroup);
    eng::Ref<eng::RectTransform> frame = rectTransform;
    eng::Ref<eng::RectTransform> element = _setup.objectToHighlight;
    // One frame serves every control: it takes the size of the one it is laid over, with a margin.
    if (frame && element) frame->sizeDelta = element->size() + eng::Vec2{kMargin, kMargin};
    eng::tw::fade(*canvasGroup, 1.0f, 0.3f).realtime().onUpdate([frame, element] {
        if (frame && element) frame->setWorldPosition(element->worldPosition());
    });
}

// The fade out runs on while the frame is switched off, so the next Show starts from a clear frame.
void Highlighter::Hide() {
    object().setActive(false);
    if (!canvasGroup) return;
    eng::tw::killTweensOf(*canvasGroup);
    eng::tw::fade(*canvasGroup, 0.0f, 0.1f).realtime();
}

}  // namespace game
