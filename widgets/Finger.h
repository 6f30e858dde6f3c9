// Finger: the tutorial's pointing hand. It points either at a world object (tracking it on screen every
// frame) or at an interface element, and can show a "tap" caption and its pressing animation.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class CanvasGroup;
class RectTransform;
class Text;
class Transform;
}  // namespace eng

namespace game {

class Finger : public eng::Component {
public:
    static constexpr const char* kShowAnimation = "ShowAnimation";  // animator bool

    eng::Ref<eng::RectTransform> myRect;
    eng::Ref<eng::Transform> targetWorld;
    eng::Ref<eng::RectTransform> targetRect;
    eng::Ref<eng::Text> tapText;
    eng::Ref<eng::CanvasGroup> canvasGroup;
    eng::Ref<eng::Animator> animator;  // from the finger's own object
    eng::Vec2 offset;                  // screen pixels, for world targets
    eng::Vec3 rectOffset;              // for interface targets
    eng::Vec2 initialPos;              // the resting anchored position

    void SetActive(bool active, bool showTapText, bool activeAnimtion);
    void PassTransform(eng::Transform& worldTransform, eng::Vec2 _offset);
    void PassRectTransform(eng::RectTransform& rectTransform, eng::Vec3 _offset);
    // Back to rest, pointing at nothing; the caller also scales it away.
    void Hide();

    void onCreate() override;
    void onUpdate() override;

    template <class V>
    void fields(V& v) {
        v("myRect", myRect);
        v("tapText", tapText);
        v("canvasGroup", canvasGroup);
        v("offset", offset);
        v("rectOffset", rectOffset);
    }
};

}  // namespace game
