// RecordingReviewApi: a ReviewApi whose operations stay pending until the test completes or fails them,
// oldest first. Calls are written to the sink like the local one's.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/services/ReviewApi.h"
#include "engine/services/ServiceCallSink.h"

namespace eng {

class RecordingReviewApi : public ReviewApi {
public:
    explicit RecordingReviewApi(ServiceCallSink& sink) : sink_(sink) {}
    std::shared_ptr<AsyncResult<ReviewTicket>> requestReviewFlow() override;
    std::shared_ptr<AsyncOp> launchReviewFlow(const ReviewTicket& ticket) override;

    int pendingRequests() const { return static_cast<int>(requests_.size()); }
    int pendingLaunches() const { return static_cast<int>(launches_.size()); }
    const std::vector<ReviewTicket>& launchedTickets() const { return launchedTickets_; }

    // Each throws std::logic_error when nothing of that kind is pending.
    void completeRequest(ReviewTicket ticket = {"test-ticket"});
    void failRequest(std::string error = "review flow unavailable");
    void completeLaunch();

private:
    ServiceCallSink& sink_;
    std::deque<std::shared_ptr<AsyncResult<ReviewTicket>>> requests_;
    std::deque<std::shared_ptr<AsyncOp>> launches_;
    std::vector<ReviewTicket> launchedTickets_;
};

}  // namespace eng
