#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace eng {

AudioMixerGroup& AudioMixer::addGroup(std::string groupName) {
    groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, std::move(groupName))));
    return *groups_.back();
}

AudioMixerGroup* AudioMixer::findGroup(std::string_view groupName) const {
    for (const auto& g : groups_)
        if (g->name == groupName) return g.get();
    return nullptr;
}

AudioMixerSnapshot& AudioMixer::addSnapshot(std::string snapshotName) {
    snapshots_.push_back(
        std::unique_ptr<AudioMixerSnapshot>(new AudioMixerSnapshot(*this, std::move(snapshotName))));
    return *snapshots_.back();
}

AudioMixerSnapshot* AudioMixer::findSnapshot(std::string_view snapshotName) const {
    for (const auto& s : snapshots_)
        if (s->name == snapshotName) return s.get();
    return nullptr;
}

void AudioMixer::exposeParameter(std::string parameter, float initial) {
    for (auto& [k, v] : params_) {
        if (k == parameter) {
            v = initial;
            return;
        }
    }
    params_.emplace_back(std::move(parameter), initial);
}

bool AudioMixer::setFloat(std::string_view parameter, float value) {
    for (auto& [k, v] : params_) {
        if (k == parameter) {
            v = value;
            return true;
        }
    }
    return false;
}

std::optional<float> AudioMixer::getFloat(std::string_view parameter) const {
    for (const auto& [k, v] : params_)
        if (k == parameter) return v;
    return std::nullopt;
}

}  // namespace eng
