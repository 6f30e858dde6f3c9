/*
 * Lends out feedback labels from a last-in, first-out stack and copies the template when no live
 * label is left on it. A label is off the stack while in use and comes back through
 * StoreFeedbackText.
 */
#include "widgets/FeedbackTextManager.h"

#include "engine/core/World.h"
#include "widgets/FeedbackText.h"

namespace game {

void FeedbackTextManager::onStart() {
    for (const eng::Ref<FeedbackText>& label : feedbackTexts)
        if (label) feedbackTextStack.push_back(label);
}

void FeedbackTextManager::ShowFeedbackText(eng::Transform& _item, float _value, const char* _icon) {
    GetFeedbackText().SetFeedbackText(_item, _value, _icon);
}

FeedbackText& FeedbackTextManager::GetFeedbackText() {
    // A label destroyed with its object while it sat on the stack is skipped.
    while (!feedbackTextStack.empty()) {
        eng::Ref<FeedbackText> top = feedbackTextStack.back();
        feedbackTextStack.pop_back();
        if (FeedbackText* label = top.get()) return *label;
    }
    return CreateFeedbackText();
}

FeedbackText& FeedbackTextManager::CreateFeedbackText() {
    FeedbackText& copy = world().instantiate(feedbackTextTemplate, &transform());
    // The copy needs its manager to get back to the stack later. It is not pushed here, because
    // the caller puts it to use at once.
    copy.manager = this;
    return copy;
}

void FeedbackTextManager::StoreFeedbackText(FeedbackText& _item) {
    feedbackTextStack.push_back(&_item);
}

}  // namespace game
