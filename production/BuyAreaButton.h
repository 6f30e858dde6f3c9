// BuyAreaButton: the button that offers an area once it can be bought. It shows the price, lights up and
// bounces while the player can pay, writes the once-only progress markers when the player first gets close
// to affording the second and third areas, and on a tap selects the area's tab, whose popup sells it.
#pragma once

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {
class Animator;
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace eng

namespace game {

class AreaManager;

class BuyAreaButton : public eng::Component {
public:
    eng::Button* button = nullptr;
    eng::Text* label = nullptr;  // the price
    eng::Ref<eng::Image> bg, point, icon;
    eng::Ref<eng::ParticleSystem> effect;
    eng::Ref<eng::Animator> anim;  // "Bounce"
    eng::Color enableColor{0.3f, 0.8f, 0.35f, 1};
    eng::Color disableColor{0.55f, 0.55f, 0.6f, 1};
    eng::Ref<eng::SceneObject> coinImage;
    AreaManager* areaManager = nullptr;
    bool priceShown = false;
    bool bouncing = false;  // the "Bounce" look, kept for scenes without an animator

    void Setup(AreaManager* manager);
    void ShowAreaButton();
    void TurnOffAreaIcon();
    void UpdateText(float value);
    void CheckButtons();
    void BounceOn(bool onOff);
    // The button's action: the area's tab, whose popup sells a locked area.
    void FocusOnArea();
    void onCreate() override;
    void onFixedUpdate() override;

    template <class V>
    void fields(V& v) {
        v("button", button, eng::NotEmpty{});
        v("label", label);
        v("bg", bg);
        v("point", point);
        v("icon", icon);
        v("effect", effect);
        v("anim", anim);
        v("enableColor", enableColor);
        v("disableColor", disableColor);
        v("coinImage", coinImage);
    }

private:
    void Light(bool on, bool touchEffect);
    void Marker(const char* key);
    float Balance() const;
    float Price() const;
    eng::Subscription clicked;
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
