/*
 * Looks up and hides the scene's presenters through a list of references, skipping entries that no
 * longer point to one.
 */
#include "widgets/MainCharacterManager.h"

namespace game {

MainCharacter* MainCharacterManager::GetCharacter(CharacterEmphasis _characterEmphasis) const {
    for (const eng::Ref<MainCharacter>& ref : mainCharacters)
        if (MainCharacter* c = ref.get(); c && c->characterEmphasis == _characterEmphasis) return c;
    return nullptr;
}

// A placement that is not showing ignores the call.
void MainCharacterManager::Hide() {
    for (const eng::Ref<MainCharacter>& ref : mainCharacters)
        if (MainCharacter* c = ref.get()) c->Hide();
}

}  // namespace game
