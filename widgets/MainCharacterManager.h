// MainCharacterManager: every presenter placement of the scene, and the one a tutorial sub-step asks for.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Ref.h"
#include "widgets/MainCharacter.h"

namespace game {

class MainCharacterManager : public Singleton<MainCharacterManager> {
public:
    std::vector<eng::Ref<MainCharacter>> mainCharacters;

    // The first presenter with that placement, or none.
    MainCharacter* GetCharacter(CharacterEmphasis _characterEmphasis) const;
    void Hide();

    template <class V>
    void fields(V& v) {
        v("mainCharacters", mainCharacters);
    }
};

}  // namespace game
