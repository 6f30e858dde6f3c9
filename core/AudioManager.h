// AudioManager: the scene's small sound bank. Each Sound gets its own channel on the effects group; one more
// channel plays the music on the music group, and changing the music can cross-fade by moving the mixer to
// the fade-out snapshot and back to the fade-in one. Nothing in the game calls it by name: scene bindings
// (SoundBinding) do, so which sound plays when is content.
//
// Its own keep-one rule: the newest manager wins. A manager arriving with a reloaded scene removes an older
// one still stored, and a manager switched off stops being the stored one.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AudioMixerSO.h"
#include "core/Singleton.h"
#include "core/Sound.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "engine/platform/Random.h"

namespace game {

class AudioManager : public Singleton<AudioManager> {
public:
    static constexpr float kRandomPitchMin = 0.9f;
    static constexpr float kRandomPitchMax = 1.2f;
    static constexpr float kFadeOutSeconds = 0.4f;
    static constexpr float kFadeInSeconds = 0.1f;

    std::vector<Sound> sounds;
    AudioMixerSO* mixer = nullptr;
    std::string SFXGroup = "SFX";            // output of the effect channels
    std::string musicMixerGroup = "Music";   // output of the music channel
    eng::Ref<eng::AudioSource> musicSource;  // made at creation
    std::string startMusic;                  // snapshot names; startMusic is not read
    std::string musicFadeOut;
    std::string musicFadeIn;

    // The stored manager, else the scene's (then stored); null without one.
    static AudioManager* Instance();

    // An unknown name plays nothing and says so in the log.
    void Play(std::string_view name, bool randomPitch = false, float _pitch = 1, bool oneShot = true);
    void SetMusic(std::string_view name, bool fade);
    // The mixer's "MusicVol": the music group's gain, 0 silent, 1 as mixed.
    void MusicVolume(float _volume);

    const Sound* Find(std::string_view name) const;

    void onCreate() override;
    void onDisable() override;
    void onDestroy() override;

    template <class V>
    void fields(V& v) {
        v("sounds", sounds);
        v("mixer", mixer, eng::NotEmpty{});
        v("SFXGroup", SFXGroup, eng::NotEmpty{});
        v("musicMixerGroup", musicMixerGroup, eng::NotEmpty{});
        v("startMusic", startMusic);
        v("musicFadeOut", musicFadeOut);
        v("musicFadeIn", musicFadeIn);
    }

private:
    eng::Routine FadeTo(std::string name);
    void StartMusic(const Sound& sound);
    void Transition(const std::string& snapshot, float seconds);

    std::vector<std::unique_ptr<eng::AudioClip>> clips_;
    // Pitch variation has its own stream: a sound must not shift the game's seeded sequence.
    eng::Random pitchRandom_;
};

}  // namespace game
