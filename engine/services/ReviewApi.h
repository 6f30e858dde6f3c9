// ReviewApi: the platform's in-app rating dialog. Requesting a flow yields a ticket (or fails); launching it
// with the ticket completes with nothing of interest. The caller keeps the returned operation alive while it
// waits.
#pragma once

#include <memory>
#include <string>

#include "engine/core/AsyncOp.h"

namespace eng {

struct ReviewTicket {
    std::string id;
};

class ReviewApi {
public:
    virtual ~ReviewApi() = default;
    virtual std::shared_ptr<AsyncResult<ReviewTicket>> requestReviewFlow() = 0;
    virtual std::shared_ptr<AsyncOp> launchReviewFlow(const ReviewTicket& ticket) = 0;
};

}  // namespace eng
