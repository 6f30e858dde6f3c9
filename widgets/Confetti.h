// Confetti: a burst of small coloured pieces thrown up from its rectangle's centre that fall, drift and fade:
// the celebration of a won moment on an interface panel. Its pieces are plain images made on the first
// burst and kept for the next. It draws its own numbers, so the game's random sequence stays untouched.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/platform/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class Confetti : public eng::Component {
public:
    int count = 40;
    eng::SpriteName pieceSprite;
    eng::Vec2 pieceSize{22, 34};
    std::vector<eng::Color> colors;  // picked in turn; white when empty
    float minSpeed = 900;            // canvas units a second
    float maxSpeed = 1700;
    float spread = 60;     // degrees either side of straight up
    float gravity = 2200;  // canvas units a second squared
    float lifetime = 2.2f;
    float fadeShare = 0.3f;  // the last share of a life fades out

    void Play();
    int LiveCount() const;

    void onUpdate() override;
    void onDisable() override;

    template <class V>
    void fields(V& v) {
        v("count", count, eng::AtLeast{0});
        v("pieceSprite", pieceSprite);
        v("pieceSize", pieceSize);
        v("colors", colors);
        v("minSpeed", minSpeed);
        v("maxSpeed", maxSpeed);
        v("spread", spread);
        v("gravity", gravity);
        v("lifetime", lifetime);
        v("fadeShare", fadeShare);
    }

private:
    struct Piece {
        eng::Ref<eng::RectTransform> rect;
        eng::Ref<eng::Image> image;
        eng::Vec2 velocity;
        float spin = 0;  // degrees a second
        float angle = 0;
        float age = 0;
    };
    std::vector<Piece> pieces_;
    eng::Random random_{0xc0ffee};
};

}  // namespace game
