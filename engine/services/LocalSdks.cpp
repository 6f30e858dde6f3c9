/*
 * Turns service calls into JSON records: a method starts an object with callOf, adds its own
 * fields and moves it into the sink, which decides where it ends up. Attribution, social and ads
 * also keep a started flag, set only once a start has got past its identifier check. A skipped
 * start returns before recording, so it leaves neither a record nor a changed flag.
 */
#include "engine/services/LocalSdks.h"

#include "engine/platform/Log.h"

namespace eng {

namespace {

// The shared head of the records made here; callsOf in CallRecorder filters on this "sdk" field.
Json callOf(const char* sdk, const char* call) {
    return Json{{"sdk", sdk}, {"call", call}};
}

// Keeps the key in the record with a null value, so level records have the same set of keys
// whatever the caller filled in.
Json optionalOrNull(const std::optional<std::string>& v) {
    return v ? Json(*v) : Json(nullptr);
}

}  // namespace

void LocalHaptics::pulse(HapticKind kind) {
    if (logCue_) Log::info("Haptic pulse: " + std::string(hapticKindName(kind)));
    Json c = callOf("haptics", "pulse");
    // Stored as text, so a record does not depend on the enum's numeric values.
    c["kind"] = hapticKindName(kind);
    sink_.record(std::move(c));
}

void LocalAnalyticsSdk::initialize() {
    sink_.record(callOf("analytics", "initialize"));
}

// The four overloads differ only in which keys they write. An argument that was not given has no
// key at all, so a missing score can be told from a score of 0.
void LocalAnalyticsSdk::progression(ProgressionStatus status, std::string_view p01) {
    Json c = callOf("analytics", "progression");
    c["status"] = progressionStatusName(status);
    c["p01"] = p01;
    sink_.record(std::move(c));
}

void LocalAnalyticsSdk::progression(ProgressionStatus status, std::string_view p01, int score) {
    Json c = callOf("analytics", "progression");
    c["status"] = progressionStatusName(status);
    c["p01"] = p01;
    c["score"] = score;
    sink_.record(std::move(c));
}

void LocalAnalyticsSdk::progression(ProgressionStatus status, std::string_view p01, std::string_view p02) {
    Json c = callOf("analytics", "progression");
    c["status"] = progressionStatusName(status);
    c["p01"] = p01;
    c["p02"] = p02;
    sink_.record(std::move(c));
}

void LocalAnalyticsSdk::progression(ProgressionStatus status, std::string_view p01, std::string_view p02,
                                    int score) {
    Json c = callOf("analytics", "progression");
    c["status"] = progressionStatusName(status);
    c["p01"] = p01;
    c["p02"] = p02;
    c["score"] = score;
    sink_.record(std::move(c));
}

void LocalAnalyticsSdk::design(std::string_view name, float value) {
    Json c = callOf("analytics", "design");
    c["name"] = name;
    putFloat(c, "value", value);
    sink_.record(std::move(c));
}

void LocalPublisherKit::gameStart() {
    sink_.record(callOf("kit", "gameStart"));
}
void LocalPublisherKit::levelStart(const LevelCall& call) {
    level("levelStart", call);
}
void LocalPublisherKit::levelComplete(const LevelCall& call) {
    level("levelComplete", call);
}
void LocalPublisherKit::levelFail(const LevelCall& call) {
    level("levelFail", call);
}
void LocalPublisherKit::levelRestart(const LevelCall& call) {
    level("levelRestart", call);
}

// The four level events share this body and differ only in the call name, so a field added here
// appears in all of them.
void LocalPublisherKit::level(const char* name, const LevelCall& call) {
    Json c = callOf("kit", name);
    c["level"] = call.level;
    c["attempt"] = call.attempt;
    c["score"] = call.score;
    c["collection1"] = optionalOrNull(call.collection1);
    c["collection2"] = optionalOrNull(call.collection2);
    c["missionType"] = call.missionType;
    c["missionName"] = call.missionName;
    c["additionalData"] = optionalOrNull(call.additionalData);
    // Tested for presence, not value: a reward that is set to zero is still written as itself, and
    // only an unset one becomes null.
    c["reward"] = call.reward ? Json(*call.reward) : Json(nullptr);
    c["tutorial"] = call.tutorial ? Json(*call.tutorial) : Json(nullptr);
    sink_.record(std::move(c));
}

void LocalAttributionSdk::setLogLevelInfo() {
    Json c = callOf("attribution", "setLogLevel");
    c["level"] = "info";
    sink_.record(std::move(c));
}

void LocalAttributionSdk::setSendInBackground(bool enabled) {
    Json c = callOf("attribution", "setSendInBackground");
    c["enabled"] = enabled;
    sink_.record(std::move(c));
}

void LocalAttributionSdk::start(const Config& config) {
    if (config.token.empty()) {
        Log::info("Attribution SDK not started: no app token set");
        return;
    }
    Json c = callOf("attribution", "start");
    // Reached only with a token present, so this is a constant; the token itself stays out of the
    // record.
    c["tokenSet"] = true;
    c["environment"] = config.production ? "production" : "sandbox";
    c["allowSuppressLogLevel"] = config.allowSuppressLogLevel;
    sink_.record(std::move(c));
    started_ = true;
}

void LocalSocialSdk::init(const InitArgs& args) {
    if (args.appId.empty()) {
        Log::info("Social SDK not started: no app id set");
        return;
    }
    Json c = callOf("social", "init");
    c["appIdSet"] = true;
    // Both a missing and an empty client token count as not set.
    c["clientTokenSet"] = args.clientToken.has_value() && !args.clientToken->empty();
    c["cookie"] = args.cookie;
    c["logging"] = args.logging;
    c["status"] = args.status;
    c["frictionlessRequests"] = args.frictionlessRequests;
    c["markupParsing"] = args.markupParsing;
    c["authResponseSet"] = args.authResponse.has_value();
    c["locale"] = args.locale;
    // A callback cannot be written as JSON, so only whether one was supplied is recorded.
    c["hideGameCallback"] = static_cast<bool>(args.onHideGame);
    c["initCallback"] = static_cast<bool>(args.onInit);
    sink_.record(std::move(c));
    // Set before the callback runs, so a handler that asks isInitialized() or calls activateApp()
    // already sees true.
    initialized_ = true;
    if (args.onInit) args.onInit();
}

void LocalSocialSdk::activateApp() {
    Json c = callOf("social", "activateApp");
    // Activation is recorded even before init; this field shows which order the calls came in.
    c["initialized"] = initialized_;
    sink_.record(std::move(c));
}

void LocalAdMediationSdk::setSdkKey(std::string key) {
    // Kept because initialize() checks it, so the key has to be set first. The user id below is
    // not stored.
    sdkKey_ = std::move(key);
    Json c = callOf("ads", "setSdkKey");
    c["keySet"] = !sdkKey_.empty();
    sink_.record(std::move(c));
}

void LocalAdMediationSdk::setUserId(std::string userId) {
    Json c = callOf("ads", "setUserId");
    c["userIdSet"] = !userId.empty();
    sink_.record(std::move(c));
}

void LocalAdMediationSdk::initialize(std::vector<std::string> adUnits) {
    if (sdkKey_.empty()) {
        Log::info("Ad mediation SDK not started: no SDK key set");
        return;
    }
    Json c = callOf("ads", "initialize");
    // Ad unit ids are identifiers too: only their number goes out.
    c["adUnitCount"] = adUnits.size();
    // Recorded before the handlers run, so any calls they make appear after this one in the sink.
    sink_.record(std::move(c));
    initialized_ = true;
    // Only handlers added by now are called; one added later misses this raise.
    sdkInitialized.raise();
}

}  // namespace eng
