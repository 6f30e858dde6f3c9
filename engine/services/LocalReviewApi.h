// LocalReviewApi: there is no rating dialog on the desktop, so a request succeeds at once with a local ticket
// and a launch completes at once; both are written to the sink.
#pragma once

#include "engine/services/ReviewApi.h"
#include "engine/services/ServiceCallSink.h"

namespace eng {

class LocalReviewApi : public ReviewApi {
public:
    explicit LocalReviewApi(ServiceCallSink& sink) : sink_(sink) {}
    std::shared_ptr<AsyncResult<ReviewTicket>> requestReviewFlow() override;
    std::shared_ptr<AsyncOp> launchReviewFlow(const ReviewTicket& ticket) override;

private:
    ServiceCallSink& sink_;
};

}  // namespace eng
