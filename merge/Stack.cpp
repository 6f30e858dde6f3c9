#include "merge/Stack.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "merge/Item.h"
#include "merge/ItemPhysics.h"

namespace game {
namespace {

// Cargo pose and size; the body stays put until its place in the pile is known.
void TakeOver(Item& item, eng::Transform& anchor) {
    eng::Transform& t = item.transform();
    t.setParent(&anchor, false);
    eng::Rigidbody* body = item.rb.get();
    if (body) {
        body->setKinematic(true);
        // Whatever it was doing in the pool is not carried onto the train.
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    t.setLocalPosition({});
    t.setLocalEulerAngles(item.rotationInPile);
    t.setLocalScale(eng::Vec3{1, 1, 1} * item.sizeInPile);
    if (body) body->setConstraints(eng::kFreezeAll);
    item.HideBalloon();
}

// Read after the cargo scale is set, so it is the height the item has on the train.
float HeightOf(const Item& item) {
    const eng::Collider* collider = item.myCollider.get();
    return collider ? collider->bounds().size().y : 0.0f;
}

// Free to settle on its pile, never to slide or turn.
void LetSettle(Item& item) {
    eng::Rigidbody* body = item.rb.get();
    if (!body) return;
    body->setKinematic(false);
    body->setConstraints(eng::kFreezePositionX | eng::kFreezePositionZ | eng::kFreezeRotation);
}

}  // namespace

void Stack::Setup(const std::vector<eng::Ref<Item>>& _itemsToStack) {
    std::vector<Item*> handed;
    for (const eng::Ref<Item>& ref : _itemsToStack)
        if (Item* item = ref.get()) handed.push_back(item);
    for (Item* item : handed) TakeOver(*item, transform());

    // Highest level at the bottom; equal levels keep the order they came in.
    std::vector<Item*> ordered = handed;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Item* a, const Item* b) { return a->level > b->level; });

    float y = 0;
    float step = 0;
    int previousLevel = 0;
    bool first = true;
    for (size_t i = 0; i < ordered.size(); ++i) {
        Item& item = *ordered[i];
        if (first) {
            step = HeightOf(item);
            previousLevel = item.level;
            first = false;
        } else if (item.level == previousLevel) {
            y += step;
        } else {
            // A new run of levels: the pile rises by the first item of that run.
            step = HeightOf(item);
            y += step;
            previousLevel = item.level;
        }
        item.transform().setLocalPosition({0, y, 0});
        // The item let loose is the one at this place of the handed order, not the one just placed: by the
        // end of the walk every item is loose either way.
        LetSettle(*handed[i]);
    }

    for (Item* item : handed)
        if (ItemPhysics* pile = item->object().getComponent<ItemPhysics>()) pile->Piled();
}

}  // namespace game
