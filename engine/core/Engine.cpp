/*
 * Carries the engine from construction, which makes it the current one, through scene loads and
 * frames to teardown. Each tick() advances the clocks first, lets physics catch up with scaled
 * time in whole steps, and then runs the update phases. Destroys and queued scene switches wait
 * until the frame's update hooks and routines are done. Both start() and queued requests end in
 * switchScene(), start() at once and requests at most one per frame.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Random.h"

namespace eng {

namespace {
Engine* g_current = nullptr;
// Physics steps forgive float noise far below a step, so 50 steps fit in 60 frames of 1/60 s.
constexpr double kStepSlack = 1e-6;
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(config),
      world_(*this),
      scenes_(*this),
      routines_(time_),
      random_(std::make_unique<Random>(config.seed)),
      app_(world_) {
    time_.setFixedDeltaTime(config.fixedDeltaTime);
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    eachSystem([](EngineSystem& s) { s.onEngineShutdown(); });
    // Components go first, with their hooks, while the systems they talk to still exist.
    world_.clearAll();
    // Systems are released from the back, last registered first, so one can still rely on those
    // registered before it.
    routines_.stopEverything();
    while (!systems_.empty()) systems_.pop_back();
    if (g_current == this) g_current = previous_;
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("Engine::current: no engine is running");
    return *g_current;
}

Engine* Engine::currentOrNull() {
    return g_current;
}

void Engine::start(int buildIndex) {
    switchScene(buildIndex);
}

void Engine::start(std::string_view sceneName) {
    switchScene(scenes_.byName(sceneName).buildIndex);
}

void Engine::switchScene(int buildIndex) {
    const SceneManager::Scene& scene = scenes_.byIndex(buildIndex);
    SceneBuilder build = scene.build;  // the registry may change while the scene builds
    std::string name = scene.name;
    world_.unloadScene();
    eachSystem([](EngineSystem& s) { s.onSceneUnload(); });
    // Name and index change before the build, so code that runs while the scene builds already
    // finds the new scene active.
    scenes_.activeName_ = name;
    scenes_.activeIndex_ = buildIndex;
    {
        World::DeferHooks creationPass(world_);
        if (build) build(world_);
    }
    ++scenes_.loadsCompleted_;
    scenes_.loadedAtFrame_ = time_.frameCount();
    eachSystem([](EngineSystem& s) { s.onSceneLoaded(); });
}

void Engine::processSceneRequests() {
    auto& reqs = scenes_.requests_;
    const int64_t frame = time_.frameCount();
    for (auto it = reqs.begin(); it != reqs.end(); ++it) {
        if (it->notBeforeFrame > frame) continue;
        // Copied because the erase destroys the entry, and erased before the switch so the list is
        // already consistent if scene code queues another load.
        SceneManager::Request r = *it;
        reqs.erase(it);
        switchScene(scenes_.scenes_[r.scene].buildIndex);
        if (r.op) r.op->complete();
        return;  // one switch per frame
    }
    for (auto& r : reqs)
        if (r.op) r.op->setProgress(0.9f);
}

void Engine::tick(float realDelta) {
    // A negative delta counts as zero, so the clocks cannot run backwards through it.
    realDelta = std::max(0.0f, realDelta);
    ++time_.frameCount_;
    time_.unscaledDeltaTime_ = realDelta;
    time_.unscaledTime_ += realDelta;
    time_.deltaTime_ = std::min(realDelta, config_.maxDeltaTime) * time_.timeScale_;
    time_.time_ += time_.deltaTime_;

    eachSystem([](EngineSystem& s) { s.frameBegin(); });
    world_.runPendingStarts();

    const float fd = time_.fixedDeltaTime_;
    int steps = 0;
    while (time_.fixedTime_ + fd <= time_.time_ + kStepSlack) {
        if (steps == config_.maxPhysicsStepsPerFrame) {
            // Too far behind: drop the backlog rather than spiral.
            double behind = time_.time_ - time_.fixedTime_;
            // Whole steps are skipped and the fraction is kept. With the default config and both
            // clocks level, a frame of 1/3 s runs 8 steps of 0.02 s, is then 0.173 s behind, skips
            // another 0.16 s and keeps 0.013 s for later frames.
            time_.fixedTime_ += std::floor(behind / fd) * fd;
            break;
        }
        // Advanced before the hooks, so during a step the fixed clock shows the time at its end.
        time_.fixedTime_ += fd;
        time_.inFixedStep_ = true;
        eachSystem([](EngineSystem& s) { s.beforePhysicsStep(); });
        world_.dispatchFixedUpdate();
        eachSystem([fd](EngineSystem& s) { s.physicsStep(fd); });
        eachSystem([](EngineSystem& s) { s.afterPhysicsStep(); });
        time_.inFixedStep_ = false;
        ++steps;
    }
    stepsLastFrame_ = steps;
    stepCount_ += steps;

    eachSystem([](EngineSystem& s) { s.input(); });
    world_.dispatchUpdate();
    routines_.resumeFramePhase();
    eachSystem([](EngineSystem& s) { s.afterUpdate(); });
    world_.dispatchLateUpdate();
    eachSystem([](EngineSystem& s) { s.afterLateUpdate(); });
    routines_.resumeEndOfFramePhase();
    world_.processDestroys(time_.time_);
    processSceneRequests();
    eachSystem([](EngineSystem& s) { s.frameEnd(); });
}

void Engine::runFrames(int frames, float frameDelta) {
    for (int i = 0; i < frames; ++i) tick(frameDelta);
}

void Engine::runSeconds(float seconds, float frameDelta) {
    if (frameDelta <= 0) return;
    runFrames(int(std::lround(double(seconds) / double(frameDelta))), frameDelta);
}

}  // namespace eng
