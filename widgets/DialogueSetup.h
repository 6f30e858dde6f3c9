// DialogueSetup: what a tutorial sub-step has its presenter say: which placement speaks, the text, the
// picture, the facing, where the speech box goes and what the highlight frame shows.
#pragma once

#include <string>

#include "engine/content/Fields.h"
#include "widgets/CharacterEmphasis.h"
#include "widgets/HighlighterSetup.h"
#include "widgets/Side.h"

namespace game {

struct DialogueSetup {
    bool showDialogueBox = false;
    CharacterEmphasis characterEmphasis = CharacterEmphasis::Bottom;
    bool showCharacterGradient = false;  // not read
    bool hideBeforeNextStep = false;     // the presenter goes before the next sub-step begins
    std::string text;
    eng::SpriteName concierge;  // empty: the presenter keeps its picture
    Side characterSide = Side::Left;
    Side boxSide = Side::Right;
    HighlighterSetup highlighterSetup;

    template <class V>
    void fields(V& v) {
        v("showDialogueBox", showDialogueBox);
        v("characterEmphasis", characterEmphasis);
        v("showCharacterGradient", showCharacterGradient);
        v("hideBeforeNextStep", hideBeforeNextStep);
        v("text", text);
        v("concierge", concierge);
        v("characterSide", characterSide);
        v("boxSide", boxSide);
        v("highlighterSetup", highlighterSetup);
    }
};

}  // namespace game
