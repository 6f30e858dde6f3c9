// Character looks: every worker is dressed from a kit of parts each time it is enabled. The wardrobe
// (CharacterVisualSO, content/assets/characters.json) lists the outfits of clients, staff and mafia clients
// and the skin and hair colours; a Character on the body shows the outfit's option of each part (0: none,
// k: the k-th) and hides the rest.
#pragma once

#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Renderer;
}

namespace game {

struct CharacterVisual {
    int hairIndex = 0;
    int hatIndex = 0;
    int glassesIndex = 0;
    int shirtIndex = 0;
    int apronIndex = 0;
    int beltIndex = 0;
    int pantsIndex = 0;
    int shoesIndex = 0;

    bool operator==(const CharacterVisual&) const = default;

    template <class V>
    void fields(V& v) {
        v("hairIndex", hairIndex, eng::AtLeast{0});
        v("hatIndex", hatIndex, eng::AtLeast{0});
        v("glassesIndex", glassesIndex, eng::AtLeast{0});
        v("shirtIndex", shirtIndex, eng::AtLeast{0});
        v("apronIndex", apronIndex, eng::AtLeast{0});
        v("beltIndex", beltIndex, eng::AtLeast{0});
        v("pantsIndex", pantsIndex, eng::AtLeast{0});
        v("shoesIndex", shoesIndex, eng::AtLeast{0});
    }
};

class CharacterVisualSO : public eng::Asset {
public:
    std::vector<eng::Color> characterMaterials;  // skin and hair
    std::vector<CharacterVisual> clientVisuals;
    std::vector<CharacterVisual> workerVisuals;
    std::vector<CharacterVisual> mafiaVisuals;

    // -1 draws one; any other index is clamped below at 0 (and above at the last); an empty list is no parts.
    CharacterVisual GetClientVisual(int index) const { return Pick(clientVisuals, index); }
    CharacterVisual GetWorkerVisual(int index) const { return Pick(workerVisuals, index); }
    CharacterVisual GetMafiaVisual(int index) const { return Pick(mafiaVisuals, index); }
    eng::Color GetRandomCharacterMaterial() const;

    template <class V>
    void fields(V& v) {
        v("characterMaterials", characterMaterials, eng::NotEmpty{});
        v("clientVisuals", clientVisuals);
        v("workerVisuals", workerVisuals);
        v("mafiaVisuals", mafiaVisuals);
    }

private:
    static CharacterVisual Pick(const std::vector<CharacterVisual>& list, int index);
};

class Character : public eng::Component {
public:
    eng::Renderer* bodyRenderer = nullptr;
    std::vector<eng::Renderer*> hairObjects;
    std::vector<eng::Renderer*> hatObjects;
    std::vector<eng::Renderer*> glassesObjects;
    std::vector<eng::Renderer*> shirtObjects;
    std::vector<eng::Renderer*> apronObjects;
    std::vector<eng::Renderer*> beltObjects;
    std::vector<eng::Renderer*> pantsObjects;
    std::vector<eng::Renderer*> shoesObjects;
    const CharacterVisualSO* wardrobe = nullptr;  // set by whoever dresses it; the colours come from here

    void SetupVisual(const CharacterVisual& characterVisual);
    void SetupHair(int index, eng::Color newMat);
    void SetupHat(int index) { Show(hatObjects, index); }
    void SetupGlasses(int index) { Show(glassesObjects, index); }
    void SetupShirt(int index) { Show(shirtObjects, index); }
    void SetupApron(int index) { Show(apronObjects, index); }
    void SetupBelt(int index) { Show(beltObjects, index); }
    void SetupPants(int index) { Show(pantsObjects, index); }
    void SetupShoes(int index) { Show(shoesObjects, index); }
    // The parts shown now, as indices (0: none).
    CharacterVisual Worn() const;

    template <class V>
    void fields(V& v) {
        v("bodyRenderer", bodyRenderer);
        v("hairObjects", hairObjects);
        v("hatObjects", hatObjects);
        v("glassesObjects", glassesObjects);
        v("shirtObjects", shirtObjects);
        v("apronObjects", apronObjects);
        v("beltObjects", beltObjects);
        v("pantsObjects", pantsObjects);
        v("shoesObjects", shoesObjects);
    }

private:
    // Option index - 1 shown, every other one hidden; 0 or past the last hides them all.
    static void Show(const std::vector<eng::Renderer*>& options, int index);
    static int Shown(const std::vector<eng::Renderer*>& options);
};

}  // namespace game
