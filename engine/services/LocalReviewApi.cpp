/*
 * Records both review steps and answers them without waiting.
 */
#include "engine/services/LocalReviewApi.h"

namespace eng {

std::shared_ptr<AsyncResult<ReviewTicket>> LocalReviewApi::requestReviewFlow() {
    sink_.record(Json{{"sdk", "review"}, {"call", "requestReviewFlow"}});
    auto op = std::make_shared<AsyncResult<ReviewTicket>>();
    // The operation is already finished when the caller receives it, so callers must cope with a
    // result present from the start.
    op->succeed(ReviewTicket{"local"});
    return op;
}

std::shared_ptr<AsyncOp> LocalReviewApi::launchReviewFlow(const ReviewTicket& ticket) {
    sink_.record(Json{{"sdk", "review"}, {"call", "launchReviewFlow"}, {"ticket", ticket.id}});
    auto op = std::make_shared<AsyncOp>();
    op->complete();
    return op;
}

}  // namespace eng
