// Item: one item lying in the merge pool as a physical body. The player picks it up with a finger, drags it
// at its lifted height and drops it: on an equal item the two fly together and become the next item of the
// chain; elsewhere in the pool it falls back onto the pile; outside the pool it snaps back to where it lay.
// While one item is held, every item it could merge with is outlined.
#pragma once

#include <string_view>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "engine/tween/Tweens.h"
#include "merge/Category.h"
#include "merge/ItemType.h"

namespace game {

class Balloon;
class ItemTemplate;

class Item : public eng::Component {
public:
    static constexpr std::string_view kPoolTag = "Pool";
    static constexpr std::string_view kPitTag = "Pit";

    eng::Ref<eng::Transform> trans;
    eng::Ref<eng::Collider> myCollider;  // solid; a trigger while held
    eng::Ref<eng::Rigidbody> rb;
    eng::Ref<eng::ParticleSystem> simpleMergeVfx;   // born from a merge
    eng::Ref<eng::ParticleSystem> specialMergeVxf;  // born from a chain merge
    eng::Ref<eng::Outline> outline;
    eng::Ref<Balloon> balloon;
    Category category = Category::None;
    ItemType itemType = ItemType::None;
    int level = 1;               // within its type
    int visualLevel = 1;         // shown in the balloon
    float value = 0;             // added to its category's sum
    eng::Vec3 originalRotation;  // turned to when picked up (degrees)
    bool isMerging = false;
    bool isHoldingMe = false;
    bool isTouching = false;  // the held item overlaps a merge partner
    bool isShowingBalloon = false;
    bool canMerge = false;  // may merge with the held item (outlined)
    bool canDrag = true;
    bool insidePool = true;
    float yPos = 0;  // world height when created
    eng::Vec3 offset;
    eng::Vec3 previousPos;  // last local position while lying in the pool
    eng::Vec3 extraOffset{0, 1, 0};
    eng::Ref<Item> currentCollision;  // the merge partner the magnet found
    eng::TweenHandle tween;           // the running scale animation
    eng::Vec3 rotationInPile;
    float sizeInPile = 0.6f;
    bool doOnce = false;  // the pit has been handled

    // A copy of the template, made as a child of parent: body, solid collider, magnet, pile behaviour,
    // outline and merge effects. Its creation hook has run when this returns.
    static Item& Instantiate(const ItemTemplate& definition, eng::Transform& parent);

    void ApplyRandomForce();
    void ShowBalloon();
    void HideBalloon();
    void CanMerge(bool _canMerge);
    void BounceAnimation(float _delay);
    // The caller has set the scale to zero; _delay is not used.
    void PopEffect();  // the small burst of a bought item landing in the pool
    void Spawn(bool _activeVxf, bool _fromSpecialMerge, float _delay);
    // The touch point in the world at the item's depth, at the item's creation height.
    eng::Vec3 MousePos() const;

    void onCreate() override;
    void onUpdate() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerStay(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

    template <class V>
    void fields(V& v) {
        v("trans", trans);
        v("myCollider", myCollider);
        v("rb", rb);
        v("simpleMergeVfx", simpleMergeVfx);
        v("specialMergeVxf", specialMergeVxf);
        v("outline", outline);
        v("category", category);
        v("itemType", itemType);
        v("level", level);
        v("visualLevel", visualLevel);
        v("originalRotation", originalRotation);
        v("canDrag", canDrag);
        v("insidePool", insidePool);
        v("extraOffset", extraOffset);
        v("rotationInPile", rotationInPile);
        v("sizeInPile", sizeInPile);
    }

private:
    float strayFor_ = 0;  // seconds its centre has been outside the pool's volume
    void Release();
    void StartMerge(Item& partner);
    void FinishMerge(eng::Ref<Item> partner);
    void Drop();
    void SnapBack(bool solidWhenBack);
    void MergeContact(eng::Collider& other, bool overlapEnds);
    void FellIntoPit();
    bool IsFinal() const;
    static Item* ItemOfMagnet(const eng::Collider& collider);

    eng::TweenHandle moveTween_;  // snap back or merge flight
};

}  // namespace game
