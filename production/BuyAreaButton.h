// BuyAreaButton: the world button that sells an area once it can be bought: it shows the price, and a press
// that the player can pay takes the price and unlocks the area.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace game {

class AreaManager;

class BuyAreaButton : public eng::Component {
public:
    eng::Button* button = nullptr;
    eng::Text* label = nullptr;
    AreaManager* areaManager = nullptr;
    bool priceShown = false;

    void Setup(AreaManager* manager);
    void ShowAreaButton();
    void TurnOffAreaIcon();
    // False (and nothing changes) unless the area can be bought and the player can pay.
    bool Buy();
    void onCreate() override;
    void onUpdate() override;

    template <class V>
    void fields(V& v) {
        v("button", button, eng::NotEmpty{});
        v("label", label);
    }

private:
    eng::Subscription clicked;
    float shownMoney = -1;
};

// StartBuildingButton: the world control that starts an area's building phase.
class StartBuildingButton : public eng::Component {
public:
    eng::Button* button = nullptr;
    AreaManager* areaManager = nullptr;
    void onCreate() override;
    void onUpdate() override;

    template <class V>
    void fields(V& v) {
        v("button", button, eng::NotEmpty{});
        v("areaManager", areaManager, eng::NotEmpty{});
    }

private:
    eng::Subscription clicked;
};

}  // namespace game
