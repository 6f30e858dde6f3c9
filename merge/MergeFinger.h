// MergeFinger: the hint hand of the merge lesson. It presses on one Coal in the pool, drags over to another
// and lets go, again and again, until the player touches an item.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class CanvasGroup;
class RectTransform;
class Transform;
}  // namespace eng

namespace game {

class MergeFinger : public eng::Component {
public:
    static constexpr float kStartDelay = 1;  // game seconds before the first cycle
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kPressSeconds = 0.5f;
    static constexpr float kDragSeconds = 1;
    static constexpr float kPressedScale = 0.8f;

    eng::Ref<eng::RectTransform> myRect;
    eng::Ref<eng::CanvasGroup> canvasGroup;
    eng::Vec2 initialPos;  // the resting anchored position
    eng::Ref<eng::Transform> targetWorld;
    eng::Ref<eng::RectTransform> targetRect;
    bool merging = false;
    bool finish = true;  // the last cycle has played out; the next may begin
    int cycles = 0;      // cycles begun since the last start, for whoever watches the lesson

    void MergeAnimation(bool specialMerge);
    void Hide();
    void SetActive(bool active);

    void onCreate() override;
    void onUpdate() override;

    template <class V>
    void fields(V& v) {
        v("myRect", myRect, eng::NotEmpty{});
        v("canvasGroup", canvasGroup, eng::NotEmpty{});
    }

private:
    eng::Routine Demonstrate();
    void Cycle(eng::Vec3 a, eng::Vec3 b);
    eng::RoutineHandle running_;
};

}  // namespace game
