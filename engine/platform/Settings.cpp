/*
 * Builds the settings in layers: the struct's defaults, then settings.json, then the environment,
 * each overwriting the one before. One table ties every identifier to its JSON key, its variable
 * and its member, and both passes walk it. The log level is handled apart because its text must be
 * parsed; it is only stored here, not applied to Log.
 */
#include "engine/platform/Settings.h"

#include <fmt/format.h>

#include "engine/platform/Json.h"
#include "engine/platform/RegularFile.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Adding an identifier takes a member in Settings and a row in the table below; describe() lists
// its fields by hand and needs its own change.
struct Field {
    const char* key;
    const char* env;
    std::string Settings::*member;
};

constexpr Field kFields[] = {
    {"attributionToken", "ASCENTIA_ATTRIBUTION_TOKEN", &Settings::attributionToken},
    {"socialAppId", "ASCENTIA_SOCIAL_APP_ID", &Settings::socialAppId},
    {"adsSdkKey", "ASCENTIA_ADS_SDK_KEY", &Settings::adsSdkKey},
    {"adsUserId", "ASCENTIA_ADS_USER_ID", &Settings::adsUserId},
};

// Text that does not parse leaves the level as it was: with "error" in the file and "loud" in the
// environment, the result stays Error.
void applyLogLevel(Settings& s, std::string_view text, const std::string& origin) {
    if (const auto level = Log::parseLevel(text))
        s.logLevel = level;
    else
        Log::warning(
            fmt::format("{}: log level \"{}\" is not info, warning or error; ignored", origin, text));
}

void readFile(Settings& s, const fs::path& file) {
    const FileRead read = readRegularFile(file);
    // Having no file is a normal start, so it is passed over without a warning.
    if (read.status == FileRead::Status::Missing) return;
    if (read.status != FileRead::Status::Read) {
        Log::warning(fmt::format("Settings file {} cannot be read ({}); using defaults and the environment",
                                 file.string(), read.problem));
        return;
    }
    std::string error;
    const std::optional<Json> root = parseJson(read.text, &error);
    // Valid JSON of another type, such as [1], is turned down here too, as is an empty file, which
    // does not parse.
    if (!root || !root->is_object()) {
        // The parser's message may quote the file's text, which can hold a token: name the file only.
        Log::warning(fmt::format("Settings file {} is not a JSON object; using defaults and the environment",
                                 file.string()));
        return;
    }
    // Walks the file's keys and not the table, so that misspelt or unknown keys can be reported.
    // One bad entry is skipped and the others still apply.
    for (const auto& [key, value] : root->items()) {
        bool known = false;
        for (const Field& f : kFields) {
            if (key != f.key) continue;
            known = true;
            // The warning names the key but not the value, which may be a secret put down in the
            // wrong type.
            if (!readIfPresent(*root, key, s.*f.member))
                Log::warning(
                    fmt::format("Settings file {}: \"{}\" must be a string; ignored", file.string(), key));
        }
        if (key == "logLevel") {
            known = true;
            if (value.is_string())
                applyLogLevel(s, value.get<std::string>(), "Settings file " + file.string());
            else
                Log::warning(
                    fmt::format("Settings file {}: \"logLevel\" must be a string; ignored", file.string()));
        }
        if (!known)
            Log::warning(fmt::format("Settings file {}: unknown key \"{}\" ignored", file.string(), key));
    }
}

}  // namespace

Settings Settings::load(const fs::path& dataDir, const EnvLookup& env) {
    Settings s;
    readFile(s, dataDir / "settings.json");
    // A null pointer means the variable is not set and keeps the earlier value; an empty string is
    // not null, so it clears what the file gave.
    for (const Field& f : kFields)
        if (const char* v = env(f.env)) s.*f.member = v;
    if (const char* v = env("ASCENTIA_LOG_LEVEL")) applyLogLevel(s, v, "ASCENTIA_LOG_LEVEL");
    return s;
}

std::string Settings::describe() const {
    auto state = [](const std::string& v) { return v.empty() ? "not set" : "set"; };
    return fmt::format("attribution token {}, social app id {}, ad SDK key {}, ad user id {}",
                       state(attributionToken), state(socialAppId), state(adsSdkKey), state(adsUserId));
}

}  // namespace eng
