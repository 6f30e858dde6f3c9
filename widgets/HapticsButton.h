// HapticsButton: the vibration on/off switch. Its icon shows the saved setting; switching on plays one
// pulse so the player feels what they chose.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
}

namespace game {

class HapticsButton : public eng::Component {
public:
    eng::Ref<eng::Image> buttonIcon;
    eng::SpriteName hapticsOnSprite;
    eng::SpriteName hapticsOffSprite;

    void ToggleHaptics();  // the button's action

    void onStart() override;

    template <class V>
    void fields(V& v) {
        v("buttonIcon", buttonIcon);
        v("hapticsOnSprite", hapticsOnSprite);
        v("hapticsOffSprite", hapticsOffSprite);
    }

private:
    void Refresh();
};

}  // namespace game
