// MainCharacter: one placement of the tutorial's presenter: a picture that fades in, a speech box beside it
// and, when asked, the highlight frame. Everything runs on real time, so it works while a step pauses the
// game. MainCharacter_Center always opens its box below; MainCharacter_Bottom is the base behaviour.
#pragma once

#include <functional>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "widgets/DialogueSetup.h"

namespace eng {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace eng

namespace game {

class DialogueBox;
class Highlighter;

class MainCharacter : public eng::Component {
public:
    static constexpr float kFadeSeconds = 0.1f;

    eng::Ref<eng::CanvasGroup> canvasGroup;
    eng::Ref<eng::RectTransform> dialoguePositionSide;  // box sides Left and Right
    eng::Ref<eng::RectTransform> dialoguePositionUpRight;
    eng::Ref<eng::RectTransform> dialoguePositionUpLeft;
    eng::Ref<eng::RectTransform> dialoguePositionDownRight;  // the centre variant's
    eng::Ref<eng::RectTransform> dialoguePositionDownLeft;   // the centre variant's, every other side
    eng::Ref<eng::Image> conciergeIcon;
    eng::Ref<DialogueBox> dialogueBox;
    eng::Ref<Highlighter> highlighter;
    CharacterEmphasis characterEmphasis = CharacterEmphasis::Bottom;
    bool isShowing = false;  // set once the fade-in has ended

    // concierge: empty keeps the picture; onComplete runs once the presenter is fully shown.
    void Show(const DialogueSetup& setup, const HighlighterSetup& highlighterSetup,
              const eng::SpriteName& concierge, float delay, std::function<void()> onComplete = {});
    void Hide();

    template <class V>
    void fields(V& v) {
        v("canvasGroup", canvasGroup, eng::NotEmpty{});
        v("dialoguePositionSide", dialoguePositionSide);
        v("dialoguePositionUpRight", dialoguePositionUpRight);
        v("dialoguePositionUpLeft", dialoguePositionUpLeft);
        v("dialoguePositionDownRight", dialoguePositionDownRight);
        v("dialoguePositionDownLeft", dialoguePositionDownLeft);
        v("conciergeIcon", conciergeIcon);
        v("dialogueBox", dialogueBox);
        v("highlighter", highlighter);
        v("characterEmphasis", characterEmphasis);
    }

protected:
    // Where the speech box opens for this side; none: no box.
    virtual eng::RectTransform* DialogueAnchor(Side boxSide) const;

private:
    eng::Routine ShowSequence(DialogueSetup setup, HighlighterSetup highlighterSetup,
                              eng::SpriteName concierge, float delay, std::function<void()> onComplete);
    eng::TweenHandle tween;
    eng::RoutineHandle showing_;
};

class MainCharacter_Center : public MainCharacter {
protected:
    eng::RectTransform* DialogueAnchor(Side boxSide) const override;
};

class MainCharacter_Bottom : public MainCharacter {};

}  // namespace game
