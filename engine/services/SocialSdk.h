// SocialSdk: the social network's SDK; the game initialises it and activates its app events. An empty app id
// skips the initialisation (isInitialized() stays false).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace eng {

class SocialSdk {
public:
    struct InitArgs {
        std::string appId;
        std::optional<std::string> clientToken;
        bool cookie = true;
        bool logging = true;
        bool status = true;
        bool frictionlessRequests = true;
        bool markupParsing = false;
        std::optional<std::string> authResponse;
        std::string locale = "en_US";
        std::function<void(bool gameShown)> onHideGame;
        std::function<void()> onInit;
    };

    virtual ~SocialSdk() = default;
    virtual bool isInitialized() const = 0;
    virtual void init(const InitArgs& args) = 0;
    virtual void activateApp() = 0;
};

}  // namespace eng
