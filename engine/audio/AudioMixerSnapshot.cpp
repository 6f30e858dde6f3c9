#include "engine/audio/AudioMixerSnapshot.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"

namespace eng {

void AudioMixerSnapshot::transitionTo(float seconds) {
    mixer_->active_ = this;
    mixer_->lastTransition_ = std::max(seconds, 0.0f);
    ++mixer_->transitions_;
}

}  // namespace eng
