/*
 * Holds every review operation open in one of two first-in, first-out queues, one for requests and
 * one for launches, until the test settles it. Starting an operation records the call, queues a
 * new shared result and returns that same object; settling takes the oldest off its queue and
 * finishes it. The queues are independent, so a launch may start while requests are still pending.
 */
#include "engine/services/RecordingReviewApi.h"

#include <stdexcept>

namespace eng {

std::shared_ptr<AsyncResult<ReviewTicket>> RecordingReviewApi::requestReviewFlow() {
    sink_.record(Json{{"sdk", "review"}, {"call", "requestReviewFlow"}});
    requests_.push_back(std::make_shared<AsyncResult<ReviewTicket>>());
    return requests_.back();
}

std::shared_ptr<AsyncOp> RecordingReviewApi::launchReviewFlow(const ReviewTicket& ticket) {
    sink_.record(Json{{"sdk", "review"}, {"call", "launchReviewFlow"}, {"ticket", ticket.id}});
    launchedTickets_.push_back(ticket);
    launches_.push_back(std::make_shared<AsyncOp>());
    return launches_.back();
}

void RecordingReviewApi::completeRequest(ReviewTicket ticket) {
    if (requests_.empty()) throw std::logic_error("completeRequest: no review request is pending");
    // Taken off the queue before it is settled: code that reacts by starting another request finds
    // the queue already consistent, and this pointer keeps the object alive meanwhile.
    auto op = std::move(requests_.front());
    requests_.pop_front();
    op->succeed(std::move(ticket));
}

void RecordingReviewApi::failRequest(std::string error) {
    if (requests_.empty()) throw std::logic_error("failRequest: no review request is pending");
    auto op = std::move(requests_.front());
    requests_.pop_front();
    op->fail(std::move(error));
}

void RecordingReviewApi::completeLaunch() {
    if (launches_.empty()) throw std::logic_error("completeLaunch: no review launch is pending");
    auto op = std::move(launches_.front());
    launches_.pop_front();
    op->complete();
}

}  // namespace eng
