// Balloon: the small world-space label floating above an item: its level, what it adds to the train and its
// category's icon. It pops up, follows the item (higher while the item is held) and hides itself after a
// few seconds, going back to the balloon pool.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Item;

class Balloon : public eng::Component {
public:
    eng::Ref<eng::CanvasGroup> canvasGroup;
    eng::Ref<eng::Text> levelText;
    eng::Ref<eng::Text> valueText;
    eng::Ref<eng::Image> icon;
    eng::Vec3 offset{0, 1.2f, 0};  // from the item; its height follows the item's state
    float OriginalY = 1.2f;        // above a lying item
    float holdingY = 2.2f;         // above a held item
    float secondsAlive = 3;        // game time
    bool showing = false;
    eng::Ref<Item> target;

    void Show(Item& item);
    void Hide();
    // Back in the pool: down, with no lifetime pending and no scale animation left to finish.
    void Recycled();

    void onLateUpdate() override;

    template <class V>
    void fields(V& v) {
        v("canvasGroup", canvasGroup);
        v("levelText", levelText);
        v("valueText", valueText);
        v("icon", icon);
        v("offset", offset);
        v("OriginalY", OriginalY);
        v("holdingY", holdingY);
        v("secondsAlive", secondsAlive);
    }

private:
    eng::Routine Lifetime();
    void Hidden();

    eng::RoutineHandle lifetime_;
    eng::TweenHandle scaleTween_;
};

}  // namespace game
