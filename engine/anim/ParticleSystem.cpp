/*
 * Keeps one age per live particle and works out how many to add each step. simulate first ages and
 * removes particles, then advances the emission cycle and emits; once stopped it does only the
 * first part.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace eng {

void ParticleSystem::play() {
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    hasLastPosition_ = false;
    emit(burstCount);
}

void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::clear() {
    ages_.clear();
}

// Particles beyond maxParticles are dropped, not queued; a negative room adds none.
void ParticleSystem::emit(int count) {
    int room = maxParticles - int(ages_.size());
    for (int i = 0; i < std::min(count, room); ++i) ages_.push_back(0);
}

void ParticleSystem::simulate(float dt) {
    dt *= simulationSpeed;
    // Paused (time scale 0): nothing moves and nothing is emitted, not even for distance travelled meanwhile.
    if (dt <= 0) {
        hasLastPosition_ = false;
        return;
    }
    for (float& a : ages_) a += dt;
    std::erase_if(ages_, [this](float a) { return a >= startLifetime; });
    if (!playing_) return;

    Vec3 position = transform().position();
    float moved = hasLastPosition_ ? distance(position, lastPosition_) : 0.0f;
    lastPosition_ = position;
    hasLastPosition_ = true;

    float emitting = dt;
    cycleTime_ += dt;
    if (cycleTime_ >= duration) {
        if (looping) {
            cycleTime_ = std::fmod(cycleTime_, duration);
        } else {
            // Only the part of the step inside the cycle emits: with duration 5, going from 4.9 to
            // 5.2 leaves 0.1 of a 0.3 step.
            emitting -= cycleTime_ - duration;
            playing_ = false;
        }
    }
    if (!emissionEnabled) return;
    // At 10 a second and a 0.04 step, 0.4 is owed each time: the third step reaches 1.2, emits one
    // and carries 0.2.
    emitDebt_ += rateOverTime * std::max(emitting, 0.0f) + rateOverDistance * moved;
    int whole = int(std::floor(emitDebt_));
    emitDebt_ -= float(whole);
    emit(whole);
}

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

void ParticleSystem::onUpdate() {
    simulate(world().engine().time().deltaTime());
}

}  // namespace eng
