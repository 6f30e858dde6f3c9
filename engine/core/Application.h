// Application: the process-level signals. quit() only records the request: the windowed loop or the headless
// runner sees quitRequested() and ends, then calls notifyQuit() once. Focus and pause changes come from the
// platform backend (or a test) and reach every active, enabled component.
#pragma once

namespace eng {

class World;

class Application {
public:
    explicit Application(World& world) : world_(&world) {}

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool focused() const { return focused_; }
    bool paused() const { return paused_; }

    void notifyFocus(bool focused);  // onApplicationFocus
    void notifyPause(bool paused);   // onApplicationPause
    void notifyQuit();               // onApplicationQuit, once per process

private:
    World* world_;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
    bool focused_ = true;
    bool paused_ = false;
};

}  // namespace eng
