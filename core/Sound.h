// Sound: one named entry of the AudioManager's bank. `clip` names a file of content/sounds without its
// extension; the channel is made for it when the manager wakes.
#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/core/Ref.h"

namespace game {

struct Sound {
    std::string name;  // the lookup key
    std::string clip;
    float volume = 1;
    float pitch = 1;
    eng::Ref<eng::AudioSource> source;  // made at creation, routed to the effects group

    template <class V>
    void fields(V& v) {
        v("name", name, eng::NotEmpty{});
        v("clip", clip, eng::NotEmpty{});
        v("volume", volume, eng::AtLeast{0});
        v("pitch", pitch);
    }
};

}  // namespace game
