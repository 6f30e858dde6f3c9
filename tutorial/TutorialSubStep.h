// TutorialSubStep: one beat of a tutorial step, as the designers write it: whether the game pauses, where the
// camera goes, what the presenter says, where the hand points, which controls show, and whether a tap moves
// on. CameraSetup, UIObjects and FingerSetup are its parts.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "widgets/DialogueSetup.h"

namespace game {

struct CameraSetup {
    bool focusOnPool = false;
    bool focusOnProduction = false;  // the production view's panels open first (its tab strip with them)
    eng::Ref<eng::Transform> objectTransform;  // none: the camera does not move
    bool centerAtTop = false;
    float offsetY = 0;
    float delay = 0;
    float duration = 0;
    float zoom = 0;  // orthographic size; 0: no zoom
    bool callNextStepAfterAnimation = false;

    template <class V>
    void fields(V& v) {
        v("focusOnPool", focusOnPool);
        v("focusOnProduction", focusOnProduction);
        v("objectTransform", objectTransform);
        v("centerAtTop", centerAtTop);
        v("offsetY", offsetY);
        v("delay", delay, eng::AtLeast{0});
        v("duration", duration, eng::AtLeast{0});
        v("zoom", zoom, eng::AtLeast{0});
        v("callNextStepAfterAnimation", callNextStepAfterAnimation);
    }
};

struct UIObjects {
    bool showUpgrades = false;  // the buy panel is shown and takes touches
    bool showPlayButton = false;
    bool showSwitchButton = false;   // not read
    bool showMissionButton = false;  // not read

    template <class V>
    void fields(V& v) {
        v("showUpgrades", showUpgrades);
        v("showPlayButton", showPlayButton);
        v("showSwitchButton", showSwitchButton);
        v("showMissionButton", showMissionButton);
    }
};

struct FingerSetup {
    bool showFinger = false;
    bool showTapText = false;
    eng::Ref<eng::Transform> transformToPoint;  // a world object; wins over rectToPoint
    eng::Ref<eng::RectTransform> rectToPoint;
    eng::Vec2 offset;

    template <class V>
    void fields(V& v) {
        v("showFinger", showFinger);
        v("showTapText", showTapText);
        v("transformToPoint", transformToPoint);
        v("rectToPoint", rectToPoint);
        v("offset", offset);
    }
};

struct TutorialSubStep {
    bool canTapToGoNextStep = false;
    bool preventClickThroughUI = true;
    bool canUseCameraFocus = false;
    bool pauseGame = false;
    DialogueSetup dialogueBoxSetup;
    CameraSetup cameraSetup;
    UIObjects uIObjects;
    FingerSetup fingerSetup;
    bool activateMergeTutorial = false;
    bool focusOnFuel = false;  // dims the screen around what is explained

    template <class V>
    void fields(V& v) {
        v("canTapToGoNextStep", canTapToGoNextStep);
        v("preventClickThroughUI", preventClickThroughUI);
        v("canUseCameraFocus", canUseCameraFocus);
        v("pauseGame", pauseGame);
        v("dialogueBoxSetup", dialogueBoxSetup);
        v("cameraSetup", cameraSetup);
        v("uIObjects", uIObjects);
        v("fingerSetup", fingerSetup);
        v("activateMergeTutorial", activateMergeTutorial);
        v("focusOnFuel", focusOnFuel);
    }
};

}  // namespace game
