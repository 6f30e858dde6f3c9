// ApplicationSetup: per-entry settings of the game scene (time scale 1, 60 frames per second) and the
// camera's fit to screens taller than 16:9: the camera backs off along its view axis so the pool stays in
// view.
#pragma once

#include "core/Singleton.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace game {

class ApplicationSetup : public Singleton<ApplicationSetup> {
public:
    static constexpr float baseRate = 1.77777f;  // height over width of a 16:9 portrait screen

    eng::Ref<eng::Canvas> canvas;
    eng::Ref<eng::Camera> mainCamera;
    float camPosMultiplier = 2.5f;  // world units of travel per unit of ratio beyond baseRate
    float thisScreenRate = 0;
    float additionalHeight = 0;
    eng::Vec3 originalPos;

    // Always offsets from originalPos, so adapting twice leaves the camera where once did.
    void AdaptCamera();

    void onCreate() override;
    void onStart() override;
};

}  // namespace game
