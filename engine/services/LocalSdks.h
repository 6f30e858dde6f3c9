// Stand-ins for the outside SDKs: each call becomes one JSON object for a ServiceCallSink (an EventsFile on a
// player's machine, a CallRecorder in tests). Identifiers are reduced to whether they were set. A start
// without its identifier is skipped with one log line, as a real SDK would refuse it.
#pragma once

#include <string>

#include "engine/services/AdMediationSdk.h"
#include "engine/services/AnalyticsSdk.h"
#include "engine/services/AttributionSdk.h"
#include "engine/services/Haptics.h"
#include "engine/services/PublisherKit.h"
#include "engine/services/ServiceCallSink.h"
#include "engine/services/SocialSdk.h"

namespace eng {

class LocalHaptics : public Haptics {
public:
    // logCue: a desktop has no vibration motor, so each pulse also shows as a log line.
    explicit LocalHaptics(ServiceCallSink& sink, bool logCue = false) : sink_(sink), logCue_(logCue) {}
    void pulse(HapticKind kind) override;

private:
    ServiceCallSink& sink_;
    bool logCue_;
};

class LocalAnalyticsSdk : public AnalyticsSdk {
public:
    explicit LocalAnalyticsSdk(ServiceCallSink& sink) : sink_(sink) {}
    void initialize() override;
    void progression(ProgressionStatus status, std::string_view p01) override;
    void progression(ProgressionStatus status, std::string_view p01, int score) override;
    void progression(ProgressionStatus status, std::string_view p01, std::string_view p02) override;
    void progression(ProgressionStatus status, std::string_view p01, std::string_view p02,
                     int score) override;
    void design(std::string_view name, float value) override;

private:
    ServiceCallSink& sink_;
};

class LocalPublisherKit : public PublisherKit {
public:
    explicit LocalPublisherKit(ServiceCallSink& sink) : sink_(sink) {}
    void gameStart() override;
    void levelStart(const LevelCall& call) override;
    void levelComplete(const LevelCall& call) override;
    void levelFail(const LevelCall& call) override;
    void levelRestart(const LevelCall& call) override;

private:
    void level(const char* name, const LevelCall& call);
    ServiceCallSink& sink_;
};

class LocalAttributionSdk : public AttributionSdk {
public:
    explicit LocalAttributionSdk(ServiceCallSink& sink) : sink_(sink) {}
    void setLogLevelInfo() override;
    void setSendInBackground(bool enabled) override;
    void start(const Config& config) override;
    bool started() const { return started_; }

private:
    ServiceCallSink& sink_;
    bool started_ = false;
};

class LocalSocialSdk : public SocialSdk {
public:
    explicit LocalSocialSdk(ServiceCallSink& sink) : sink_(sink) {}
    bool isInitialized() const override { return initialized_; }
    void init(const InitArgs& args) override;
    void activateApp() override;

private:
    ServiceCallSink& sink_;
    bool initialized_ = false;
};

class LocalAdMediationSdk : public AdMediationSdk {
public:
    explicit LocalAdMediationSdk(ServiceCallSink& sink) : sink_(sink) {}
    void setSdkKey(std::string key) override;
    void setUserId(std::string userId) override;
    void initialize(std::vector<std::string> adUnits) override;
    bool initialized() const { return initialized_; }

private:
    ServiceCallSink& sink_;
    std::string sdkKey_;
    bool initialized_ = false;
};

}  // namespace eng
