// Shared set-up of the interface tests: an engine with a UiSystem and helpers that build canvases and
// elements.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Headless.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace eng::test {

// Each test gets a headless engine with an empty scene, so its world holds just the canvases and
// elements the test builds. A test calls canvas() first, then passes the result, or an element
// made under it, as the parent for the next helper. Pointer input and raycasts go straight to ui,
// a plain pointer to a system of the engine in h, null until SetUp has run. Static state is reset
// on both sides of a test, so nothing carries over to the next.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::resetAll();
        h.addScene("Empty", [](World&) {});
        h.start();
        ui = &h.engine().addSystem<UiSystem>();
    }
    void TearDown() override { StaticState::resetAll(); }

    Canvas& canvas(const std::string& name, float scale = 1, int sortOrder = 0) {
        SceneObject& o = h.world().createObject(name);
        o.addComponent<RectTransform>();
        Canvas& c = o.addComponent<Canvas>();
        c.scaleFactor = scale;
        c.sortOrder = sortOrder;
        return c;
    }
    // An element anchored at one point (or stretched between two) of its parent.
    RectTransform& element(Component& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                           Vec2 pos, Vec2 sizeDelta, Vec2 pivot = {0.5f, 0.5f}) {
        SceneObject& o = h.world().createObject(name, &parent.transform());
        RectTransform& r = o.addComponent<RectTransform>();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.anchoredPosition = pos;
        // With both anchors at one point this is the size itself; with stretched anchors it is
        // added to their span, so 0 keeps the span.
        r.sizeDelta = sizeDelta;
        r.pivot = pivot;
        return r;
    }
    // A centred image of the given size at pos (canvas units from the parent's centre).
    Image& image(Component& parent, const std::string& name, Vec2 pos, Vec2 size) {
        return element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size).object().addComponent<Image>();
    }
    // Anchors in the parent's opposite corners, with no offset and no size delta, give the element
    // exactly its parent's rectangle.
    Image& fullScreen(Component& parent, const std::string& name) {
        return element(parent, name, {0, 0}, {1, 1}, {}, {}).object().addComponent<Image>();
    }
    Button& button(Component& parent, const std::string& name, Vec2 pos, Vec2 size) {
        Image& img = image(parent, name, pos, size);
        return img.object().addComponent<Button>();
    }

    // A point that hits nothing gives an empty string, so hits and misses can be compared in the
    // same way.
    std::string hitName(Vec2 screen) {
        Graphic* g = ui->raycast(screen);
        return g ? g->object().name() : "";
    }
    void tap(Vec2 at, int finger = 0) { drag(at, at, finger); }
    // A press at from and a release at to, with no sample and no frame between them; tap passes
    // the same point twice.
    void drag(Vec2 from, Vec2 to, int finger = 0) {
        ui->processPointer({finger, from, true, true, false});
        ui->processPointer({finger, to, false, false, true});
    }

    Headless h;
    UiSystem* ui = nullptr;
};

inline void expectRect(Rect actual, Rect expected, float tol = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.width, expected.width, tol);
    EXPECT_NEAR(actual.height, expected.height, tol);
}

}  // namespace eng::test
