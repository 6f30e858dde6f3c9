// SwitchFloorButton: the floor-switch control of the production view. It is offered once the tutorial step
// Removed is completed or current (looked at every frame: nothing else announces it), and flips the view
// between the surface (curFloor 0) and the underground (curFloor -1) through the floor manager.
#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
}  // namespace eng

namespace game {

class SwitchFloorButton : public Singleton<SwitchFloorButton> {
public:
    eng::Image* icon = nullptr;
    eng::Image* arrowUp = nullptr;
    eng::Image* arrowDown = nullptr;
    eng::Color blue{0.13f, 0.59f, 0.95f, 1};
    std::string surfaceSprite;
    std::string undergroundSprite;
    eng::CanvasGroup* canvasGroup = nullptr;  // the control itself; its object is shown and hidden
    eng::CanvasGroup* surfaceWarning = nullptr;
    eng::CanvasGroup* undergroundWarning = nullptr;
    eng::Button* button = nullptr;  // one press switches to the floor not viewed
    // Screen controls of the surface (its area prices, its build button): they have no layer to be culled
    // by, so they are switched off while the underground is viewed.
    std::vector<eng::Ref<eng::SceneObject>> surfaceControls;
    int curFloor = 0;               // 0: surface viewed, -1: underground viewed
    bool SwithClick = false;        // read and cleared by the tab bar to skip its next section change

    static bool CanBeShown();
    bool Shown() const { return shown; }
    void Active(bool active);
    void SwitchToSurface();
    void SwitchToUnderground();
    void ShowSurfaceWarning(bool show);
    void ShowUndergroundWarning(bool show);
    void Switch();

    void onCreate() override;
    void onStart() override { Active(false); }
    void onUpdate() override;

    template <class V>
    void fields(V& v) {
        v("icon", icon);
        v("arrowUp", arrowUp);
        v("arrowDown", arrowDown);
        v("blue", blue);
        v("surfaceSprite", surfaceSprite);
        v("undergroundSprite", undergroundSprite);
        v("canvasGroup", canvasGroup);
        v("surfaceWarning", surfaceWarning);
        v("undergroundWarning", undergroundWarning);
        v("button", button);
        v("surfaceControls", surfaceControls);
    }

private:
    void Applied(bool underground);
    void Show(bool underground);
    bool shown = false;
    eng::Subscription clicked;
};

}  // namespace game
