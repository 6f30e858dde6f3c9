// UpgradesManager: the upgrade lists. The train's list, the surface and underground page lists (the surface
// pages follow the pyramid in view), the building screens that say which areas a tab serves, focusing a
// building, and showing or hiding groups. It redraws the shown buttons after a purchase or a change of money
// (at most four times a second), so a price does not stay green long after the balance fell.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/RectTransform.h"
#include "production/BuildingScreen.h"

namespace game {

class AreaManager;
class FacilityUpgrades_Screen;
class UpgradeButton;

class UpgradesManager : public Singleton<UpgradesManager> {
public:
    std::vector<UpgradeButton*> upgradeButtons;  // the train's list
    eng::Ref<eng::PageScroller> surfaceScrollRect, undergroundScrollRect;
    eng::Ref<eng::RectTransform> surfaceContentScroll, undergroundContentScroll;
    std::vector<FacilityUpgrades_Screen*> surfaceFacilityUpgrades_Screens;
    std::vector<FacilityUpgrades_Screen*> undergroundFacilityUpgrades_Screens;
    eng::Ref<eng::CanvasGroup> buttonsCanvasGroup;
    eng::Ref<eng::CanvasGroup> tabsCanvasGroup;
    eng::Ref<eng::CanvasGroup> canvasGroup;  // the whole panel, shown with the production view
    UpgradeButton* builderSpeedButton = nullptr;
    UpgradeButton* offlineGainsButton = nullptr;
    int areaIndex = 0;
    bool isFocusing = false;
    bool canFocus = true;
    std::vector<BuildingScreen> buildingScreens;  // one per area tab: the surface area first

    void SetButtons();
    // Clamps index to the building screens; a screen without an area on the floor in view focuses nothing.
    void Focus(int index, bool centerCam, bool unlocked);
    void ToggleCanFocus(bool _canFocus) { canFocus = _canFocus; }
    void HideButtons();
    void ShowButtons();
    void ShowGlobalUpgrades();
    void HideGlobalUpgrades();
    void ShowBuilderUpgrades();
    void HideBuilderUpgrades();
    // The builders' world button was pressed: the global page with the builders' upgrade on it.
    void OpenBuilderUpgrades();
    void LockUpgradeScroll(bool _active);
    // Asks for a redraw of every shown button at the end of the frame.
    void UpdateAllUpgradeButtons() { dirty_ = true; }
    // The area of that building screen on the floor in view, or null.
    AreaManager* AreaOf(int index) const;
    // The page list of the floor in view.
    const std::vector<FacilityUpgrades_Screen*>& CurrentPages() const;
    void RedrawNow();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    template <class V>
    void fields(V& v) {
        v("upgradeButtons", upgradeButtons);
        v("surfaceScrollRect", surfaceScrollRect);
        v("undergroundScrollRect", undergroundScrollRect);
        v("surfaceContentScroll", surfaceContentScroll);
        v("undergroundContentScroll", undergroundContentScroll);
        v("surfaceFacilityUpgrades_Screens", surfaceFacilityUpgrades_Screens);
        v("undergroundFacilityUpgrades_Screens", undergroundFacilityUpgrades_Screens);
        v("buttonsCanvasGroup", buttonsCanvasGroup);
        v("tabsCanvasGroup", tabsCanvasGroup);
        v("canvasGroup", canvasGroup);
        v("builderSpeedButton", builderSpeedButton);
        v("offlineGainsButton", offlineGainsButton);
        v("buildingScreens", buildingScreens);
    }

private:
    void BindPages(int index);
    static constexpr float kRedrawSeconds = 0.25f;
    bool dirty_ = true;
    float nextRedraw_ = 0;
    eng::Subscription clicked_, money_, view_, spots_, builder_;
};

}  // namespace game
