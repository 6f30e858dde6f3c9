// SocialSdkManager: starts the social SDK and activates its app events. The game reports nothing to it.
#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class SocialSdkManager : public eng::Component {
public:
    void onCreate() override;
    void onStart() override;

    void InitCallback();
    void OnHideGame(bool isGameShown);
    // Sends nothing; no game moment calls it.
    void LogEvent(std::string_view eventName, std::optional<float> valueToSum = std::nullopt,
                  const std::map<std::string, std::any>& eventParameters = {}) {}

    template <class V>
    void fields(V&) {}
};

}  // namespace game
