// EffectsPass: particle systems as round sprites (or streaks along their motion) and trail renderers as camera-facing strips. The
// engine's ParticleSystem keeps only how many particles live; this pass gives each new one a position at the
// emitter and a drifting velocity, and retires the oldest when the count drops, so what is seen follows the
// count exactly. A trail remembers where its object was over its last `time` seconds of game time and fades
// to its tail. Needs a current GL context.
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/sdl/FrameView.h"

namespace eng {

class ParticleSystem;
class TrailRenderer;

class EffectsPass {
public:
    EffectsPass();  // throws std::runtime_error when a shader does not build
    ~EffectsPass();
    EffectsPass(const EffectsPass&) = delete;
    EffectsPass& operator=(const EffectsPass&) = delete;

    // Advances the effects' own motion by the view's game delta, then draws.
    void draw(const FrameView& view, const std::vector<ParticleSystem*>& systems,
              const std::vector<TrailRenderer*>& trails);

    // What the pass holds for a component (tests): live particles drawn, points of a trail.
    int particlesOf(const ParticleSystem& system) const;
    int pointsOf(const TrailRenderer& trail) const;

private:
    struct Particle {
        Vec3 position, velocity;
        float age = 0;
    };
    struct Emitter {
        std::deque<Particle> particles;  // oldest first
        uint64_t rng = 0;
        Vec3 lastOrigin;
        bool hasOrigin = false;
        int64_t seenFrame = 0;
    };
    struct TrailPoint {
        Vec3 position;
        double time;
    };
    struct Trail {
        std::deque<TrailPoint> points;  // oldest first
        int64_t seenFrame = 0;
    };
    void syncParticles(ParticleSystem& system, Emitter& e, float dt);
    void syncTrail(TrailRenderer& trail, Trail& t, double now);

    unsigned pointProgram_ = 0, stripProgram_ = 0;
    unsigned vao_ = 0, vbo_ = 0, roundVao_ = 0;
    static constexpr int kRoundFloats = 10;  // position, colour, size, corner
    int pointViewProj_ = -1, pointScale_ = -1, pointViewport_ = -1, stripViewProj_ = -1;
    std::unordered_map<ObjectId, Emitter> emitters_;
    std::unordered_map<ObjectId, Trail> trails_;
    std::vector<float> scratch_;
    int64_t frame_ = 0;
};

}  // namespace eng
