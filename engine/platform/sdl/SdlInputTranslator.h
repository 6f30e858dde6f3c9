// SdlInputTranslator: SDL's window events as the engine's input. The left mouse button is a single touch with
// finger id 0 (down, move while held, up); real touches get finger ids from 1; the touches SDL mirrors as
// mouse events are dropped so one finger never counts twice. Escape (and a device's back key) is the back
// key; arrow keys pass through. Positions become drawable pixels with the origin at the bottom-left.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <SDL_events.h>

#include "engine/input/InputSource.h"

namespace eng {

class SdlInputTranslator {
public:
    struct Signals {
        bool quit = false;              // the window was closed
        std::optional<bool> focus;      // the window gained (true) or lost (false) the keyboard focus
        std::optional<bool> minimized;  // minimised (true) or restored (false)
        bool resized = false;           // the drawable size may have changed
    };

    void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    void translate(const SDL_Event& event, std::vector<InputEvent>& out, Signals& signals);
    // Ends every touch in progress as canceled (focus lost: the release would never arrive).
    void cancelAll(std::vector<InputEvent>& out);

private:
    Vec2 fromWindow(float x, float y) const;
    Vec2 fromNormalized(float x, float y) const;
    int fingerFor(int64_t sdlFinger, bool create);

    int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
    bool mouseHeld_ = false;
    Vec2 mousePosition_;
    struct Finger {
        int64_t sdl;
        int id;
        Vec2 position;
    };
    std::vector<Finger> fingers_;
};

}  // namespace eng
