/*
 * Turns SDL events into touch and key events with positions in drawable pixels, origin at the
 * bottom left, and reports window changes through Signals. The left mouse button acts as touch 0
 * while held, and fingers get small ids from 1. translate keeps the held pointers and their last
 * positions, which cancelAll uses to end them when focus is lost. Positions depend on the sizes
 * last given to setSizes, so those must be current before events are translated.
 */
#include "engine/platform/sdl/SdlInputTranslator.h"

#include <algorithm>

#include <SDL_touch.h>

namespace eng {

using Kind = InputEvent::Kind;

namespace {
std::optional<Key> keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        // The Android back button acts as Escape.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        default:
            return std::nullopt;
    }
}
}  // namespace

// Sizes are kept at 1 or more, so fromWindow cannot divide by zero when a window reports no area.
void SdlInputTranslator::setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowW_ = std::max(windowWidth, 1);
    windowH_ = std::max(windowHeight, 1);
    drawableW_ = std::max(drawableWidth, 1);
    drawableH_ = std::max(drawableHeight, 1);
}

Vec2 SdlInputTranslator::fromWindow(float x, float y) const {
    // Window points, top-left origin, to the centre of the drawable pixel under them, bottom-left origin.
    float sx = float(drawableW_) / float(windowW_), sy = float(drawableH_) / float(windowH_);
    // With an 800x600 window on a 1600x1200 drawable, point (0, 0) becomes (1, 1199): half a point
    // is added, scaled by 2, and y is flipped.
    return {(x + 0.5f) * sx, float(drawableH_) - (y + 0.5f) * sy};
}

// SDL gives finger positions as fractions from the top left, so (0.25, 0.25) on 1600x1200 becomes
// (400, 900).
Vec2 SdlInputTranslator::fromNormalized(float x, float y) const {
    return {x * float(drawableW_), (1 - y) * float(drawableH_)};
}

// Returns the id of a finger already down, or -1 for an unknown one unless create is set. Ids are
// reused: with 1 and 2 down, lifting 1 gives the next finger 1 again.
int SdlInputTranslator::fingerFor(int64_t sdlFinger, bool create) {
    for (const Finger& f : fingers_)
        if (f.sdl == sdlFinger) return f.id;
    if (!create) return -1;
    // The lowest id from 1 not in use; 0 is the mouse.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) ++id;
    // The position stays empty until the finger-down case fills it in.
    fingers_.push_back({sdlFinger, id, {}});
    return id;
}

void SdlInputTranslator::translate(const SDL_Event& e, std::vector<InputEvent>& out, Signals& s) {
    switch (e.type) {
        case SDL_QUIT:
            s.quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    s.quit = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    s.focus = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    s.focus = false;
                    // The release may go to another window, so held touches end now; later moves
                    // and releases of them are ignored until a new press.
                    cancelAll(out);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    s.minimized = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    s.minimized = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    // Only a signal: the sizes used for positions change through setSizes alone.
                    s.resized = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches; without this test one finger would count
            // as two touches.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseHeld_)
                break;
            mouseHeld_ = true;
            mousePosition_ = fromWindow(float(e.button.x), float(e.button.y));
            out.push_back({Kind::TouchDown, 0, mousePosition_});
            break;
        case SDL_MOUSEMOTION:
            // Movement without the button held is dropped, as a touch has no hover.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
            mousePosition_ = fromWindow(float(e.motion.x), float(e.motion.y));
            out.push_back({Kind::TouchMove, 0, mousePosition_});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_)
                break;
            mouseHeld_ = false;
            mousePosition_ = fromWindow(float(e.button.x), float(e.button.y));
            out.push_back({Kind::TouchUp, 0, mousePosition_});
            break;
        case SDL_FINGERDOWN: {
            int id = fingerFor(e.tfinger.fingerId, true);
            Vec2 p = fromNormalized(e.tfinger.x, e.tfinger.y);
            // Stored so that cancelAll can report where the finger last was.
            for (Finger& f : fingers_)
                if (f.id == id) f.position = p;
            out.push_back({Kind::TouchDown, id, p});
            break;
        }
        case SDL_FINGERMOTION: {
            int id = fingerFor(e.tfinger.fingerId, false);
            // A finger that was cancelled or never seen going down has no id, so its movement is
            // dropped.
            if (id < 0) break;
            Vec2 p = fromNormalized(e.tfinger.x, e.tfinger.y);
            for (Finger& f : fingers_)
                if (f.id == id) f.position = p;
            out.push_back({Kind::TouchMove, id, p});
            break;
        }
        case SDL_FINGERUP: {
            int id = fingerFor(e.tfinger.fingerId, false);
            if (id < 0) break;
            out.push_back({Kind::TouchUp, id, fromNormalized(e.tfinger.x, e.tfinger.y)});
            // Forgetting the finger frees its id for the next one.
            std::erase_if(fingers_, [&](const Finger& f) { return f.id == id; });
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key reports one KeyDown, not a stream of repeats.
            if (e.key.repeat) break;
            std::optional<Key> k = keyOf(e.key.keysym.sym);
            if (!k) break;
            out.push_back({e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, 0, {}, *k});
            break;
        }
        default:
            break;
    }
}

// Each held pointer gets one cancel at its last known position and is then forgotten, so a second
// call adds nothing.
void SdlInputTranslator::cancelAll(std::vector<InputEvent>& out) {
    if (mouseHeld_) {
        out.push_back({Kind::TouchCancel, 0, mousePosition_});
        mouseHeld_ = false;
    }
    for (const Finger& f : fingers_) out.push_back({Kind::TouchCancel, f.id, f.position});
    fingers_.clear();
}

}  // namespace eng
