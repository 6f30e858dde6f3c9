// TrainMovement: turns a run into motion and money. From "GO!" it fills the tank and climbs: the powered
// train is kept above a crawl, each tap is an impulse along its forward axis, the slope sets the drag. With
// the tank empty it coasts with rising drag; once nearly stopped the run ends as failed and the distance is
// paid in clean money (twice over when the level controller ends it as cleared). The pool's items make it
// strong.
//
// Per frame: fuel text; during the run the tap, distance, fuel and stop check; the rest nudge; effects and
// animators from the speed; the slope drag. Per physics step, during the run: the crawl push or the coasting
// drag.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/Touch.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/Upgradable.h"
#include "train/TrainAnimation.h"
#include "train/TrainGravityChecker.h"
#include "train/TrainVfx.h"

namespace game {

class TrainMovement : public Upgradable {
public:
    static constexpr float kFuelBurnPerSecond = 2;
    static constexpr float kStopSpeed = 0.5f;
    static constexpr float kCrawlSpeed = 1;
    static constexpr float kCoastDragPerSecond = 0.5f;
    static constexpr float kClearDrag = 2.6f;

    eng::Ref<TrainVfx> vfxScript;
    eng::Ref<TrainAnimation> animScript;
    float tapCooldown = 0.25f;  // seconds after a tap in which taps are ignored
    float baseForce = 0.3f;     // tap impulse before the pool's power; also sizes the rest nudge
    float tapForceMultiplier = 6;
    float baseMaxFuel = 4;  // the tank without fuel items; must stay positive
    float travelDistance = 0;
    float baseMoneyPerDistance = 10;
    bool enableMovemet = false;  // the run is on
    float withBonusAmount = 0;
    eng::Ref<eng::Image> fuelBar;
    eng::Ref<eng::Text> fuelCapacityText;
    eng::Ref<eng::Image> fireIcon;
    float currentFuel = 0;
    eng::Ref<eng::Rigidbody> rb;
    eng::Touch touch;
    bool doOnce = false;  // the rest nudge was given
    bool canTap = true;

    // ---- what the pool gives the train, read fresh each time ---------------------------------------------
    float MoneyPerDistance() const;  // base x (1 + earnings / 100)
    float MaxFuel() const;           // base + fuel items
    float TapForce() const;          // 1 + power items / div

    // ---- the run -----------------------------------------------------------------------------------------
    void EnableMovemet();
    // Ends the run and pays. Only the first call of a run does anything, so a run pays exactly once.
    void DisableMovement();
    // The level was cleared: end the run, then brake hard.
    void CompleteStop();
    void ResetTrainState();
    void TapImpulse();
    void CalculateDistance();
    void UpdateFuelStatus();
    eng::Routine TapCooldown();

    void DoUpgrade(UpgradeType _type) override;

    void onCreate() override;
    void onUpdate() override;
    void onFixedUpdate() override;

    template <class V>
    void fields(V& v) {
        Upgradable::fields(v);
        v("vfxScript", vfxScript);
        v("animScript", animScript);
        v("tapCooldown", tapCooldown, eng::AtLeast{0});
        v("baseForce", baseForce);
        v("tapForceMultiplier", tapForceMultiplier);
        v("baseMaxFuel", baseMaxFuel);
        v("baseMoneyPerDistance", baseMoneyPerDistance);
        v("fuelBar", fuelBar);
        v("fuelCapacityText", fuelCapacityText);
        v("fireIcon", fireIcon);
        v("canTap", canTap);
    }
    void check(eng::FieldProblems& p) const;

private:
    float Speed() const;
    float UpDot() const;  // world up against the body's up: 1 on level track

    eng::Subscription onClick_, completeStop_, resetState_, loaded_;
    eng::Ref<TrainGravityChecker> gravityChecker_;  // says whether the train is on the track
};

}  // namespace game

// Restores its upgrade levels when DataManager announces the record, so it must listen before DataManager's
// creation hook runs.
template <>
inline constexpr int eng::executionOrder<game::TrainMovement> = -40;
