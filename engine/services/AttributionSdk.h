// AttributionSdk: install attribution; the game only configures and starts it. An empty token skips the
// start.
#pragma once

#include <string>

namespace eng {

class AttributionSdk {
public:
    struct Config {
        std::string token;
        bool production = true;
        bool allowSuppressLogLevel = true;
    };

    virtual ~AttributionSdk() = default;
    virtual void setLogLevelInfo() = 0;
    virtual void setSendInBackground(bool enabled) = 0;
    virtual void start(const Config& config) = 0;
};

}  // namespace eng
