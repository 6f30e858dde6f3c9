/*
 * Holds an event subscription from enable to disable and plays on each event; a binding without an
 * event fires from onStart instead.
 */
#include "core/SoundBinding.h"

#include "core/AudioManager.h"
#include "engine/core/NamedEvents.h"

namespace game {

void SoundBinding::onEnable() {
    if (!eventName.empty()) subscription_ = eng::NamedEvents::subscribe(eventName, [this] { Fire(); });
}

void SoundBinding::onStart() {
    if (eventName.empty()) Fire();
}

void SoundBinding::onDisable() {
    subscription_.reset();
}

void SoundBinding::Fire() const {
    // Looked up at each firing, not kept; without a manager the sound is dropped.
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    if (music)
        audio->SetMusic(sound, fade);
    else
        audio->Play(sound, randomPitch, pitch, oneShot);
}

}  // namespace game
