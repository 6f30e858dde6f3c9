// AudioMixerSnapshot: a saved mix of a mixer to move to over time. Made by AudioMixer::addSnapshot.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Object.h"

namespace eng {

class AudioMixer;

class AudioMixerSnapshot : public Object {
public:
    std::string name;
    AudioMixer& mixer() const { return *mixer_; }
    // Makes this the mixer's target mix, reached after the given seconds.
    void transitionTo(float seconds);

private:
    friend class AudioMixer;
    AudioMixerSnapshot(AudioMixer& mixer, std::string snapshotName)
        : name(std::move(snapshotName)), mixer_(&mixer) {}
    AudioMixer* mixer_;
};

}  // namespace eng
