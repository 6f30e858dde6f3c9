// The analytics manager and the SDK start-ups on the recording services, in a scene reloaded like the run
// scene is after every run.
#include <gtest/gtest.h>

#include <string>

#include "core/AnalyticsEvents.h"
#include "core/DataManager.h"
#include "core/ReviewPromptDelay.h"
#include "engine/EngineSetup.h"
#include "engine/core/Headless.h"
#include "engine/core/StaticState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Platform.h"
#include "engine/services/RecordingServices.h"
#include "services/AdMediationSetup.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsSdkSetup.h"
#include "services/ReviewPrompt.h"
#include "services/SocialSdkManager.h"
#include "services/VeltoAnalyticsManager.h"

namespace game {
namespace {

// With all three identifiers filled in, none of the start-ups that depend on one is skipped.
eng::Settings identifiers() {
    eng::Settings s;
    s.attributionToken = "abcdef123456";
    s.socialAppId = "123456789012345";
    s.adsSdkKey = "key_key_key";
    return s;
}

// Owns the preference store, clock and recorder outside the engine, so the recorder goes on
// counting across scene loads within one test. The settings come in through the constructor
// because they must be in the recording services before SetUp hands those to the platform.
class ServicesScene : public ::testing::Test {
protected:
    explicit ServicesScene(eng::Settings settings = identifiers()) : services(std::move(settings)) {}
    void SetUp() override {
        // Instances held in statics outlast an engine, so they are cleared before a new one is
        // built; a manager left from an earlier test could otherwise pass for the survivor here.
        eng::StaticState::resetAll();
        headless = std::make_unique<eng::Headless>();
        headless->engine().addSystem<eng::Platform>(prefs, clock, services.services());
        eng::installStandardSystems(headless->engine(), std::make_unique<eng::ScriptedInput>());
        // The lambda is a recipe that runs on the first start and again on each load, so a reload
        // builds a second set of components beside whatever survived the first.
        headless->addScene("Run", [](eng::World& w) {
            // As the scene file lays it out: the manager first, the start-ups beside it.
            eng::SceneObject& o = w.createObject("Services");
            AnalyticsManager& m = o.addComponent<AnalyticsManager>();
            m.analyticsSdkSetup = &o.addComponent<AnalyticsSdkSetup>();
            m.veltoAnalyticsManager = &o.addComponent<VeltoAnalyticsManager>();
            m.socialSdkManager = &o.addComponent<SocialSdkManager>();
            o.addComponent<AdMediationSetup>();
            w.createObject("Managers").addComponent<DataManager>();
            w.createObject("ReviewPrompt").addComponent<ReviewPrompt>();
        });
    }
    void TearDown() override {
        headless.reset();
        eng::StaticState::resetAll();
    }
    int count(const char* sdk, const char* call) const {
        int n = 0;
        for (const eng::Json& c : services.recorder.callsOf(sdk)) n += c["call"] == call;
        return n;
    }

    eng::MemoryPreferenceStore prefs;
    eng::FakeClock clock;
    eng::RecordingServices services;
    std::unique_ptr<eng::Headless> headless;
};

TEST_F(ServicesScene, OneManagerAndOneStartOfEachSdkAcrossThreeReloads) {
    headless->start(0);
    headless->frames(2);
    AnalyticsManager* first = AnalyticsManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AnalyticsEvents::Instance(), first);
    // With the first start, three reloads make four builds of the scene. The counts after the loop
    // must still be 1; a 4 would mean that each build's copy had started its SDK again.
    for (int reload = 1; reload <= 3; ++reload) {
        SCOPED_TRACE(reload);
        headless->engine().scenes().loadScene(0);
        headless->frames(2);
        EXPECT_EQ(AnalyticsManager::Instance(), first);
        EXPECT_EQ(AnalyticsEvents::Instance(), first);
        // The reloaded scene's own copy went with its object; the survivor is the only one left.
        EXPECT_EQ(headless->world().findObjectsOfType<AnalyticsManager>().size(), 1u);
        EXPECT_EQ(headless->world().findObjectsOfType<SocialSdkManager>().size(), 1u);
    }
    EXPECT_EQ(count("analytics", "initialize"), 1);
    EXPECT_EQ(count("kit", "gameStart"), 1);
    EXPECT_EQ(count("attribution", "start"), 1);
    EXPECT_EQ(count("social", "init"), 1);
    EXPECT_EQ(count("ads", "initialize"), 1);
    // The survivor's wrappers still reach the services.
    first->FireVeltoProgressionAnalyticsEvent(AnalyticType::Fail, 3, "Level", 3);
    EXPECT_EQ(count("kit", "levelFail"), 1);
}

TEST_F(ServicesScene, ProgressionEventsLeaveOutAnEmptySecondPartAndANoScore) {
    headless->start(0);
    headless->frames(1);
    AnalyticsManager* m = AnalyticsManager::Instance();
    // Drops the calls made during start-up, so that back() below can't pick one of them up.
    services.recorder.clear();
    struct Case {
        const char* p02;
        int score;
        // What the call should carry: -1 stands for no score while 0 is a real one, so the row
        // with "" and 0 expects a score but no p02.
        bool hasP02, hasScore;
    } cases[] = {{"", -1, false, false}, {"", 0, false, true}, {"2", -1, true, false}, {"2", 7, true, true}};
    for (const Case& c : cases) {
        m->FireProgressionAnalyticsEvent(ProgressionStatus::Complete, "Name", c.p02, c.score);
        const eng::Json call = services.recorder.calls().back();
        EXPECT_EQ(call.contains("p02"), c.hasP02) << call.dump();
        EXPECT_EQ(call.contains("score"), c.hasScore) << call.dump();
        if (c.hasScore) {
            EXPECT_EQ(call["score"], c.score);
        }
    }
}

class ServicesWithoutIdentifiers : public ServicesScene {
protected:
    ServicesWithoutIdentifiers() : ServicesScene(eng::Settings{}) {}
};

TEST_F(ServicesWithoutIdentifiers, EachMissingIdentifierSkipsItsStartWithOneLine) {
    eng::Log::Capture log;
    headless->start(0);
    headless->frames(2);
    EXPECT_EQ(count("attribution", "start"), 0);
    // A skipped start-up must not configure its SDK either, hence the zero for the log level here
    // and for the SDK key below.
    EXPECT_EQ(count("attribution", "setLogLevel"), 0);
    EXPECT_EQ(count("social", "init"), 0);
    EXPECT_EQ(count("ads", "setSdkKey"), 0);
    EXPECT_EQ(count("ads", "initialize"), 0);
    // Those without identifiers start as ever, and the game plays on.
    EXPECT_EQ(count("analytics", "initialize"), 1);
    EXPECT_EQ(count("kit", "gameStart"), 1);
    for (const char* what : {"Attribution SDK", "Social SDK", "Ad mediation SDK"}) {
        // A log line adds one however often it holds the name. Expecting exactly 1 catches both a
        // silent skip and a message repeated on later frames.
        int lines = 0;
        for (const eng::Log::Line& l : log.lines()) lines += l.text.find(what) != std::string::npos;
        EXPECT_EQ(lines, 1) << what;
    }
}

TEST_F(ServicesScene, TheReviewIsRequestedAndLaunchedOnceAndAFailedRequestLaunchesNothing) {
    headless->start(0);
    headless->frames(1);
    ReviewPrompt* prompt = ReviewPrompt::Instance();
    ASSERT_NE(prompt, nullptr);
    DataManager::Instance()->ShowReviewPrompt();
    // At 60 frames a second this is 4 s, and no request may be out yet; the next 2 s bring it, so
    // the delay ends between 4 and 6 s.
    headless->frames(60 * 4);
    EXPECT_EQ(services.review.pendingRequests(), 0);
    headless->frames(60 * 2);
    EXPECT_TRUE(DataManager::Instance()->Player_Data.reviewPromptShown);
    ASSERT_EQ(services.review.pendingRequests(), 1);
    // The request's answer fills reviewInfo and leads to the launch within a frame. The info is
    // held until the launch completes, then emptied.
    services.review.completeRequest({"ticket-1"});
    headless->frames(1);
    ASSERT_EQ(services.review.pendingLaunches(), 1);
    EXPECT_TRUE(prompt->reviewInfo);
    services.review.completeLaunch();
    headless->frames(1);
    EXPECT_FALSE(prompt->reviewInfo);
    // Asked once: the flag stops a second prompt.
    DataManager::Instance()->ShowReviewPrompt();
    // Six seconds cover the whole delay of the first prompt, so a second request would have shown
    // up by now.
    headless->frames(60 * 6);
    EXPECT_EQ(services.review.pendingRequests(), 0);
    EXPECT_EQ(count("review", "requestReviewFlow"), 1);

    // Called directly, since the flag already set would stop ShowReviewPrompt before a request was
    // made.
    prompt->RequestReviewPrompt();
    headless->frames(1);
    services.review.failRequest();
    headless->frames(2);
    EXPECT_FALSE(prompt->reviewInfo);
    EXPECT_EQ(services.review.pendingLaunches(), 0);
    EXPECT_EQ(count("review", "launchReviewFlow"), 1);
}

}  // namespace
}  // namespace game
