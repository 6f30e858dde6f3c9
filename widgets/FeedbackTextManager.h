// FeedbackTextManager: the pool of feedback labels. The labels prepared in the scene are free at start; when
// all are busy a copy of the template joins the pool.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace eng {
class Transform;
}

namespace game {

class FeedbackText;

class FeedbackTextManager : public Singleton<FeedbackTextManager> {
public:
    std::vector<eng::Ref<FeedbackText>> feedbackTextStack;  // free labels, the top at the back
    std::vector<eng::Ref<FeedbackText>> feedbackTexts;      // prepared in the scene
    eng::Template<FeedbackText> feedbackTextTemplate;       // set by the scene's builder

    // Called by the pool when two items merge: the merged item, the new item's value and the icon of its
    // category (see FeedbackText::SetFeedbackText).
    void ShowFeedbackText(eng::Transform& _item, float _value, const char* _icon);
    FeedbackText& GetFeedbackText();
    void StoreFeedbackText(FeedbackText& _item);
    FeedbackText& CreateFeedbackText();

    void onStart() override;

    template <class V>
    void fields(V& v) {
        v("feedbackTexts", feedbackTexts);
    }
};

}  // namespace game
