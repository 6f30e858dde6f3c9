// Small world pieces that show the production layer's state and take a few taps: the repair button of a
// broken machine, the tap that finishes work, the work clock, the full-storage warning, the money piles, the
// build layers and the fading top of a pyramid, and the temple that opens the perks screen. The world labels
// among them face the camera.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace eng {
class Renderer;
}

namespace game {

class AddNewSpotButton;
class WorkSpot;

// Turns a world element the way the camera looks.
void FaceTheCamera(eng::Transform& t);

class BrokenMachine : public eng::Component {
public:
    eng::Ref<eng::SceneObject> buttonObj;
    eng::Ref<eng::Image> button;
    eng::Ref<eng::CanvasGroup> group;
    WorkSpot* spot = nullptr;      // the machine it repairs
    eng::Ref<eng::Button> repair;  // the press that repairs, as a tap on the machine does

    void ShowBrokenMachineButton();
    void HideBrokenMachineButton();
    void onCreate() override;
    void onUpdate() override;

    template <class V>
    void fields(V& v) {
        v("buttonObj", buttonObj);
        v("button", button);
        v("group", group);
        v("spot", spot, eng::NotEmpty{});
        v("repair", repair);
    }

private:
    eng::Subscription clicked_;
    bool shown_ = false;
};

class TapToFinishWork : public eng::Component {
public:
    WorkSpot* workSpot = nullptr;
    void onPointerUp() override;

    template <class V>
    void fields(V& v) {
        v("workSpot", workSpot, eng::NotEmpty{});
    }
};

class ProcessProgress : public eng::Component {
public:
    eng::Ref<eng::SceneObject> clock;
    eng::Ref<eng::Image> fill;
    WorkSpot* mySpot = nullptr;
    eng::Ref<eng::CanvasGroup> group;
    float height = 2.2f;  // above the spot's machine

    void onFixedUpdate() override;

    template <class V>
    void fields(V& v) {
        v("clock", clock);
        v("fill", fill);
        v("mySpot", mySpot, eng::NotEmpty{});
        v("group", group);
        v("height", height);
    }
};

class FullStorageWarning : public eng::Component {
public:
    eng::Ref<eng::CanvasGroup> group;
    eng::Ref<eng::Image> image;
    eng::Ref<eng::SceneObject> obj;

    void Show();
    void Hide();
    bool Shown() const { return shown_; }
    void onUpdate() override;

    template <class V>
    void fields(V& v) {
        v("group", group);
        v("image", image);
        v("obj", obj);
    }

private:
    bool shown_ = false;
};

class MoneyLayers : public eng::Component {
public:
    std::vector<eng::SceneObject*> moneyObjects;
    float currentCapacityPercentage = 0;  // 0..100

    // Shows the piles for amount of cap and hands back what is left for the next layers.
    float UpdateMoneyVisual(float currentAmount, int individualMaxCapacity);
    bool IsFull() const { return currentCapacityPercentage == 100; }

    template <class V>
    void fields(V& v) {
        v("moneyObjects", moneyObjects);
    }
};

class PyramidLayers : public eng::Component {
public:
    std::vector<eng::SceneObject*> layerArray;  // bottom layer first

    // percentage: the build's fraction, 0..1.
    void UpdateLayers(float percentage);

    template <class V>
    void fields(V& v) {
        v("layerArray", layerArray);
    }
};

class PyramidTop : public eng::Component {
public:
    eng::Renderer* rend = nullptr;
    std::vector<AddNewSpotButton*> ui;
    float sizeToFullAlpha = 30;
    float currentAlpha = 0;

    // What a camera size shows: the purchase buttons' opacity and whether they take taps, and the top's
    // alpha.
    struct Look {
        float buttonsAlpha;
        bool buttonsInteractable;
        float topAlpha;
    };
    static Look LookAt(float a);

    void onFixedUpdate() override;

    template <class V>
    void fields(V& v) {
        v("rend", rend, eng::NotEmpty{});
        v("ui", ui);
        v("sizeToFullAlpha", sizeToFullAlpha, eng::AtLeast{0.001});
    }
};

// The perks shop in the world. Its press asks for the perks screen through OnOpenPerks; the screen itself is
// not here yet, so a listener decides what opens.
class Temple : public Singleton<Temple> {
public:
    eng::Ref<eng::SceneObject> button;
    bool active = false;
    static inline eng::Event<> OnOpenPerks;
    static inline bool perksOpen = false;  // the perks screen says whether it is open

    void ToggleActive(bool _active);
    void OpenPerksManager();
    // The player's press on the temple.
    void Press();

    void onFixedUpdate() override;
    void onPointerUp() override { Press(); }

    template <class V>
    void fields(V& v) {
        v("button", button);
    }

private:
    static inline const bool resetRegistered_ = eng::StaticState::registerReset([] {
        OnOpenPerks.clear();
        perksOpen = false;
    });
};

}  // namespace game
