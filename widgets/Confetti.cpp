/*
 * Throws a burst of image pieces and moves them by hand each frame. Play tops up the pool and
 * gives the pieces fresh random motion; onUpdate ages, moves and fades the active ones and
 * switches them off at the end of their life. A piece's active flag is what marks it as in flight,
 * for the update and LiveCount alike.
 */
#include "widgets/Confetti.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

void Confetti::Play() {
    // The pool only grows. Playing again mid-burst restarts the pieces still in the air from the
    // centre.
    while (int(pieces_.size()) < count) {
        eng::SceneObject& o = world().createObject("Confetti", &transform());
        Piece p;
        p.rect = &o.addComponent<eng::RectTransform>();
        eng::Image& image = o.addComponent<eng::Image>();
        image.sprite = pieceSprite.name;
        // Pieces fly over the panel, so they must not catch touches meant for it.
        image.raycastTarget = false;
        p.image = &image;
        pieces_.push_back(p);
    }
    for (size_t i = 0; i < pieces_.size(); ++i) {
        Piece& p = pieces_[i];
        eng::RectTransform* rect = p.rect.get();
        eng::Image* image = p.image.get();
        if (!rect || !image) continue;
        const float angle = random_.range(-spread, spread) * float(M_PI) / 180;
        const float speed = random_.range(minSpeed, maxSpeed);
        // The angle is measured from straight up, hence sine for x: 30 degrees at speed 1000 gives
        // about (500, 866).
        p.velocity = {std::sin(angle) * speed, std::cos(angle) * speed};
        p.spin = random_.range(-540.0f, 540.0f);
        p.angle = random_.range(0.0f, 360.0f);
        p.age = 0;
        rect->anchoredPosition = {};
        const float scale = random_.range(0.7f, 1.3f);
        rect->sizeDelta = {pieceSize.x * scale, pieceSize.y * scale};
        image->color = colors.empty() ? eng::Color::white() : colors[i % colors.size()];
        rect->object().setActive(true);
    }
}

int Confetti::LiveCount() const {
    int n = 0;
    for (const Piece& p : pieces_)
        if (const eng::RectTransform* rect = p.rect.get(); rect && rect->object().activeSelf()) ++n;
    return n;
}

void Confetti::onUpdate() {
    const float dt = world().engine().time().deltaTime();
    for (Piece& p : pieces_) {
        eng::RectTransform* rect = p.rect.get();
        eng::Image* image = p.image.get();
        if (!rect || !image || !rect->object().activeSelf()) continue;
        p.age += dt;
        if (p.age >= lifetime) {
            rect->object().setActive(false);
            continue;
        }
        // Paper flutters: the fall is held back so the pieces hang in the air a moment.
        p.velocity.y -= gravity * dt;
        // Sideways drag; the floor of 0 keeps a very long frame from reversing the drift.
        p.velocity.x *= std::max(0.0f, 1 - 1.5f * dt);
        // Caps the fall at 35% of gravity's figure: 770 units a second with the default 2200.
        p.velocity.y = std::max(p.velocity.y, -gravity * 0.35f);
        rect->anchoredPosition = rect->anchoredPosition + p.velocity * dt;
        p.angle += p.spin * dt;
        rect->transform().setLocalEulerAngles({0, 0, p.angle});
        const float fadeFrom = lifetime * (1 - fadeShare);
        // With a life of 2.2 and a share of 0.3 the fade starts at 1.54, and at age 1.87 alpha is
        // 0.5. A share of 0 never reaches the division, as fadeFrom is then the whole lifetime.
        image->setAlpha(p.age <= fadeFrom ? 1 : std::max(0.0f, (lifetime - p.age) / (lifetime - fadeFrom)));
    }
}

// A disabled component no longer ages its pieces, so they would otherwise reappear frozen in
// mid-air.
void Confetti::onDisable() {
    for (Piece& p : pieces_)
        if (eng::RectTransform* rect = p.rect.get()) rect->object().setActive(false);
}

}  // namespace game
