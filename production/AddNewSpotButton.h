// AddNewSpotButton: the world button on a facility's next free work spot. It shows the spot's price, tints
// the facility's preview meshes green or grey by what the player can pay, and buys the spot when tapped; once
// the facility is full it switches its button off. It follows purchases made elsewhere (the upgrade pages, a
// restored record) by watching the facility's count of bought spots.
#pragma once

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Facility;
class WorkSpotsValues;

class AddNewSpotButton : public eng::Component {
public:
    eng::Ref<eng::CanvasGroup> group;  // the pyramid top's fade drives it
    WorkSpotsValues* spotValueSO = nullptr;
    eng::Ref<eng::Button> button;
    eng::Ref<eng::Text> text;
    eng::Ref<eng::Image> bg, point;
    eng::Color enableColor{0.3f, 0.8f, 0.35f, 1};
    eng::Color disableColor{0.55f, 0.55f, 0.6f, 1};
    Facility* myFacility = nullptr;
    int workerIndex = 0;
    bool isFull = false;
    float height = 2.5f;  // above the spot

    void Setup(Facility* parentFacility);
    void CheckButtons();
    // True when the spot was bought.
    bool On_Click();
    void EnableAddButton();
    void DisableAddButton();
    int Price() const;
    bool Affordable() const;

    void onCreate() override;
    void onStart() override;
    void onFixedUpdate() override;

    template <class V>
    void fields(V& v) {
        v("group", group);
        v("spotValueSO", spotValueSO);
        v("button", button, eng::NotEmpty{});
        v("text", text);
        v("bg", bg);
        v("point", point);
        v("enableColor", enableColor);
        v("disableColor", disableColor);
        v("myFacility", myFacility, eng::NotEmpty{});
        v("height", height);
    }

private:
    void MoveToSpot();
    void ShowPrice();
    eng::Subscription clicked_;
    // The price the label was last written from, and what was written: the label is formatted again only
    // when either changed.
    int shownPrice_ = 0;
    std::string shownText_;
};

}  // namespace game
