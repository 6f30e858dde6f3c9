// CoreKeeper: where the window's thread, its drawing thread (GlThread) and a software renderer's threads run.
// Such a renderer shades on threads of its own, made with each GL context and woken every frame; a thread
// woken after them on whichever core came free then ran its next frame on cold caches (a quarter slower,
// window benchmarks). With four cores or more, a context is made while the window's thread keeps away from
// two cores, its own and the next, so the renderer's threads stay off them; the window's thread then keeps to
// its own and the drawing thread to the other for as long as a software renderer draws for them. With a
// hardware driver or fewer cores, nothing changes. Linux only; elsewhere a no-op.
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
    // On the drawing thread, after contextMade: keeps it to the second core when the window's thread keeps
    // one, else gives it every core back.
    void keepDrawingThread();
    // Gives back every core the thread had when the first keeper began, once the last window is gone.
    ~CoreKeeper();
    CoreKeeper(const CoreKeeper&) = delete;
    CoreKeeper& operator=(const CoreKeeper&) = delete;

    static bool isSoftwareRenderer(std::string_view renderer);
    bool keepsACore() const { return kept_; }
    bool drawingThreadKept() const { return drawingKept_; }

private:
    bool active_ = false, kept_ = false, drawingKept_ = false;
};

}  // namespace eng
