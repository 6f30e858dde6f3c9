// FacilityUpgrades_Screen: one facility's page of the upgrade lists, one button per work spot: the owned
// spots plus one more for the next spot to buy. Surface pages follow the focused pyramid, so a page finds its
// facility by name in the area it is bound to.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Area;
class Facility;
class UpgradeButton;

class FacilityUpgrades_Screen : public eng::Component {
public:
    eng::Ref<eng::Text> title;
    eng::Ref<eng::Image> icon;
    std::vector<UpgradeButton*> upgradeButtons;
    Facility* facility = nullptr;
    int index = 0;             // position among the list's pages
    std::string facilityName;  // which facility of a bound area this page shows

    void Setup(Facility* _facility);
    // Binds the page to the facility of that name in the area; with none there the page shows nothing.
    void Bind(const Area* area);
    void UpdateButtons();
    void ActiveNextButton();
    // Buttons a page of that facility offers: one for a negotiation table or a money farm, else a spot each.
    static int ButtonCount(const Facility& f);
    int ShownButtons() const;

    template <class V>
    void fields(V& v) {
        v("title", title);
        v("icon", icon);
        v("upgradeButtons", upgradeButtons);
        v("facility", facility);
        v("index", index, eng::AtLeast{0});
        v("facilityName", facilityName);
    }

private:
    void HideAll();
};

}  // namespace game
