/*
 * Keeps the main clip's playing state from a start time and a computed length, and sends the
 * backend only start and stop requests. The backend is never asked whether a clip has ended, so
 * the state works without one.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace eng {

namespace {
double now() {
    // Without an engine the clock stands at 0, so a started clip of positive length reads as
    // playing until it is stopped.
    Engine* e = Engine::currentOrNull();
    return e ? e->time().unscaledTimeExact() : 0.0;
}
}  // namespace

AudioPlayback AudioSource::describe(const AudioClip& c, float vol, bool oneShot) const {
    AudioPlayback p;
    p.source = id();
    p.sourceObject = name();
    p.clip = c.name;
    if (AudioMixerGroup* g = output.get()) p.group = g->name;
    p.volume = vol;
    p.pitch = pitch;
    // A one-shot never loops, whatever the source's loop flag says.
    p.loop = loop && !oneShot;
    p.oneShot = oneShot;
    return p;
}

void AudioSource::play() {
    AudioClip* c = clip.get();
    if (!c || !isActiveAndEnabled()) return;
    playing_ = true;
    startedAt_ = now();
    // A 3 s clip at pitch -1.5 lasts 2 s. Looping or zero pitch stores -1, which isPlaying() reads
    // as endless. Later changes to pitch or loop do not alter this until the next play().
    playLength_ = (loop || pitch == 0) ? -1.0f : c->length / std::fabs(pitch);
    if (AudioSystem* audio = AudioSystem::current()) audio->backend().play(describe(*c, volume, false));
}

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    if (AudioSystem* audio = AudioSystem::current())
        audio->backend().play(describe(oneShot, volume * volumeScale, true));
}

void AudioSource::stop() {
    if (!playing_) return;
    playing_ = false;
    if (AudioSystem* audio = AudioSystem::current()) audio->backend().stop(id());
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    return playLength_ < 0 || now() - startedAt_ < double(playLength_);
}

void AudioSource::onDisable() {
    stop();
}

}  // namespace eng
