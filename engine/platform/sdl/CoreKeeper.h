// CoreKeeper: where the window's thread and a software renderer's threads run. Such a renderer shades on
// threads of its own, made with each GL context and woken every frame; the window's thread, woken after them
// on whichever core came free, then ran its next frame on cold caches (a quarter slower, window benchmarks).
// With four cores or more, a context is made while the window's thread keeps away from its own core, so the
// renderer's threads stay off it, and the window's thread then keeps to that core for as long as a software
// renderer draws for it. With a hardware driver or fewer cores, nothing changes. Linux only; elsewhere a no-op.
#pragma once

#include <string_view>

namespace eng {

class CoreKeeper {
public:
    // Before the window and its context are made.
    CoreKeeper();
    // Once the context is made: keeps to the core when `renderer` (GL_RENDERER) names a software renderer,
    // else gives every core back.
    void contextMade(std::string_view renderer);
    // Gives back every core the thread had when the first keeper began, once the last window is gone.
    ~CoreKeeper();
    CoreKeeper(const CoreKeeper&) = delete;
    CoreKeeper& operator=(const CoreKeeper&) = delete;

    static bool isSoftwareRenderer(std::string_view renderer);
    bool keepsACore() const { return kept_; }

private:
    bool active_ = false, kept_ = false;
};

}  // namespace eng
