// UiSystem: touches on the interface. A hit test finds the topmost graphic under a screen point that catches
// touches (a raycast target inside no group that lets touches through); buttons click on release over the
// button they went down on. Fed in the input phase from an Input (setInput), or directly with processPointer.
// Also applies the layout groups once a frame and dumps the interface as JSON for automation.
//
// Draw order, which decides "topmost": world canvases, then overlay canvases, each by sort order and then
// creation order; within a canvas, parents before children and later siblings on top.
#pragma once

#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Button;
class Graphic;
class Input;
class PageScroller;
class ScrollRect;

// One pointer as the interface sees it in a frame.
struct UiPointer {
    int id = -1;  // a finger id, or UiSystem::kMouse
    Vec2 position;
    bool down = false;  // went down this frame
    bool held = false;
    bool up = false;        // released this frame
    bool canceled = false;  // with up: the platform took the touch away; no click
};

class UiSystem : public EngineSystem {
public:
    static constexpr int kMouse = -1;
    float dragThreshold = 10;  // pixels a touch may travel and still click inside a scrolling list

    // The Input read in the input phase: this one if set, else the engine's Input system when there is one;
    // with neither, pointers are fed by hand.
    void setInput(const Input* input) { input_ = input; }
    const Input* inputSource() const;

    void processPointer(const UiPointer& pointer);

    // The topmost touch-catching graphic under the point, or null.
    Graphic* raycast(Vec2 screen) const;
    // Every touch-catching graphic under the point, topmost first.
    std::vector<Graphic*> raycastAll(Vec2 screen) const;
    // Touch-catching graphics in draw order (bottom first).
    std::vector<Graphic*> drawOrder() const;

    // The primary pointer while pressed or released this frame (the Input's, else the mouse fed by hand,
    // else the first finger fed).
    bool isPointerOverUI() const;
    // A finger seen this frame (or released in it).
    bool isPointerOverUI(int fingerId) const;

    void applyLayout();
    // {"screen":[w,h],"canvases":[{"name","mode","sortOrder","active","root":{element}}]}, an element being
    // {"name","active","rect":[x,y,w,h] (screen pixels),"alpha","interactable","text"?,"children":[...]}.
    std::string dumpUi() const;

    void onAttach(Engine& engine) override { engine_ = &engine; }
    void input() override;
    void afterLateUpdate() override { applyLayout(); }

    static UiSystem* current();  // the current engine's, or null

private:
    struct Record {
        int id = 0;
        Vec2 position;
        Vec2 pressPosition;
        bool pressed = false;
        bool ended = false;
        Ref<Button> button;
        Ref<PageScroller> pager;
        Ref<ScrollRect> scroll;
    };
    Record& record(int id);
    const Record* findRecord(int id) const;
    void press(Record& r);
    void release(Record& r, bool canceled);

    Engine* engine_ = nullptr;
    const Input* input_ = nullptr;
    mutable const Input* found_ = nullptr;  // the engine's Input system, once registered
    std::vector<Record> records_;
};

}  // namespace eng
