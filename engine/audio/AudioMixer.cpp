/*
 * Holds a mixer's groups, snapshots and named parameters, and passes a parameter that stands for a
 * group's gain on to the audio backend. Lookups by name run in insertion order, so the first of
 * several equal names is found.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace eng {

AudioMixerGroup& AudioMixer::addGroup(std::string groupName) {
    // Held by pointer, so the returned reference stays good when later additions make the vector
    // grow.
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
    exposeGroupGain(std::move(parameter), "", initial);
}

// Exposing a name again replaces its value and group, so parameter names stay unique. The initial
// value is only stored here; the backend hears of a gain through setFloat.
void AudioMixer::exposeGroupGain(std::string parameter, std::string group, float initial) {
    for (Parameter& p : params_) {
        if (p.name == parameter) {
            p.value = initial;
            p.group = std::move(group);
            return;
        }
    }
    params_.push_back({std::move(parameter), initial, std::move(group)});
}

bool AudioMixer::setFloat(std::string_view parameter, float value) {
    for (Parameter& p : params_) {
        if (p.name != parameter) continue;
        p.value = value;
        // The value is kept even when no AudioSystem is current; the backend then gets nothing for
        // this call.
        if (!p.group.empty())
            if (AudioSystem* audio = AudioSystem::current()) audio->backend().groupGain(p.group, value);
        return true;
    }
    return false;
}

std::optional<float> AudioMixer::getFloat(std::string_view parameter) const {
    for (const Parameter& p : params_)
        if (p.name == parameter) return p.value;
    return std::nullopt;
}

}  // namespace eng
