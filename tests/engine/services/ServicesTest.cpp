/*
 * Checks the service layer in two forms, LocalServices, which appends calls as JSON lines to
 * events.jsonl, and RecordingServices, which keeps them in memory. One driver function makes the
 * same fixed sequence of calls against whichever form a test passes in, so tests can compare the
 * output by index or side by side. The rest covers SDKs skipped for a missing identifier, the
 * social init callback, and review requests that are finished by hand or at once. Tests that read
 * the file first let the LocalServices object go out of scope.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/services/LocalServices.h"
#include "engine/services/RecordingServices.h"
#include "tests/engine/platform/TempDir.h"

namespace eng {
namespace {

// The four identifiers have distinct values, so a search of the written file can tell which one
// leaked. Tests that need an identifier missing blank one field of this result.
Settings secretSettings() {
    Settings s;
    s.attributionToken = "tok4secret12";
    s.socialAppId = "987654321012345";
    s.adsSdkKey = "KEY_" + std::string(82, 'Q');
    s.adsUserId = "USER_ID";
    return s;
}

// Every kind of call the game makes, started the way the start-up components do it.
int driveAllCalls(Services svc) {
    // Services is passed by value but settings is reached through a pointer, so the object that
    // handed out the Services must outlive this call.
    const Settings& s = *svc.settings;
    svc.analytics->initialize();
    svc.kit->gameStart();
    SocialSdk::InitArgs social;
    social.appId = s.socialAppId;
    svc.social->init(social);
    // Activation depends on init having worked. With an empty app id isInitialized() stays false
    // and no activateApp call is recorded, which AbsentIdentifier relies on.
    if (svc.social->isInitialized()) svc.social->activateApp();
    // The listener goes in before initialize() so that it is in place when the SDK reports. Adding
    // it is not a recorded call and does not count towards the total below.
    svc.ads->sdkInitialized.add([] {});
    svc.ads->setSdkKey(s.adsSdkKey);
    svc.ads->setUserId(s.adsUserId);
    svc.ads->initialize({});
    svc.attribution->setLogLevelInfo();
    svc.attribution->setSendInBackground(true);
    svc.attribution->start(AttributionSdk::Config{s.attributionToken});
    svc.analytics->progression(ProgressionStatus::Start, "Level", "4", 4);
    svc.analytics->progression(ProgressionStatus::Complete, "Item Bought Fuel");
    // This form passes a score straight after the first name, so the written object has "score"
    // but no "p02".
    svc.analytics->progression(ProgressionStatus::Fail, "Level", 2);
    svc.analytics->progression(ProgressionStatus::Undefined, "Level", "1");
    svc.analytics->design("Tutorial:Merge", 1.0f);
    LevelCall call;
    call.level = 4;
    call.score = 4;
    call.missionType = "Start";
    call.missionName = "Level";
    svc.kit->levelStart(call);
    svc.haptics->pulse(HapticKind::MediumImpact);
    // The number of calls recorded when every identifier is set: 10 for start-up, 4 progressions,
    // then design, levelStart and pulse. A new call above must raise it, and one placed earlier in
    // the sequence also shifts the indexes used in WritesOneJsonLinePerCallAndNoIdentifier.
    return 17;
}

// A trailing newline adds no empty entry, while a last line without one still counts. An empty
// file gives an empty vector.
std::vector<std::string> lines(const std::filesystem::path& p) {
    std::istringstream in(test::readText(p));
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(LocalServices, WritesOneJsonLinePerCallAndNoIdentifier) {
    test::TempDir dir;
    int calls = 0;
    {
        // The inner block destroys LocalServices before the file is read, so the line count does
        // not depend on when output is flushed.
        LocalServices local(dir.path(), secretSettings());
        calls = driveAllCalls(local.services());
    }
    const auto written = lines(dir / "events.jsonl");
    // ASSERT rather than EXPECT, because the fixed indexes up to 15 further down would read past
    // the end of a shorter vector.
    ASSERT_EQ(static_cast<int>(written.size()), calls);
    for (const std::string& l : written) {
        const auto j = parseJson(l);
        ASSERT_TRUE(j && j->is_object()) << l;
        EXPECT_TRUE((*j)["sdk"].is_string() && (*j)["call"].is_string()) << l;
    }
    // Searches the raw text instead of parsed fields, so an identifier is found wherever it
    // appears, even inside a key or a longer string.
    const std::string text = test::readText(dir / "events.jsonl");
    const Settings s = secretSettings();
    for (const std::string& secret : {s.attributionToken, s.socialAppId, s.adsSdkKey, s.adsUserId})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;

    // Indexes are zero-based positions in driveAllCalls: the ten start-up calls fill 0 to 9, so
    // the first progression is 10. The comparison is on text, which also fixes key order and shows
    // that arguments not given are left out.
    EXPECT_EQ(
        written[10],
        R"({"sdk":"analytics","call":"progression","status":"Start","p01":"Level","p02":"4","score":4})");
    EXPECT_EQ(written[11],
              R"({"sdk":"analytics","call":"progression","status":"Complete","p01":"Item Bought Fuel"})");
    EXPECT_EQ(written[12],
              R"({"sdk":"analytics","call":"progression","status":"Fail","p01":"Level","score":2})");
    EXPECT_EQ(written[13],
              R"({"sdk":"analytics","call":"progression","status":"Undefined","p01":"Level","p02":"1"})");
    EXPECT_EQ(written[14], R"({"sdk":"analytics","call":"design","name":"Tutorial:Merge","value":1.0})");
    // Unlike progression, levelStart writes its unset fields as null. The attempt of 1 is not set
    // by the driver, so it comes from LevelCall's default.
    EXPECT_EQ(written[15],
              R"({"sdk":"kit","call":"levelStart","level":4,"attempt":1,"score":4,"collection1":null,)"
              R"("collection2":null,"missionType":"Start","missionName":"Level","additionalData":null,)"
              R"("reward":null,"tutorial":null})");
    // The attribution start records that a token was set, as a boolean, and not the token itself.
    EXPECT_EQ(written[9], R"({"sdk":"attribution","call":"start","tokenSet":true,"environment":"production",)"
                          R"("allowSuppressLogLevel":true})");
}

// Two separate LocalServices objects use the same directory one after the other. If the second
// truncated the file, one line would remain instead of two.
TEST(LocalServices, AppendsToAnExistingEventsFile) {
    test::TempDir dir;
    { LocalServices(dir.path(), secretSettings()).services().kit->gameStart(); }
    { LocalServices(dir.path(), secretSettings()).services().haptics->pulse(HapticKind::Success); }
    const auto written = lines(dir / "events.jsonl");
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[1], R"({"sdk":"haptics","call":"pulse","kind":"Success"})");
}

TEST(LocalServices, AnEventsFileCutMidLineKeepsTheNextEventOnItsOwnLine) {
    test::TempDir dir;
    // The temporary stream closes at the end of this statement, before LocalServices opens the
    // file. The text ends in the middle of an object with no newline, as after an interrupted
    // write.
    std::ofstream(dir / "events.jsonl") << R"({"sdk":"kit","call":"gameStart"})"
                                        << "\n"
                                        << R"({"sdk":"ki)";
    { LocalServices(dir.path(), secretSettings()).services().haptics->pulse(HapticKind::Success); }
    const auto written = lines(dir / "events.jsonl");
    // Three lines mean a newline was put in before the new event. Plain appending would give two,
    // the second joining the fragment and the event into invalid JSON.
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[1], R"({"sdk":"ki)");
    EXPECT_EQ(written[2], R"({"sdk":"haptics","call":"pulse","kind":"Success"})");
}

// Both forms get the same calls and must agree line by line as compact text, so a difference in
// key order fails just like a difference in value.
TEST(LocalServices, RecordingAndLocalWriteTheSameObjects) {
    test::TempDir dir;
    {
        LocalServices local(dir.path(), secretSettings());
        driveAllCalls(local.services());
    }
    RecordingServices rec(secretSettings());
    driveAllCalls(rec.services());
    const auto written = lines(dir / "events.jsonl");
    ASSERT_EQ(written.size(), rec.recorder.calls().size());
    for (size_t i = 0; i < written.size(); ++i) EXPECT_EQ(written[i], dumpCompact(rec.recorder.calls()[i]));
}

struct MissingId {
    const char* name;
    // Pointer to member that picks which setting to blank, so one test body serves all three SDKs.
    std::string Settings::*field;
    const char* sdk;
    const char* logLine;
};

class AbsentIdentifier : public testing::TestWithParam<MissingId> {};

TEST_P(AbsentIdentifier, SkipsThatStartWithOneLogLine) {
    Settings s = secretSettings();
    s.*GetParam().field = "";
    RecordingServices rec(s);
    // Starts capturing before the calls are made. The total of one line checked below also shows
    // that the SDKs whose identifiers are present log nothing.
    Log::Capture log;
    bool adsReported = false;
    // Set by the event itself, so it shows whether listeners are told of a start that was skipped.
    rec.ads.sdkInitialized.add([&] { adsReported = true; });
    driveAllCalls(rec.services());

    EXPECT_EQ(log.count(GetParam().logLine), 1);
    EXPECT_EQ(log.lines().size(), 1u);
    const std::string sdk = GetParam().sdk;
    // Other calls to the skipped SDK, such as a setter, may still be recorded; what must be absent
    // is the start and what depends on it.
    for (const Json& c : rec.recorder.callsOf(sdk)) {
        EXPECT_NE(c["call"], "start");
        EXPECT_NE(c["call"], "init");
        EXPECT_NE(c["call"], "initialize");
        EXPECT_NE(c["call"], "activateApp") << "activation needs an initialised SDK";
    }
    // These four checks cover both sides: the SDK without its identifier stays down and the other
    // two still start.
    EXPECT_EQ(rec.attribution.started(), sdk != "attribution");
    EXPECT_EQ(rec.social.isInitialized(), sdk != "social");
    EXPECT_EQ(rec.ads.initialized(), sdk != "ads");
    EXPECT_EQ(adsReported, sdk != "ads");
}

INSTANTIATE_TEST_SUITE_P(EachSdk, AbsentIdentifier,
                         testing::Values(MissingId{"attribution", &Settings::attributionToken, "attribution",
                                                   "Attribution SDK not started: no app token set"},
                                         MissingId{"social", &Settings::socialAppId, "social",
                                                   "Social SDK not started: no app id set"},
                                         MissingId{"ads", &Settings::adsSdkKey, "ads",
                                                   "Ad mediation SDK not started: no SDK key set"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SocialSdk, InitCallbackRunsAfterInitialisation) {
    RecordingServices rec(secretSettings());
    bool initialisedInCallback = false;
    SocialSdk::InitArgs args;
    args.appId = "987654321012345";
    // Reads the state from inside the callback, so it fails if onInit runs before the SDK is
    // marked initialised. The check right after init() also needs the callback to run before
    // init() returns.
    args.onInit = [&] { initialisedInCallback = rec.social.isInitialized(); };
    rec.social.init(args);
    EXPECT_TRUE(initialisedInCallback);
    const Json init = rec.recorder.callsOf("social").at(0);
    EXPECT_EQ(init["locale"], "en_US");
    EXPECT_EQ(init["markupParsing"], false);
    // The record holds whether a callback was given, since the function itself cannot be written
    // as JSON.
    EXPECT_EQ(init["initCallback"], true);
}

TEST(RecordingReviewApi, RequestWaitsUntilTheTestCompletesIt) {
    RecordingServices rec;
    ReviewApi& api = *rec.services().review;
    const auto request = api.requestReviewFlow();
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(rec.review.pendingRequests(), 1);
    // Finishes the pending request by hand, which lets a test look at the state in between. The
    // ticket given here is what result() then returns.
    rec.review.completeRequest(ReviewTicket{"t-1"});
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->failed());
    ASSERT_TRUE(request->result());
    EXPECT_EQ(request->result()->id, "t-1");

    const auto launch = api.launchReviewFlow(*request->result());
    EXPECT_FALSE(launch->isDone());
    rec.review.completeLaunch();
    EXPECT_TRUE(launch->isDone());
    ASSERT_EQ(rec.review.launchedTickets().size(), 1u);
    EXPECT_EQ(rec.review.launchedTickets()[0].id, "t-1");
    // One record for the request and one for the launch; completing them adds none.
    EXPECT_EQ(rec.recorder.callsOf("review").size(), 2u);
}

TEST(RecordingReviewApi, FailedRequestCompletesWithoutTicket) {
    RecordingServices rec;
    const auto first = rec.review.requestReviewFlow();
    const auto second = rec.review.requestReviewFlow();
    // Fails the oldest pending request, so first is done with no result while second keeps
    // waiting.
    rec.review.failRequest();
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(first->failed());
    EXPECT_FALSE(first->result());
    EXPECT_FALSE(second->isDone()) << "operations complete oldest first";
    // The request still pending does not count as a launch, so completing a launch that was not
    // started throws.
    EXPECT_THROW(rec.review.completeLaunch(), std::logic_error);
}

TEST(LocalReviewApi, SucceedsAtOnce) {
    RecordingServices rec;
    // Writes into the recorder owned by rec, which is declared first and so outlives it. No
    // completion step is needed: both operations are done when returned.
    LocalReviewApi api(rec.recorder);
    const auto request = api.requestReviewFlow();
    ASSERT_TRUE(request->isDone());
    ASSERT_TRUE(request->result());
    EXPECT_TRUE(api.launchReviewFlow(*request->result())->isDone());
    EXPECT_EQ(rec.recorder.calls().size(), 2u);
}

}  // namespace
}  // namespace eng
