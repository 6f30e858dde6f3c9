/*
 * Carries a boost from offer to effect. onUpdate times the spawns, Spawn sends a pickup along its
 * waypoints, a tap hands the offer to the popup, and after the popup's wait Reward passes it to
 * ActiveBoost. Apply then copies the factor to GameManager and refreshes the badge, so a change to
 * currentActiveBoost takes effect only once Apply has run. Spawning waits until OnStart has dealt
 * with the saved boost. The five-second popup stands apart from this chain and reports through a
 * callback.
 */
#include "ui/BoostManager.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/Haptic.h"
#include "core/NumberFormatter.h"
#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "ui/PlainNumber.h"

namespace game {
namespace {

float gameTime() { return eng::Engine::current().time().time(); }

// Seconds that are not a number or below zero count as none.
double nonNegative(double seconds) { return seconds > 0 ? seconds : 0; }

}  // namespace

// Nothing here clears flying by hand: the point is free again once the reference no longer
// resolves, after a tap or the end of the path has destroyed the pickup.
void BoostSpawnPoint::UpdateStatus() {
    bool free = !flying;
    if (free && !object().getComponent<eng::RectTransform>()) {
        const eng::Camera* camera = eng::Camera::main();
        const eng::Vec3 p = camera ? camera->worldToViewportPoint(transform().position()) : eng::Vec3{};
        // Viewport coordinates run from 0 to 1 across the view, so a point at (0.5, 1.2) is above
        // the screen and not free. Without a main camera a world point is never free.
        free = camera && p.x > 0 && p.x < 1 && p.y > 0 && p.y < 1 && p.z > 0;
    }
    currentStatus = free ? SpawnPointStatus::Avaiable : SpawnPointStatus::NotAvaiable;
}

void BoostManager::onCreate() {
    offline_ = DataManager::TimeOffline.subscribe([this](double seconds) { OnStart(seconds); });
    saving_ = DataManager::OnSaving.subscribe([this](PlayerData& record) {
        // With no boost held, a default record is written, which OnStart reads back as none.
        record.boostData = currentActiveBoost ? *currentActiveBoost : FlyingBoostData{};
    });
}

void BoostManager::onDestroy() {
    offline_ = {};
    saving_ = {};
    // GameManager keeps the factor in its own field, so it would go on paying the boosted rate if
    // this were not put back.
    if (GameManager* game = GameManager::Instance()) game->boostMultiplier = 1;
    Singleton::onDestroy();
}

// Counting starts here, so the first pickup comes a full delay after the start and not at once.
void BoostManager::onStart() { lastSpawnTime = gameTime(); }

void BoostManager::OnStart(double seconds) {
    currentActiveBoost.reset();
    if (const DataManager* data = DataManager::Instance()) {
        const FlyingBoostData& saved = data->Player_Data.boostData;
        // An all-zero record is the form of "no boost".
        if (!(saved == FlyingBoostData{})) {
            currentActiveBoost = saved;
            // With 120 s saved, 50 s away leaves 70, and 500 s away leaves 0 instead of a negative
            // time.
            currentActiveBoost->duration = nonNegative(nonNegative(saved.duration) - nonNegative(seconds));
        }
    }
    // Opens the spawn timer in onUpdate, which does nothing before the saved boost has been
    // handled.
    finishedSetup = true;
    Apply();
}

void BoostManager::ActiveBoost(const FlyingBoostData& offer) {
    if (HasActiveBoost()) {
        // A 2x boost with 40 s left that takes a 3x offer of 60 s becomes 2x for 100 s. A boost
        // that has run down to 0 does not count as running, so the offer replaces it.
        currentActiveBoost->duration += nonNegative(offer.originalDuration);
    } else {
        FlyingBoostData fresh(offer);
        fresh.duration = nonNegative(offer.originalDuration);
        currentActiveBoost = fresh;
    }
    Apply();
}

// Safe to repeat: it derives everything from currentActiveBoost. While a boost runs it is called
// each frame, which is what makes the badge count down.
void BoostManager::Apply() {
    multiplier = HasActiveBoost() ? currentActiveBoost->multiplier : 1.0f;
    if (GameManager* game = GameManager::Instance()) game->boostMultiplier = multiplier;
    if (BoostFeedback* badge = BoostFeedback::Instance()) {
        if (HasActiveBoost())
            badge->Show(currentActiveBoost->duration);
        else
            badge->Hide();
    }
}

void BoostManager::onUpdate() {
    if (HasActiveBoost()) {
        const double dt = eng::Engine::current().time().deltaTime();
        currentActiveBoost->duration = nonNegative(currentActiveBoost->duration - dt);
        Apply();
    } else if (multiplier != 1) {
        // Normal expiry is settled above, because the frame that reaches 0 already applies a
        // factor of 1. This catches a factor left over when currentActiveBoost was emptied without
        // Apply.
        Apply();
    }
    if (finishedSetup && gameTime() - lastSpawnTime >= delayBetweenSpawns) {
        // Stamped before the attempt, so a spawn that finds no free point waits another full delay
        // instead of retrying every frame.
        lastSpawnTime = gameTime();
        Spawn();
    }
}

FlyingBoost* BoostManager::Spawn() {
    if (flyingBoostDatas.empty() || !flyingBoostTemplate.valid()) return nullptr;
    std::vector<BoostSpawnPoint*> free;
    for (const auto& ref : spawnPoints)
        if (BoostSpawnPoint* p = ref.get()) {
            // The status is only as fresh as the last call, so it is worked out again right before
            // it is read.
            p->UpdateStatus();
            if (p->currentStatus == SpawnPointStatus::Avaiable) free.push_back(p);
        }
    if (free.empty()) return nullptr;
    eng::Random& random = eng::Engine::current().random();
    // Relies on range leaving out its upper bound: three free points give an index from 0 to 2.
    BoostSpawnPoint& point = *free[size_t(random.range(0, int(free.size())))];
    const FlyingBoostData offer = flyingBoostDatas[size_t(random.range(0, int(flyingBoostDatas.size())))].Data();
    FlyingBoost& pickup = world().instantiate(flyingBoostTemplate, &point.transform());
    // Marks the point as taken for the next UpdateStatus.
    point.flying = &pickup;
    pickup.Setup(offer);
    pickup.StartAnim();
    return &pickup;
}

void FlyingBoost::onCreate() {
    if (eng::Button* b = object().getComponent<eng::Button>()) click_ = b->onClick.subscribe([this] { OnCLick(); });
}

void FlyingBoost::Setup(const FlyingBoostData& offer) {
    flyingBoostData = offer;
    if (eng::Text* t = multiplier.get()) t->text = plainNumber(offer.multiplier) + "x";
}

void FlyingBoost::StartAnim() {
    transform().setLocalPosition(waypoints.empty() ? eng::Vec3{} : waypoints.front());
    // Seeds the comparison in onUpdate, so the first frame does not measure a step from an
    // unrelated position.
    lastPosition_ = transform().localPosition();
    // Already facing its first stretch when it shows.
    if (waypoints.size() >= 2) FaceAlong(waypoints[1] - waypoints[0]);
    eng::PathOptions options;
    options.local = true;
    options.resolution = 10;
    // A tap can destroy the pickup before the path ends, so the callback holds a reference it can
    // test and not a bare pointer.
    eng::Ref<FlyingBoost> self(this);
    // The flight lasts one second more than the number of waypoints: four waypoints take 5 s.
    eng::tw::catmullRomPath(transform(), waypoints, Speed(), options).ease(eng::Ease::Linear).onComplete([self] {
        if (FlyingBoost* b = self.get()) b->world().destroy(b->object());
    });
}

void FlyingBoost::onUpdate() {
    // Turned in the screen's plane, not towards the path in depth: a flat pickup facing its path in 3-D
    // would show its edge.
    const eng::Vec3 here = transform().localPosition();
    const eng::Vec3 step = here - lastPosition_;
    lastPosition_ = here;
    // The limit is on the squared length, so steps shorter than 0.001 units keep the last heading;
    // their direction would be mostly rounding noise.
    if (step.x * step.x + step.y * step.y >= 1e-6f) FaceAlong(step);
}

void FlyingBoost::FaceAlong(eng::Vec3 direction) {
    // Zero degrees is along local +x; a step of (0, 1) gives 90 and (-1, 0) gives 180.
    heading_ = std::atan2(direction.y, direction.x) * 180.0f / 3.14159265f;
    transform().setLocalEulerAngles({0, 0, heading_});
}

void FlyingBoost::OnCLick() {
    if (FlyingBoostPopup* popup = FlyingBoostPopup::Instance()) popup->Show(flyingBoostData);
    // The popup has its own copy of the offer by now, so the pickup can go. Dropping the
    // subscription first keeps another press from opening the popup again.
    click_ = {};
    world().destroy(object());
    PlayHaptic(eng::HapticKind::MediumImpact);
}

// Resets what an earlier Watch left behind, above all the disabled button, so the same popup can
// serve one offer after another.
void FlyingBoostPopup::Show(const FlyingBoostData& offer) {
    flyingBoostData = offer;
    watching_ = false;
    if (Popup* p = popup.get()) p->Show();
    if (eng::Button* b = button.get()) b->interactable = true;
    if (eng::SceneObject* l = loadingButton.get()) l->setActive(false);
    UpdateContent();
}

void FlyingBoostPopup::UpdateContent() {
    if (eng::Text* t = description.get())
        t->text = "Multiply your gains by " + plainNumber(flyingBoostData.multiplier) + "x for " +
                  NumberFormatter::Format(flyingBoostData.originalDuration, NumberFormat::Time, true);
}

void FlyingBoostPopup::Hide() {
    // The offer cannot be dismissed during the loading wait. Watch clears the flag and closes the
    // popup itself.
    if (watching_) return;
    if (Popup* p = popup.get()) p->Hide();
}

void FlyingBoostPopup::WatchRv() {
    if (watching_) return;
    watching_ = true;
    PlayHaptic(eng::HapticKind::MediumImpact);
    startRoutine(Watch());
}

// The reward comes 0.8 + 0.2 = 1 second after the press, once the popup has been told to close.
eng::Routine FlyingBoostPopup::Watch() {
    if (eng::Button* b = button.get()) b->interactable = false;
    if (eng::SceneObject* l = loadingButton.get()) l->setActive(true);
    co_await eng::waitSeconds(kLoadingSeconds);
    if (eng::SceneObject* l = loadingButton.get()) l->setActive(false);
    co_await eng::waitSeconds(kAfterLoadingSeconds);
    watching_ = false;
    if (Popup* p = popup.get()) p->Hide();
    Reward();
}

void FlyingBoostPopup::Reward() {
    if (BoostManager* manager = BoostManager::Instance()) manager->ActiveBoost(flyingBoostData);
}

// The callback is only stored here. It runs from Hide, not when the count reaches its end.
void FakeRvPopup::StartRv(std::function<void()> onComplete) {
    callback = std::move(onComplete);
    startRoutine(Count());
}

void FakeRvPopup::Show() {
    if (Popup* p = popup.get()) p->Show();
    if (eng::SceneObject* s = skip.get()) s->setActive(false);
    if (eng::Button* b = skipButton.get()) b->interactable = false;
}

// "5" stands for one second, then 4, 3, 2 and 1 for one second each, so the skip button answers
// after 5 s.
eng::Routine FakeRvPopup::Count() {
    Show();
    if (eng::SceneObject* s = skip.get()) s->setActive(true);
    if (eng::Text* t = timerTxt.get()) {
        t->object().setActive(true);
        t->text = "5";
    }
    for (const char* n : {"4", "3", "2", "1"}) {
        co_await eng::waitSeconds(1);
        if (eng::Text* t = timerTxt.get()) t->text = n;
    }
    co_await eng::waitSeconds(1);
    if (eng::Text* t = timerTxt.get()) t->text = "SKIP";
    if (eng::Button* b = skipButton.get()) b->interactable = true;
}

void FakeRvPopup::Hide() {
    // Runs once: a second press must not grant twice.
    std::function<void()> done = std::exchange(callback, {});
    if (done) done();
    if (Popup* p = popup.get()) p->Hide();
}

// Shown and hidden by scale, so the object itself stays active.
void BoostFeedback::Show(double duration) {
    transform().setLocalScale({1, 1, 0});
    if (eng::Text* t = durationTxt.get()) t->text = NumberFormatter::Format(duration, NumberFormat::Time);
}

void BoostFeedback::Hide() { transform().setLocalScale({0, 0, 0}); }

}  // namespace game
