// TabManager: the area tab strip of the production view. It raises and lowers the strip (real time, so a
// paused tutorial does not hold it), selects a tab (focusing its area and showing its upgrade pages, or the
// popup that buys the area while it is locked), colours the strip by area and floor, and keeps the page
// scroller in step with the facility in view.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/RectTransform.h"

namespace game {

class BuyNewPyramid;
class Tab;

class TabManager : public Singleton<TabManager> {
public:
    static constexpr float kMoveSeconds = 0.3f;

    std::vector<Tab*> tabs;  // the area tabs in area order, then the global tab
    eng::Ref<eng::Image> bgColor;
    eng::SpriteName lockSprite, pyramidSprite;
    eng::Ref<eng::RectTransform> container;
    eng::Color mediumSurfaceColor, mediumUndergroundColor, greenTabColor, orangeTabColor;
    eng::Ref<eng::CanvasGroup> surfaceUpgradesGroup, undergroundUpgradesGroup;
    bool tabsUp = false;
    bool isAnimatingTabs = false;
    Tab* currentTab = nullptr;
    eng::Ref<eng::PageScroller> surfaceVerticalScrollSnap, undergroundVerticalScrollSnap;
    eng::PageScroller* currentScrollSnap = nullptr;
    int scrollChildCount = 0;
    bool isUngerground = false;
    float upHeight = 130;
    float downHeight = -587;
    BuyNewPyramid* pyramidPopup = nullptr;  // the locked area's purchase

    void SelectTab(Tab* _selectedTab);
    // Out-of-range indices take the nearest tab, as the building screens do.
    void SelectTab(int index, bool centerCam);
    void UnlockTab(int index);
    void ShowTabs();
    void HideTabs();
    void ShowHideContent(bool _show);
    void ChangeColorThemeSurface();
    void ChangeColorThemeUnderground();
    void SnapToSection(int _index);
    void ChangeSection();
    void ToggleTabSelection(Tab* tab, bool canSelectTab);
    void ChangeTabsBGColor();
    void SetTabColors();
    int AreaTabCount() const;

    void onCreate() override;
    void onStart() override;

    template <class V>
    void fields(V& v) {
        v("tabs", tabs);
        v("bgColor", bgColor);
        v("lockSprite", lockSprite);
        v("pyramidSprite", pyramidSprite);
        v("container", container);
        v("mediumSurfaceColor", mediumSurfaceColor);
        v("mediumUndergroundColor", mediumUndergroundColor);
        v("greenTabColor", greenTabColor);
        v("orangeTabColor", orangeTabColor);
        v("surfaceUpgradesGroup", surfaceUpgradesGroup);
        v("undergroundUpgradesGroup", undergroundUpgradesGroup);
        v("surfaceVerticalScrollSnap", surfaceVerticalScrollSnap);
        v("undergroundVerticalScrollSnap", undergroundVerticalScrollSnap);
        v("upHeight", upHeight);
        v("downHeight", downHeight);
        v("pyramidPopup", pyramidPopup);
    }

private:
    void FinishSelect(Tab* tab);
    void MoveStrip(float height, bool up);
    eng::Subscription selectTab_, floor_, switched_, pageChanged_, pageChangedUnder_, facility_;
};

}  // namespace game
