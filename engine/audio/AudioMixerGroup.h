// AudioMixerGroup: a channel of a mixer that sources route their output to. Made by AudioMixer::addGroup.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Object.h"

namespace eng {

class AudioMixer;

class AudioMixerGroup : public Object {
public:
    std::string name;
    AudioMixer& mixer() const { return *mixer_; }

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer& mixer, std::string groupName) : name(std::move(groupName)), mixer_(&mixer) {}
    AudioMixer* mixer_;
};

}  // namespace eng
