// DialogueBox: the tutorial presenter's speech box. It pops in beside the element it talks about, with one
// arrow pointing back at it, and pops out again; all on real time, so it works while a step pauses the game.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "widgets/Side.h"

namespace eng {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace game {

class DialogueBox : public eng::Component {
public:
    eng::Ref<eng::Canvas> canvas;
    eng::Ref<eng::RectTransform> rect;  // the box
    eng::Ref<eng::CanvasGroup> canvasGroup;
    eng::Ref<eng::Text> dialogueText;
    eng::Ref<eng::Image> leftArrow;
    eng::Ref<eng::Image> rightArrow;
    eng::Ref<eng::Image> downArrow;
    eng::Ref<eng::Image> upArrow;
    bool isOpen = false;

    // elementPos: the talked-about element's position in canvas world space. A box already open is moved and
    // retexted without popping in again.
    void Setup(const std::string& tutorialText, eng::Vec3 elementPos, Side side, float delay);
    void Close();

    template <class V>
    void fields(V& v) {
        v("canvas", canvas);
        v("rect", rect);
        v("canvasGroup", canvasGroup);
        v("dialogueText", dialogueText);
        v("leftArrow", leftArrow);
        v("rightArrow", rightArrow);
        v("downArrow", downArrow);
        v("upArrow", upArrow);
    }

private:
    void showArrows(Side side);
};

}  // namespace game
