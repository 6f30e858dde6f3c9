// Window input: SDL events built by hand (no display needed) must reach the engine as one touch per finger,
// in drawable pixels from the bottom-left corner.
#if ASCENTIA_HAS_SDL
#include <gtest/gtest.h>

#include <SDL_touch.h>

#include "engine/platform/sdl/SdlInputTranslator.h"

namespace eng {
namespace {

using Kind = InputEvent::Kind;

// Each test gets a fresh translator, but all events fed within one test go through the same one,
// so touches that are down carry over from one feed to the next.
class Translator : public ::testing::Test {
protected:
    // A 540x960 window on a screen of twice the pixel density.
    void SetUp() override { t.setSizes(540, 960, 1080, 1920); }

    // Returns only the events this one SDL event caused. Signals are different: they stay in the
    // fixture until a test clears them.
    std::vector<InputEvent> feed(const SDL_Event& e) {
        std::vector<InputEvent> out;
        t.translate(e, out, signals);
        return out;
    }
    // Positions are in window points from the top-left corner, as SDL reports them. A which of
    // SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                                 Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event motion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, with y growing downwards.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }

    SdlInputTranslator t;
    SdlInputTranslator::Signals signals;
};

TEST_F(Translator, LeftMouseIsFingerZeroInDrawablePixelsFromTheBottom) {
    auto down = feed(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].kind, Kind::TouchDown);
    EXPECT_EQ(down[0].fingerId, 0);
    // A point covers 2x2 pixels here, so its centre is (0 + 0.5) * 2 = 1 from the left and from
    // the top; measured from the bottom that is 1920 - 1 = 1919.
    EXPECT_EQ(down[0].position, (Vec2{1, 1919}));  // the top-left point's pixel centre

    auto move = feed(motion(270, 480));
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].kind, Kind::TouchMove);
    // x is 270.5 * 2 = 541; y is 1920 - 480.5 * 2 = 959.
    EXPECT_EQ(move[0].position, (Vec2{541, 959}));

    auto up = feed(mouseButton(SDL_MOUSEBUTTONUP, 539, 959));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].kind, Kind::TouchUp);
    EXPECT_EQ(up[0].position, (Vec2{1079, 1}));
}

// A move counts only while the left button is down. The mouse copy of a touch must be dropped, or
// one finger would arrive as two touches.
TEST_F(Translator, IgnoresHoverOtherButtonsAndTheMouseCopiesOfTouches) {
    EXPECT_TRUE(feed(motion(10, 10)).empty());
    EXPECT_TRUE(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)).empty());
    EXPECT_TRUE(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).empty());
    EXPECT_TRUE(feed(mouseButton(SDL_MOUSEBUTTONUP, 10, 10)).empty());  // never went down
}

TEST_F(Translator, RealFingersGetIdsFromOneAndFreeThemOnRelease) {
    auto a = feed(finger(SDL_FINGERDOWN, 777, 0.5f, 0.25f));
    auto b = feed(finger(SDL_FINGERDOWN, 42, 0, 1));
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].fingerId, 1);
    // Fractions scale straight to pixels with no half-point shift: 0.5 * 1080 = 540 and (1 - 0.25)
    // * 1920 = 1440.
    EXPECT_EQ(a[0].position, (Vec2{540, 1440}));
    EXPECT_EQ(b[0].fingerId, 2);
    EXPECT_EQ(b[0].position, (Vec2{0, 0}));

    auto moved = feed(finger(SDL_FINGERMOTION, 42, 1, 0));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].fingerId, 2);
    EXPECT_EQ(moved[0].position, (Vec2{1080, 1920}));

    EXPECT_EQ(feed(finger(SDL_FINGERUP, 777, 0.5f, 0.5f))[0].fingerId, 1);
    // Finger 42 still holds id 2, so the new finger takes 1, the lowest free id.
    EXPECT_EQ(feed(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f))[0].fingerId, 1);  // the freed id comes back
    EXPECT_TRUE(feed(finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f)).empty());   // never went down
}

// The mouse is cancelled first as finger 0, then the real finger as 1. The cancel also forgets the
// touches, so the late button release makes no second ending for the same touch.
TEST_F(Translator, LosingFocusCancelsEveryTouchInProgress) {
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    feed(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    auto out = feed(window(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, Kind::TouchCancel);
    EXPECT_EQ(out[0].fingerId, 0);
    EXPECT_EQ(out[1].kind, Kind::TouchCancel);
    EXPECT_EQ(out[1].fingerId, 1);
    // The value may be read only once it is known to be set, so this check has to stop the test.
    ASSERT_TRUE(signals.focus.has_value());
    EXPECT_FALSE(*signals.focus);
    EXPECT_TRUE(feed(mouseButton(SDL_MOUSEBUTTONUP, 100, 100)).empty());  // the release after the cancel
}

struct KeyCase {
    SDL_Keycode sdl;
    Key key;
};
// Translator is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class KeyMapping : public Translator, public ::testing::WithParamInterface<KeyCase> {};
TEST_P(KeyMapping, MapsDownAndUpButNotRepeats) {
    auto down = feed(key(SDL_KEYDOWN, GetParam().sdl));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].kind, Kind::KeyDown);
    EXPECT_EQ(down[0].key, GetParam().key);
    // Key repeats made by holding a key are swallowed, so one press gives one KeyDown.
    EXPECT_TRUE(feed(key(SDL_KEYDOWN, GetParam().sdl, 1)).empty());
    auto up = feed(key(SDL_KEYUP, GetParam().sdl));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].kind, Kind::KeyUp);
}
// The Android back button, SDLK_AC_BACK, arrives as Escape, just like the Escape key.
INSTANTIATE_TEST_SUITE_P(Keys, KeyMapping,
                         ::testing::Values(KeyCase{SDLK_ESCAPE, Key::Escape},
                                           KeyCase{SDLK_AC_BACK, Key::Escape}, KeyCase{SDLK_UP, Key::UpArrow},
                                           KeyCase{SDLK_DOWN, Key::DownArrow},
                                           KeyCase{SDLK_LEFT, Key::LeftArrow},
                                           KeyCase{SDLK_RIGHT, Key::RightArrow}));

TEST_F(Translator, OtherKeysAreNotInput) {
    EXPECT_TRUE(feed(key(SDL_KEYDOWN, SDLK_a)).empty());
}

TEST_F(Translator, WindowEventsBecomeSignals) {
    feed(window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(signals.quit);
    // Without this reset the quit left by the close event would let the SDL_QUIT check pass by
    // itself.
    signals = {};
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    feed(quit);
    EXPECT_TRUE(signals.quit);
    signals = {};
    feed(window(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_TRUE(signals.resized);
    feed(window(SDL_WINDOWEVENT_MINIMIZED));
    // Minimized and focus are optional: an unset one does not equal true, so these checks also
    // prove that the event set it.
    EXPECT_EQ(signals.minimized, std::optional<bool>(true));
    feed(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(signals.focus, std::optional<bool>(true));
}

}  // namespace
}  // namespace eng
#endif
