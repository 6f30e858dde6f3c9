// AudioMixerSnapshot: a saved mix of a mixer to move to over time: a level for each group it names (groups it
// does not name keep theirs). Made by AudioMixer::addSnapshot.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class AudioMixer;

class AudioMixerSnapshot : public Object {
public:
    std::string name;
    AudioMixer& mixer() const { return *mixer_; }
    void setLevel(std::string group, float level);
    const std::vector<std::pair<std::string, float>>& levels() const { return levels_; }
    // Makes this the mixer's target mix, reached after the given seconds.
    void transitionTo(float seconds);

private:
    friend class AudioMixer;
    AudioMixerSnapshot(AudioMixer& mixer, std::string snapshotName)
        : name(std::move(snapshotName)), mixer_(&mixer) {}
    AudioMixer* mixer_;
    std::vector<std::pair<std::string, float>> levels_;
};

}  // namespace eng
