/*
 * Turns an outfit, which is a set of part numbers, into visible parts on a body. Pick chooses an
 * outfit from a wardrobe list by a position counted from 0, while the numbers inside the outfit
 * count from 1, with 0 for no part. SetupVisual passes each number to Show, and Worn reads the
 * same numbers back from what is active.
 */
#include "production/CharacterVisuals.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"

namespace game {

CharacterVisual CharacterVisualSO::Pick(const std::vector<CharacterVisual>& list, int index) {
    if (list.empty()) return {};
    const int n = int(list.size());
    // In a list of 3, index 7 gives the last outfit (2) and -5 the first (0); only exactly -1
    // draws.
    const int i = index == -1 ? eng::Engine::current().random().range(0, n) : std::clamp(index, 0, n - 1);
    return list[size_t(i)];
}

eng::Color CharacterVisualSO::GetRandomCharacterMaterial() const {
    if (characterMaterials.empty()) return {1, 1, 1, 1};
    return characterMaterials[size_t(
        eng::Engine::current().random().range(0, int(characterMaterials.size())))];
}

// Index 2 shows options[1]. Index 0 looks for position -1, which matches nothing, so all are
// hidden.
void Character::Show(const std::vector<eng::Renderer*>& options, int index) {
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i]) options[i]->object().setActive(int(i) == index - 1);
}

int Character::Shown(const std::vector<eng::Renderer*>& options) {
    // Uses the part's own active flag, so the outfit can still be read while a parent object is
    // inactive.
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i] && options[i]->object().activeSelf()) return int(i) + 1;
    return 0;
}

void Character::SetupHair(int index, eng::Color newMat) {
    Show(hairObjects, index);
    if (index >= 1 && index <= int(hairObjects.size()) && hairObjects[size_t(index - 1)])
        hairObjects[size_t(index - 1)]->material().setColor(newMat);
}

void Character::SetupVisual(const CharacterVisual& v) {
    if (wardrobe && bodyRenderer) bodyRenderer->material().setColor(wardrobe->GetRandomCharacterMaterial());
    // A second, separate draw, so hair and skin may differ in colour. Without a wardrobe the hair
    // turns white and the body keeps its colour.
    SetupHair(v.hairIndex, wardrobe ? wardrobe->GetRandomCharacterMaterial() : eng::Color{1, 1, 1, 1});
    SetupHat(v.hatIndex);
    SetupGlasses(v.glassesIndex);
    SetupShirt(v.shirtIndex);
    SetupApron(v.apronIndex);
    SetupBelt(v.beltIndex);
    SetupPants(v.pantsIndex);
    SetupShoes(v.shoesIndex);
}

CharacterVisual Character::Worn() const {
    // Filled by position: the order must match the field order of CharacterVisual.
    return {Shown(hairObjects),  Shown(hatObjects),  Shown(glassesObjects), Shown(shirtObjects),
            Shown(apronObjects), Shown(beltObjects), Shown(pantsObjects),   Shown(shoesObjects)};
}

}  // namespace game
