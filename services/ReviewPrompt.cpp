/*
 * Runs the in-app review as two chained routines, started by the due event while enabled or by a
 * direct request. The first stores a ticket in reviewInfo, and the second launches with it and
 * clears it.
 */
#include "services/ReviewPrompt.h"

#include "core/ReviewPromptDelay.h"
#include "services/ServicesAccess.h"

namespace game {

void ReviewPrompt::onCreate() {
    const eng::Services* s = CurrentServices();
    reviewManager = s ? s->review : nullptr;
}

void ReviewPrompt::onEnable() {
    due_ = ReviewPromptDelay::OnReviewPromptDue.subscribe([this] { startRoutine(GetReviewPrompt()); });
}

void ReviewPrompt::onDisable() {
    due_.reset();
}

void ReviewPrompt::RequestReviewPrompt() {
    startRoutine(GetReviewPrompt());
}

eng::Routine ReviewPrompt::GetReviewPrompt() {
    if (!reviewManager) co_return;
    // The routine holds the shared pointer across the wait, so the result it is waiting on stays
    // alive.
    const std::shared_ptr<eng::AsyncResult<eng::ReviewTicket>> request = reviewManager->requestReviewFlow();
    co_await eng::waitFor(*request);
    if (request->failed() || !request->result()) co_return;
    reviewInfo = *request->result();
    ShowReviewPrompt();
}

void ReviewPrompt::ShowReviewPrompt() {
    startRoutine(Launch());
}

eng::Routine ReviewPrompt::Launch() {
    if (!reviewManager || !reviewInfo) co_return;
    const std::shared_ptr<eng::AsyncOp> launch = reviewManager->launchReviewFlow(*reviewInfo);
    co_await eng::waitFor(*launch);
    // Cleared after the launch, so another launch needs a new request.
    reviewInfo.reset();
}

}  // namespace game
