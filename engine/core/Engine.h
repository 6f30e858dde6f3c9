// Engine: owns the world, the scenes, the clocks, the routine scheduler, the random source and the systems of
// the other engine folders, and runs the frame. Engine::current() serves the game's static access style; one
// engine lives at a time.
//
// Lifecycle of a component
//   onCreate   once, when its object is first active in hierarchy (at once on addComponent/setActive/
//              instantiate, or in the creation pass of a scene: every create of the scene before any start)
//   onEnable   after onCreate, and on every later enable while active
//   onStart    once, at the next "pending starts" below, if active and enabled then (else when it first is)
//   frame hooks as listed below, only once started
//   onDisable  on disable, on deactivation and before onDestroy
//   onDestroy  at the deferred destroy of the end of a frame, or at the scene switch; no hook after it
//
// One frame, tick(realDelta):
//    1. clocks advance (delta clamped to maxDeltaTime, then scaled); systems: frameBegin
//    2. pending starts, flushed until empty (starts made by starts run in the same pass)
//    3. 0..n physics steps, driven by accumulated scaled time in steps of fixedDeltaTime (none at time scale
//    0,
//       at most maxPhysicsStepsPerFrame), each: systems beforePhysicsStep -> every onFixedUpdate ->
//       systems physicsStep(dt) (simulation, trigger enter/stay/exit) -> systems afterPhysicsStep
//    4. systems: input (input edges, pointer-on-collider hooks, UI clicks)
//    5. every onUpdate
//    6. routine resumption (next-frame, game and real time waits, wait-until, async ops), then scheduled
//    calls
//    7. systems: afterUpdate (tweens on game and real time, animators)
//    8. every onLateUpdate; systems: afterLateUpdate
//    9. end-of-frame routines
//   10. deferred destroys (and delayed ones now due in game time)
//   11. pending scene load: teardown of non-survivors, systems onSceneUnload, build, creation pass,
//       systems onSceneLoaded
//   12. systems: frameEnd
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace eng {

class Random;

struct EngineConfig {
    float fixedDeltaTime = 0.02f;
    float maxDeltaTime = 1.0f / 3.0f;  // a longer frame (a debugger stop) counts as this much game time
    int maxPhysicsStepsPerFrame = 8;   // steps beyond it are dropped, not carried over
    uint64_t seed = 1;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();  // throws std::logic_error when no engine lives
    static Engine* currentOrNull();

    const EngineConfig& config() const { return config_; }
    World& world() { return world_; }
    SceneManager& scenes() { return scenes_; }
    Time& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }
    Random& random() { return *random_; }
    Application& app() { return app_; }

    template <class T, class... A>
    T& addSystem(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T& result = *s;
        systems_.push_back({std::type_index(typeid(T)), std::move(s)});
        result.onAttach(*this);
        return result;
    }
    // The first system registered as T (exact type); throws std::logic_error when there is none.
    template <class T>
    T& system() {
        if (T* s = findSystem<T>()) return *s;
        throw std::logic_error("Engine::system: no such system registered");
    }
    template <class T>
    T* findSystem() {
        for (auto& e : systems_)
            if (e.type == std::type_index(typeid(T))) return static_cast<T*>(e.system.get());
        return nullptr;
    }

    // Loads the scene at once (not deferred) and runs its creation pass; starts run in the first tick.
    void start(int buildIndex = 0);
    void start(std::string_view sceneName);
    void tick(float realDelta);
    void runFrames(int frames, float frameDelta = 1.0f / 60.0f);
    // As many frames of frameDelta as fit in seconds (rounded to the nearest whole frame).
    void runSeconds(float seconds, float frameDelta = 1.0f / 60.0f);
    int physicsStepsLastFrame() const { return stepsLastFrame_; }
    int64_t physicsStepCount() const { return stepCount_; }

private:
    friend class SceneManager;
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };
    template <class F>
    void eachSystem(F&& f) {
        for (size_t i = 0; i < systems_.size(); ++i) f(*systems_[i].system);
    }
    void switchScene(int buildIndex);
    void processSceneRequests();

    EngineConfig config_;
    Time time_;
    World world_;
    SceneManager scenes_;
    RoutineScheduler routines_;
    std::unique_ptr<Random> random_;
    Application app_;
    std::vector<SystemEntry> systems_;
    Engine* previous_ = nullptr;
    int stepsLastFrame_ = 0;
    int64_t stepCount_ = 0;
};

}  // namespace eng
