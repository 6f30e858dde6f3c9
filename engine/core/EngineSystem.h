// EngineSystem: a service of another engine folder (physics, input, UI, tweens, rendering) plugged into the
// frame loop. Register with engine.addSystem<T>(args...); every phase calls the systems in registration
// order. The phases and their place in the frame are listed in engine/core/Engine.h.
#pragma once

namespace eng {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void onAttach(Engine& engine) {}
    virtual void frameBegin() {}           // poll input backends, read the frame's edges
    virtual void beforePhysicsStep() {}    // push changed transforms to bodies
    virtual void physicsStep(float dt) {}  // after every onFixedUpdate: simulate, then trigger callbacks
    virtual void afterPhysicsStep() {}     // write body poses back
    virtual void input() {}                // input edges, pointer-on-collider hooks, UI clicks
    virtual void afterUpdate() {}          // tweens (game and real time), animators
    virtual void afterLateUpdate() {}      // camera-dependent work, drawing
    virtual void frameEnd() {}             // after destroys and the scene switch: present
    virtual void onSceneUnload() {}        // non-survivors were just torn down
    virtual void onSceneLoaded() {}        // the new scene's creation pass has run
    virtual void onEngineShutdown() {}     // before the world is cleared at engine destruction
};

}  // namespace eng
