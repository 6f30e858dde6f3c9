// ReviewPrompt: asks the platform's in-app review for its rating dialog: a request, then, with the ticket it
// returns, a launch. A failed request ends quietly; the game never learns whether the dialog showed. The
// record's flag was set before the request, so a failure still counts as asked.
#pragma once

#include <memory>
#include <optional>

#include "core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/services/ReviewApi.h"

namespace game {

class ReviewPrompt : public Singleton<ReviewPrompt> {
public:
    eng::ReviewApi* reviewManager = nullptr;      // the platform's, taken at creation
    std::optional<eng::ReviewTicket> reviewInfo;  // held from a successful request until the launch ends

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    void RequestReviewPrompt();
    eng::Routine GetReviewPrompt();
    void ShowReviewPrompt();

    template <class V>
    void fields(V&) {}

private:
    eng::Routine Launch();
    eng::Subscription due_;
};

}  // namespace game
