// ParticleSystem: an effect's emission state as data for a later renderer. It keeps the ages of its live
// particles so a renderer (and a test) sees how many there are; it draws nothing itself.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class ParticleSystem : public Component {
public:
    bool emissionEnabled = true;
    float rateOverTime = 10;     // particles per second of simulation time
    float rateOverDistance = 0;  // particles per world unit the object moved
    float simulationSpeed = 1;
    float startLifetime = 1;  // seconds
    int burstCount = 0;       // emitted at once on play()
    int maxParticles = 1000;
    float duration = 5;  // one cycle of emission; a looping system starts the next at once
    bool looping = true;
    bool playOnAwake = false;  // play when the object becomes active
    Color startColor;

    // How a renderer moves and draws each particle; the defaults are a small puff drifting up.
    float startSpeed = 1.2f;            // world units a second
    float startSize = 0.25f;            // world units across, times the object's scale
    float endSize = 1;                  // the size at the end of a life, as a share of startSize
    Color endTint = Color::white();     // multiplies startColor by the end of a life
    Vec3 direction{0, 1, 0};            // in the object's space
    float spread = 0.6f;                // 0: along direction; 1: anywhere in its half of the sphere
    float gravity = 0;                  // world units a second squared, pulling down
    float drag = 0;                     // share of the speed lost a second
    float stretch = 0;                  // seconds of travel drawn behind a particle as a streak; 0: round
    float emitRadius = 0;               // particles are born this far around the object at most

    void play();   // restarts the cycle; live particles stay
    void stop();   // no new particles; the live ones fade out
    void clear();  // removes the live particles
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !ages_.empty(); }
    int particleCount() const { return int(ages_.size()); }

    // Advances by dt seconds of game time; the frame hook calls it with the frame's delta.
    void simulate(float dt);
    void onEnable() override;
    void onUpdate() override;

private:
    void emit(int count);

    std::vector<float> ages_;
    float cycleTime_ = 0;
    float emitDebt_ = 0;  // fractional particles carried to the next step
    Vec3 lastPosition_;
    bool hasLastPosition_ = false;
    bool playing_ = false;
};

}  // namespace eng
