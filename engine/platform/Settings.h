// Settings: identifiers of the outside services and a few switches, read from settings.json in the data
// directory, then overridden by environment variables (a variable that is set wins, even when empty).
// Identifiers are secrets: nothing here logs their values or writes the file back.
//
//   settings.json key    environment variable
//   attributionToken     ASCENTIA_ATTRIBUTION_TOKEN
//   socialAppId          ASCENTIA_SOCIAL_APP_ID
//   adsSdkKey            ASCENTIA_ADS_SDK_KEY
//   adsUserId            ASCENTIA_ADS_USER_ID       (default "USER_ID")
//   logLevel             ASCENTIA_LOG_LEVEL         ("info" | "warning" | "error")
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"

namespace eng {

struct Settings {
    std::string attributionToken;
    std::string socialAppId;
    std::string adsSdkKey;
    std::string adsUserId = "USER_ID";
    std::optional<LogLevel> logLevel;

    // A missing file gives the defaults; a broken one gives them too, with one warning naming the file.
    static Settings load(const std::filesystem::path& dataDir, const EnvLookup& env = processEnvironment());
    // Which identifiers are set, never their values: "attribution token set, social app id not set, ...".
    std::string describe() const;
};

}  // namespace eng
