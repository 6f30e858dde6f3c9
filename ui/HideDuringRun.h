// HideDuringRun: a group of the HUD that belongs to the pool and the production world (the missions and perks
// buttons, the boost pickups) steps out of the way once Play is pressed, so the run's taps never land on it.
// The scene reload after the run brings it back.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class HideDuringRun : public eng::Component {
public:
    static constexpr float kFadeSeconds = 0.25f;

    eng::Ref<eng::CanvasGroup> canvasGroup;

    bool Hidden() const { return hidden_; }
    void onUpdate() override;

    template <class V>
    void fields(V& v) {
        v("canvasGroup", canvasGroup, eng::NotEmpty{});
    }

private:
    bool hidden_ = false;
};

}  // namespace game
