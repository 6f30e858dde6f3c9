/*
 * Resets the time settings on scene entry and pulls the camera back on tall screens, at creation
 * and again at start.
 */
#include "core/ApplicationSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace game {

void ApplicationSetup::onCreate() {
    eng::Time& time = eng::Engine::current().time();
    // A reload during a paused tutorial step must not leave the new scene frozen.
    time.setTimeScale(1);
    time.setTargetFrameRate(60);
    // Must be stored before the first AdaptCamera, which offsets from it.
    if (eng::Camera* camera = mainCamera.get()) originalPos = camera->transform().position();
    AdaptCamera();
}

void ApplicationSetup::onStart() {
    AdaptCamera();
}

void ApplicationSetup::AdaptCamera() {
    thisScreenRate = static_cast<float>(eng::Screen::height()) / static_cast<float>(eng::Screen::width());
    if (!(thisScreenRate > baseRate)) return;
    // Negative here, so moving along forward goes backwards: a ratio of 2.17777 gives -0.4 * 2.5 =
    // -1 unit.
    additionalHeight = (baseRate - thisScreenRate) * camPosMultiplier;
    if (eng::Camera* camera = mainCamera.get()) {
        eng::Transform& t = camera->transform();
        t.setPosition(originalPos + t.forward() * additionalHeight);
    }
}

}  // namespace game
