/*
 * A snapshot is a list of group levels in the order they were first set. Transitioning records the
 * target on the mixer first, so that state is right even when no audio system is there to hear it.
 */
#include "engine/audio/AudioMixerSnapshot.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

namespace eng {

void AudioMixerSnapshot::setLevel(std::string group, float level) {
    for (auto& [g, l] : levels_)
        if (g == group) {
            l = level;
            return;
        }
    // A group is appended once; setting it again overwrites its level in place.
    levels_.emplace_back(std::move(group), level);
}

void AudioMixerSnapshot::transitionTo(float seconds) {
    mixer_->active_ = this;
    // Negative times become 0, an immediate change.
    mixer_->lastTransition_ = std::max(seconds, 0.0f);
    ++mixer_->transitions_;
    if (AudioSystem* audio = AudioSystem::current())
        for (const auto& [group, level] : levels_)
            audio->backend().groupLevel(group, level, mixer_->lastTransition_);
}

}  // namespace eng
