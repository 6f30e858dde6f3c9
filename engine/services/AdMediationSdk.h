// AdMediationSdk: the ad mediation SDK, only started (the game shows no ads). initialize() without an SDK key
// skips the start. sdkInitialized is raised once the SDK reports the end of its initialisation.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

// Handlers that live as long as the SDK; there is no unsubscribe because its one subscriber never leaves.
class CallbackList {
public:
    void add(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    void raise() const {
        // A copy, so a handler that adds another does not invalidate the loop.
        const auto copy = handlers_;
        for (const auto& h : copy)
            if (h) h();
    }
    size_t size() const { return handlers_.size(); }

private:
    std::vector<std::function<void()>> handlers_;
};

class AdMediationSdk {
public:
    virtual ~AdMediationSdk() = default;
    CallbackList sdkInitialized;
    virtual void setSdkKey(std::string key) = 0;
    virtual void setUserId(std::string userId) = 0;
    virtual void initialize(std::vector<std::string> adUnits) = 0;
};

}  // namespace eng
