// Boosts: BoostManager holds the running boost and the multiplier production pay reads (through
// GameManager.boostMultiplier), counts the boost down in game time, restores it from the record minus the
// time away, and sends a pickup (FlyingBoost) across the screen every delayBetweenSpawns from a free
// BoostSpawnPoint. Tapping the pickup opens FlyingBoostPopup, whose accept grants the offer after a short
// loading step; BoostFeedback shows the time left; FakeRvPopup is the stand-in for a rewarded video with its
// five-second count.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/PlayerData.h"
#include "core/Singleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "widgets/Popup.h"

namespace game {

class FlyingBoost;

// A designer's offer: the factor and the seconds it lasts (the content form of FlyingBoostData).
struct FlyingBoostOffer {
    float multiplier = 2;
    float duration = 60;

    FlyingBoostData Data() const { return {multiplier, double(duration), double(duration)}; }
    template <class V>
    void fields(V& v) {
        v("multiplier", multiplier, eng::AtLeast{0});
        v("duration", duration, eng::AtLeast{0});
    }
};

enum class SpawnPointStatus { Avaiable = 0, NotAvaiable = 1 };

class BoostSpawnPoint : public eng::Component {
public:
    SpawnPointStatus currentStatus = SpawnPointStatus::Avaiable;
    eng::Ref<FlyingBoost> flying;  // the pickup that left from here, while it flies

    // A point on the canvas is free while no pickup of its own flies; a point in the world must also be in
    // front of the main camera and inside its view.
    void UpdateStatus();

    template <class V>
    void fields(V&) {}
};

class BoostManager : public Singleton<BoostManager> {
public:
    std::vector<FlyingBoostOffer> flyingBoostDatas;
    eng::Template<FlyingBoost> flyingBoostTemplate;  // set where the scene is assembled
    std::vector<eng::Ref<BoostSpawnPoint>> spawnPoints;
    float delayBetweenSpawns = 90;  // game seconds
    float lastSpawnTime = 0;
    float multiplier = 1;
    bool finishedSetup = false;
    std::optional<FlyingBoostData> currentActiveBoost;

    bool HasActiveBoost() const { return currentActiveBoost && currentActiveBoost->duration > 0; }

    // The saved boost, minus the seconds away (a clock set back counts as none).
    void OnStart(double seconds);
    // Extends a running boost by the offer's full length (its own factor stays); otherwise starts a fresh
    // copy of the offer.
    void ActiveBoost(const FlyingBoostData& flyingBoostData);
    // A pickup with a random offer from a free spawn point; null when none is free or nothing is offered.
    FlyingBoost* Spawn();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    template <class V>
    void fields(V& v) {
        v("flyingBoostDatas", flyingBoostDatas);
        v("spawnPoints", spawnPoints);
        v("delayBetweenSpawns", delayBetweenSpawns, eng::AtLeast{0.1});
    }

private:
    void Apply();
    eng::Subscription offline_;
    eng::Subscription saving_;
};

class FlyingBoost : public eng::Component {
public:
    FlyingBoostData flyingBoostData;
    eng::Ref<eng::Text> multiplier;
    std::vector<eng::Vec3> waypoints;  // local, the flight path

    float Speed() const { return float(waypoints.size()) + 1; }  // flight seconds
    void Setup(const FlyingBoostData& _flyingBoostData);
    void StartAnim();
    void OnCLick();
    // Degrees about the screen's normal: the pickup banks to face where it flies.
    float Heading() const { return heading_; }

    void onCreate() override;
    void onUpdate() override;

    template <class V>
    void fields(V& v) {
        v("multiplier", multiplier);
        v("waypoints", waypoints);
    }

private:
    eng::Subscription click_;
    void FaceAlong(eng::Vec3 direction);
    eng::Vec3 lastPosition_;
    float heading_ = 0;
};

class FlyingBoostPopup : public Singleton<FlyingBoostPopup> {
public:
    static constexpr float kLoadingSeconds = 0.8f;
    static constexpr float kAfterLoadingSeconds = 0.2f;

    eng::Ref<Popup> popup;
    eng::Ref<eng::Text> description;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::SceneObject> loadingButton;
    eng::Ref<eng::Button> button;
    FlyingBoostData flyingBoostData;

    void Show(const FlyingBoostData& _flyingBoostData);
    void UpdateContent();
    void Hide();
    // Once per offer: the accept button goes non-interactable at the first press.
    void WatchRv();
    void Reward();

    template <class V>
    void fields(V& v) {
        v("popup", popup, eng::NotEmpty{});
        v("description", description);
        v("icon", icon);
        v("loadingButton", loadingButton);
        v("button", button, eng::NotEmpty{});
    }

private:
    eng::Routine Watch();
    bool watching_ = false;
};

class FakeRvPopup : public Singleton<FakeRvPopup> {
public:
    eng::Ref<Popup> popup;
    eng::Ref<eng::SceneObject> skip;
    eng::Ref<eng::Button> skipButton;
    eng::Ref<eng::Text> timerTxt;
    std::function<void()> callback;

    void StartRv(std::function<void()> onComplete);
    void Show();
    void Hide();

    template <class V>
    void fields(V& v) {
        v("popup", popup, eng::NotEmpty{});
        v("skip", skip);
        v("skipButton", skipButton);
        v("timerTxt", timerTxt);
    }

private:
    eng::Routine Count();
};

class BoostFeedback : public Singleton<BoostFeedback> {
public:
    eng::Ref<eng::Text> durationTxt;

    void Show(double duration);
    void Hide();

    template <class V>
    void fields(V& v) {
        v("durationTxt", durationTxt);
    }
};

}  // namespace game

// The saved boost arrives with TimeOffline at the first start: subscribe before anything starts.
template <>
inline constexpr int eng::executionOrder<game::BoostManager> = -90;
