// BuilderUpgradeButton: the world button over the builders' yard while builders work. It stands on the
// current builder's pivot, faces the camera, and shows itself only while a builder is active and the
// production view is up. Its press is news for the upgrade screens (OnPressed), which open the builders'
// upgrade.
#pragma once

#include "core/Singleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class BuilderUpgradeButton : public Singleton<BuilderUpgradeButton> {
public:
    eng::Ref<eng::Button> builderButton;
    eng::Ref<eng::CanvasGroup> group;
    float height = 3.0f;  // above the pivot
    static inline eng::Event<> OnPressed;

    // Onto the current builder's pivot; nothing without one.
    void SetPosition();
    void ShowBuilderUpgrades();
    void HideBuilderUpgrades();
    bool Shown() const { return shown_; }
    // A builder is at work where the player looks.
    static bool BuilderAtWork();

    void onCreate() override;
    void onFixedUpdate() override;

    template <class V>
    void fields(V& v) {
        v("builderButton", builderButton, eng::NotEmpty{});
        v("group", group, eng::NotEmpty{});
        v("height", height);
    }

private:
    eng::Subscription clicked_;
    bool shown_ = false;
    static inline const bool resetRegistered_ = eng::StaticState::registerReset([] { OnPressed.clear(); });
};

}  // namespace game
