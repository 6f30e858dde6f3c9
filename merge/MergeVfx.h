// MergeVfx: a merge particle effect that remembers which merge it shows. Items play their own effects when
// born from a merge; this holder is for effects placed on their own.
#pragma once

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class MergeVfx : public eng::Component {
public:
    bool isSpecial = false;  // a chain merge (one type into the next)
    int mergeLevel = 0;
    eng::Ref<eng::ParticleSystem> ps;

    void Show(int _mergeLevel, bool _isSpecial);

    template <class V>
    void fields(V& v) {
        v("isSpecial", isSpecial);
        v("mergeLevel", mergeLevel);
        v("ps", ps);
    }
};

}  // namespace game
