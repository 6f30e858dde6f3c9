// BuyNewPyramid: the popup that buys a locked area from its tab. It shows the price and lights the button
// only while the area may be bought; the click checks the balance and the area again, because money and
// the build can both change between the popup opening and the tap.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class AreaManager;

class BuyNewPyramid : public eng::Component {
public:
    static constexpr float kFadeSeconds = 0.1f;

    eng::Ref<eng::Text> priceText;
    eng::Ref<eng::CanvasGroup> canvasGroup;
    eng::Ref<eng::Image> buttonBg;
    eng::Color enableColor{0.3f, 0.8f, 0.35f, 1};
    eng::Color disableColor{0.5f, 0.5f, 0.5f, 1};
    AreaManager* currentArea = nullptr;
    bool canBeBought = false;

    void Setup(AreaManager* manager);
    void ClosePopup();
    void On_Click() { Purchase(); }
    // True when the area was bought.
    bool Purchase();
    bool IsOpen() const;

    void onEnable() override;
    void onUpdate() override;

    template <class V>
    void fields(V& v) {
        v("priceText", priceText);
        v("canvasGroup", canvasGroup);
        v("buttonBg", buttonBg);
        v("enableColor", enableColor);
        v("disableColor", disableColor);
    }

private:
    bool Affordable() const;
    bool closing_ = false;
};

}  // namespace game
