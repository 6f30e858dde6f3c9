// FeedbackText: the label that rises from a merged item with the new item's value and its category's icon,
// fades and goes back to its manager's stack of free labels.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

namespace eng {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace eng

namespace game {

class FeedbackTextManager;

class FeedbackText : public eng::Component {
public:
    eng::Ref<eng::Text> text;
    eng::TweenHandle moveTween;
    eng::TweenHandle scaleTween;
    eng::TweenHandle fadeTween;
    eng::TweenHandle coinTween;
    eng::Vec3 originalPos;  // where the current rise started
    eng::Ref<eng::RectTransform> rect;
    eng::Ref<eng::Image> coin;
    eng::Ref<FeedbackTextManager> manager;  // labels without one never return to the stack
    float distanceY = 1;                    // how far it rises
    eng::Vec3 offset;                       // from the item to the start of the rise
    bool world = false;                     // lives on a world canvas and faces the camera
    eng::Ref<eng::Transform> target;        // the item it rose from

    // Starts a rise from the item with the value followed by _icon, an inline sprite tag; without an icon
    // the label keeps its old text. The pool passes its category's icon: widgets know no item.
    void SetFeedbackText(eng::Transform& _item, float _value, const char* _icon);
    void ShowText();
    void KillAll();

    void onStart() override;

    template <class V>
    void fields(V& v) {
        v("text", text);
        v("rect", rect);
        v("coin", coin);
        v("manager", manager);
        v("distanceY", distanceY);
        v("offset", offset);
        v("world", world);
    }
};

}  // namespace game
