// AudioSource: plays clips from its object, routed to a mixer group. The playing state is kept here, timed on
// real time (audio does not stop when the game pauses), so it reads the same with any backend.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    Ref<AudioMixerGroup> output;
    float volume = 1;
    float pitch = 1;
    bool loop = false;

    void play();  // from the start, also when already playing
    void playOneShot(const AudioClip& oneShot, float volumeScale = 1);  // on top; leaves the main clip alone
    void stop();
    // The main clip: until stop() or until it ran its length at the pitch it was started with.
    bool isPlaying() const;

    void onDisable() override;  // a source switched off falls silent

private:
    AudioPlayback describe(const AudioClip& c, float vol, bool oneShot) const;

    bool playing_ = false;
    double startedAt_ = 0;  // unscaled seconds
    float playLength_ = 0;  // clip length / |pitch| at the start; <0 never ends
};

}  // namespace eng
