// SoundBinding: plays one sound of the AudioManager when a named game moment happens ("Merge", "Buy", "Tap",
// "CountdownBeat", "LevelCleared", "LevelFailed"). With `music` it changes the music instead; a music binding
// without an event starts its music when the binding starts. Placed by designers in scene files.
#pragma once

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class SoundBinding : public eng::Component {
public:
    std::string eventName;
    std::string sound;
    bool music = false;
    bool fade = false;  // music only: cross-fade
    bool randomPitch = false;
    float pitch = 1;
    bool oneShot = true;

    void onEnable() override;
    void onStart() override;
    void onDisable() override;

    template <class V>
    void fields(V& v) {
        v("eventName", eventName);
        v("sound", sound, eng::NotEmpty{});
        v("music", music);
        v("fade", fade);
        v("randomPitch", randomPitch);
        v("pitch", pitch);
        v("oneShot", oneShot);
    }

private:
    void Fire() const;
    eng::Subscription subscription_;
};

}  // namespace game
