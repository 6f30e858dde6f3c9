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
