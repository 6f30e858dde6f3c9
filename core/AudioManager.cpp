/*
 * Builds the audio channels at creation and then serves requests by sound name. Play works on the
 * sound's own effects channel, while SetMusic copies a sound's clip and settings onto the separate
 * music channel, either at once or from a routine that waits out the fade. The stored instance is
 * replaced at creation and dropped on disable or destroy, after which Instance can find a manager
 * again by searching the world.
 */
#include "core/AudioManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace game {

AudioManager* AudioManager::Instance() {
    if (AudioManager* stored = StoredInstance()) return stored;
    eng::Engine* engine = eng::Engine::currentOrNull();
    if (!engine) return nullptr;
    AudioManager* found = engine->world().findObjectOfType<AudioManager>();
    if (found) StoreInstance(found);
    return found;
}

void AudioManager::onCreate() {
    AudioManager* stored = StoredInstance();
    if (stored && stored != this) world().destroy(stored->object());
    StoreInstance(this);

    eng::AudioMixer* m = mixer ? &mixer->Mixer() : nullptr;
    eng::AudioMixerGroup* sfx = m ? m->findGroup(SFXGroup) : nullptr;
    eng::AudioMixerGroup* music = m ? m->findGroup(musicMixerGroup) : nullptr;
    // The device starts with every group at full gain: hand it the mixer's current settings.
    if (m)
        for (const MixerParameterSetup& p : mixer->parameters)
            if (const std::optional<float> value = m->getFloat(p.name)) m->setFloat(p.name, *value);
    for (Sound& sound : sounds) {
        // Each clip is allocated on its own, so its address stays put for the channel while clips_
        // grows.
        clips_.push_back(std::make_unique<eng::AudioClip>(sound.clip));
        eng::AudioSource& channel = object().addComponent<eng::AudioSource>();
        channel.clip = clips_.back().get();
        channel.volume = sound.volume;
        channel.pitch = sound.pitch;
        channel.output = sfx;
        sound.source = &channel;
    }
    eng::AudioSource& channel = object().addComponent<eng::AudioSource>();
    channel.output = music;
    channel.loop = true;
    musicSource = &channel;
}

void AudioManager::onDisable() {
    // A manager that has been replaced must not clear its successor's entry.
    if (StoredInstance() == this) StoreInstance(nullptr);
}

void AudioManager::onDestroy() {
    if (StoredInstance() == this) StoreInstance(nullptr);
}

const Sound* AudioManager::Find(std::string_view name) const {
    // With duplicate names the first one in the list wins.
    for (const Sound& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

void AudioManager::Play(std::string_view name, bool randomPitch, float _pitch, bool oneShot) {
    const Sound* sound = Find(name);
    eng::AudioSource* channel = sound ? sound->source.get() : nullptr;
    if (!channel) {
        eng::Log::warning("AudioManager: no sound named \"" + std::string(name) + "\"");
        return;
    }
    // Replaces the pitch set at creation on every call; _pitch is ignored when randomPitch is set.
    channel->pitch = randomPitch ? pitchRandom_.range(kRandomPitchMin, kRandomPitchMax) : _pitch;
    if (oneShot) {
        if (eng::AudioClip* clip = channel->clip.get()) channel->playOneShot(*clip);
    } else {
        channel->play();
    }
}

void AudioManager::SetMusic(std::string_view name, bool fade) {
    const Sound* sound = Find(name);
    if (!sound) {
        eng::Log::warning("AudioManager: no music named \"" + std::string(name) + "\"");
        return;
    }
    if (!fade) {
        StartMusic(*sound);
        return;
    }
    // The name is copied because the routine outlives this call, and the caller's view may not.
    startRoutine(FadeTo(std::string(name)));
}

eng::Routine AudioManager::FadeTo(std::string name) {
    Transition(musicFadeOut, kFadeOutSeconds);
    co_await eng::waitSeconds(kFadeOutSeconds);
    // Looked up again after the wait, so no pointer into sounds is held across it. The fade-in
    // below runs even if the sound is gone, or the music would stay faded out.
    if (const Sound* sound = Find(name)) StartMusic(*sound);
    Transition(musicFadeIn, kFadeInSeconds);
}

void AudioManager::StartMusic(const Sound& sound) {
    eng::AudioSource* music = musicSource.get();
    const eng::AudioSource* channel = sound.source.get();
    if (!music || !channel) return;
    // The music keeps its own channel on the music group, so "MusicVol" and the cross-fade reach it.
    music->clip = channel->clip;
    music->volume = sound.volume;
    // Taken from the sound's setup and not from its channel, whose pitch Play may have changed.
    music->pitch = sound.pitch;
    music->play();
}

void AudioManager::Transition(const std::string& snapshot, float seconds) {
    if (!mixer) return;
    if (eng::AudioMixerSnapshot* s = mixer->Mixer().findSnapshot(snapshot)) s->transitionTo(seconds);
}

void AudioManager::MusicVolume(float _volume) {
    if (mixer) mixer->Mixer().setFloat("MusicVol", _volume);
}

}  // namespace game
