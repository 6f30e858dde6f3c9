// GameSceneContent: the designer's settings of the game scene (camera, canvas, currency tick, shared looks,
// loading screen pieces), read from content/scenes/GameScene.json and checked field by field.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Curve.h"

namespace game {

struct LoadingElementContent {
    std::string name;
    std::optional<std::string> image;  // sprite name
    std::optional<std::string> text;
    eng::Vec2 position;
    eng::Vec2 size{100, 100};
};

struct GameSceneContent {
    struct Camera {
        eng::Vec3 position;
        eng::Vec3 rotation;  // euler degrees
        bool orthographic = false;
        float fieldOfView = 60;
        float orthographicSize = 5;
    } camera;
    struct Canvas {
        eng::Vec2 referenceResolution{1080, 1920};
        float matchWidthOrHeight = 0;
    } canvas;
    float camPosMultiplier = 2.5f;
    float dirtyMoneyTotalRate = 0;
    bool canIncreaseDirtyMoney = false;
    struct Library {
        eng::Color greyColor, greenColor;
        std::string greenButton, greyButton, fire, coin, finger;
        eng::Curve itemBounce;
    } library;
    struct LoadingScreen {
        float waitTime = 0.05f;
        int sortOrder = 100;
        std::vector<LoadingElementContent> elements;
    } loadingScreen;

    // Throws std::runtime_error naming the file and the field when the file is missing or wrong.
    static GameSceneContent Load(const std::string& path);
    // The shipped file, read once per process.
    static const GameSceneContent& Shipped();
};

}  // namespace game
