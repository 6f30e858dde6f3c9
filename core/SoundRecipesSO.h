// SoundRecipesSO: how each of the game's sounds is made (content/assets/audio/sounds.json): notes per file,
// at one sample rate. tools/gen_sounds writes content/sounds/ from it; the game plays the files.
#pragma once

#include <vector>

#include "engine/audio/ToneSynth.h"
#include "engine/content/Asset.h"
#include "engine/content/Fields.h"

namespace game {

class SoundRecipesSO : public eng::Asset {
public:
    int sampleRate = 22050;
    std::vector<eng::ToneRecipe> sounds;

    template <class V>
    void fields(V& v) {
        v("sampleRate", sampleRate, eng::AtLeast{8000});
        v("sounds", sounds, eng::NotEmpty{});
    }
};

}  // namespace game
