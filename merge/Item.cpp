/*
 * Builds merge items from a template and runs their life in the pool. Pointer callbacks pick an
 * item up, drag it and let it go, while trigger callbacks keep insidePool, isTouching and
 * currentCollision current; Release reads those three to choose between snapping back, merging and
 * dropping. A merge spans several frames: StartMerge locks both items and flies one to the other,
 * and FinishMerge then asks ItemsManager for the product and destroys the pair. An item that
 * reaches the pit, or strays outside the pool for too long, is replaced by a new one made from its
 * template. Objects that may vanish during a tween are held by Ref and checked on arrival.
 */
#include "merge/Item.h"

#include "core/AnalyticsEvents.h"
#include "core/Cues.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/Library.h"
#include "core/TutorialHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/Haptics.h"
#include "merge/Balloon.h"
#include "merge/BalloonPoolManager.h"
#include "merge/ItemPhysics.h"
#include "merge/ItemTemplate.h"
#include "merge/ItemsManager.h"
#include "merge/Magnet.h"
#include "merge/Pool.h"
#include "widgets/FeedbackTextManager.h"

namespace game {
namespace {

constexpr float kPickUpTurnSeconds = 0.1f;
constexpr float kSnapBackSeconds = 0.1f;
constexpr float kMergeFlightSeconds = 0.2f;
constexpr float kMergedDestroyDelay = 0.2f;
constexpr float kPitDestroyDelay = 0.05f;
constexpr float kStraySeconds = 0.5f;
constexpr float kBounceScale = 1.2f;
constexpr float kBounceSeconds = 0.4f;
constexpr float kBirthSeconds = 0.6f;

bool playPressed() {
    const GameManager* game = GameManager::Instance();
    return game && game->buttonPlayHit;
}

// Changes the tween in place and hands the same one back. Without a Library, or with an empty
// bounce curve, the tween keeps the ease it came with.
eng::Tween& easeByBounce(eng::Tween& t) {
    const Library* library = Library::Instance();
    if (library && !library->itemBounce.empty()) t.ease(library->itemBounce);
    return t;
}

const char* shapeName(ItemShape shape) {
    switch (shape) {
        case ItemShape::Sphere:
            return "sphere";
        case ItemShape::Capsule:
            return "capsule";
        case ItemShape::Cylinder:
            return "cylinder";
        default:
            return "box";
    }
}

// A burst in the item's own colour, lighter; a merge into the next type of the chain bursts bigger, in gold.
eng::ParticleSystem& addMergeEffect(eng::World& world, eng::Transform& parent, const char* name, eng::Color color,
                                    bool special) {
    eng::SceneObject& o = world.createObject(name, &parent, false);
    eng::ParticleSystem& ps = o.addComponent<eng::ParticleSystem>();
    // No looping and a zero rate leave the single burst as the whole effect.
    ps.looping = false;
    ps.rateOverTime = 0;
    ps.burstCount = special ? 36 : 22;
    ps.duration = 0.5f;
    ps.startLifetime = special ? 0.8f : 0.55f;
    // The plain burst moves each channel 55% of the way to white: a channel of 0.2 becomes 0.2 +
    // 0.8 * 0.55 = 0.64.
    ps.startColor = special ? eng::Color::bytes(255, 214, 70) : lerp(color, eng::Color::white(), 0.55f);
    ps.endTint = eng::Color{1, 1, 1, 0.8f};
    ps.startSpeed = special ? 6 : 4.5f;
    ps.startSize = special ? 0.3f : 0.22f;
    ps.endSize = 0.4f;
    ps.spread = 1;
    ps.gravity = 9;
    ps.drag = 1.5f;
    return ps;
}

// Copies the template's values onto a new object and wires the Item to its components. The Item
// keeps no link to the template, so FellIntoPit has to look it up again by category, type and
// level.
Item& build(eng::World& world, const ItemTemplate& def, eng::Transform* parent) {
    eng::SceneObject& root = world.createObject(def.name().empty() ? "Item" : def.name(), parent);
    eng::Renderer& look = root.addComponent<eng::Renderer>(shapeName(def.shape));
    look.size = def.size;
    look.material().setColor(def.color);
    for (const ItemMarkDesign& mark : def.marks) {
        eng::SceneObject& o = world.createObject("Mark", &root.transform());
        o.transform().setLocalPosition(mark.at);
        eng::Renderer& r = o.addComponent<eng::Renderer>(mark.shape);
        r.size = mark.size;
        r.material().setColor(mark.color);
    }
    eng::Rigidbody& body = root.addComponent<eng::Rigidbody>();
    body.setMass(def.mass);
    // The solid collider is a box whatever shape is drawn, so a sphere in the pile still rests on
    // flat sides.
    eng::BoxCollider& box = root.addComponent<eng::BoxCollider>(def.colliderSize);
    eng::BlobShadow& shadow = root.addComponent<eng::BlobShadow>();
    // The shadow follows the wider horizontal side: a size of 1 by 0.5 gives a radius of 0.8.
    shadow.radius = std::max(def.size.x, def.size.z) * 0.8f;
    shadow.maxDistance = 4;
    eng::Outline& outline = root.addComponent<eng::Outline>();
    outline.setEnabled(false);

    Item& item = root.addComponent<Item>();
    item.trans = &root.transform();
    item.myCollider = &box;
    item.rb = &body;
    item.outline = &outline;
    item.category = def.category;
    item.itemType = def.itemType;
    item.level = def.level;
    item.visualLevel = def.visualLevel;
    item.originalRotation = def.originalRotation;
    item.extraOffset = def.extraOffset;
    item.rotationInPile = def.rotationInPile;
    item.sizeInPile = def.sizeInPile;

    ItemPhysics& pile = root.addComponent<ItemPhysics>();
    pile.downForceMultiplier = def.downForceMultiplier;

    // The magnet is a child with its own trigger sphere, apart from the solid box. Its tag and its
    // link back to the item are what ItemOfMagnet uses to get from a touched collider to a merge
    // partner.
    eng::SceneObject& magnetObject = world.createObject("Magnet", &root.transform());
    magnetObject.setTag(std::string(Magnet::kTag));
    eng::SphereCollider& sphere = magnetObject.addComponent<eng::SphereCollider>(def.magnetRadius);
    sphere.setTrigger(true);
    magnetObject.addComponent<Magnet>().item = &item;

    item.simpleMergeVfx = &addMergeEffect(world, root.transform(), "SimpleMergeVfx", def.color, false);
    item.specialMergeVxf = &addMergeEffect(world, root.transform(), "SpecialMergeVfx", def.color, true);
    return item;
}

// Activates the effect's object before playing, so a burst whose object is still inactive is seen
// too. A missing effect is skipped.
void playEffect(const eng::Ref<eng::ParticleSystem>& effect) {
    eng::ParticleSystem* ps = effect.get();
    if (!ps) return;
    ps->object().setActive(true);
    ps->play();
}

}  // namespace

Item& Item::Instantiate(const ItemTemplate& definition, eng::Transform& parent) {
    // The builder holds definition by reference, so it must not be run after this call has
    // returned.
    const eng::Template<Item> copy(definition.name(),
                                   [&definition](eng::World& world, eng::Transform* at) -> Item& {
                                       return build(world, definition, at);
                                   });
    return parent.object().world().instantiate(copy, &parent);
}

// The height at creation is kept for good in yPos and becomes the height MousePos reports.
// previousPos gets a first value here, so a snap back has a target even before the first update.
void Item::onCreate() {
    trans = &transform();
    yPos = transform().position().y;
    previousPos = transform().localPosition();
    if (const ItemsManager* manager = ItemsManager::Instance()) manager->UpdateItemInfos(*this);
}

bool Item::IsFinal() const {
    const ItemsManager* manager = ItemsManager::Instance();
    return manager && manager->IsFinalEvolution(*this);
}

// Projects the item to learn its depth from the camera, then turns the pointer back into a world
// point at that same depth. Only x and z of that point are used; y is always yPos. Without a main
// camera it returns the item's own x and z.
eng::Vec3 Item::MousePos() const {
    eng::Vec2 screen;
    if (const eng::Input* input = eng::Engine::current().findSystem<eng::Input>())
        screen = input->pointerPosition();
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return {transform().position().x, yPos, transform().position().z};
    const float depth = camera->worldToScreenPoint(transform().position()).z;
    const eng::Vec3 world = camera->screenToWorldPoint(screen.x, screen.y, depth);
    return {world.x, yPos, world.z};
}

// ---- touch ------------------------------------------------------------------------------------------------

void Item::onPointerDown() {
    if (playPressed()) return;
    // Any touch on an item means the player has found out how; the hint hand goes.
    TutorialHooks::MergeAnimation(false);
    if (!canDrag) return;
    if (!isShowingBalloon) ShowBalloon();

    isHoldingMe = true;
    if (eng::Outline* o = outline.get()) o->setEnabled(true);
    BounceAnimation(0);
    // Keeps the grabbed spot under the finger instead of centring the item on it. It also cancels
    // yPos: an item created at height 5 and lying at 1 gets offset.y = 1 - 5 = -4, so with the
    // default extraOffset a drag holds it at 5 - 4 + 1 = 2, one unit above where it lay.
    offset = transform().position() - MousePos();
    // As a trigger the held item passes through the pile instead of pushing it. Nothing would then
    // stop it from falling, so its height is frozen too; the other constraint bits stay as they
    // are.
    if (eng::Collider* c = myCollider.get()) c->setTrigger(true);
    if (eng::Rigidbody* body = rb.get()) body->setConstraints(body->constraints() | eng::kFreezePositionY);
    if (ItemsManager* manager = ItemsManager::Instance()) manager->TogglePhysics(*this);
    eng::tw::rotate(transform(), originalRotation, kPickUpTurnSeconds);
}

// The position is rebuilt from the pointer on every drag event, not added to, so extraOffset lifts
// the item once and does not pile up.
void Item::onPointerDrag() {
    if (!isHoldingMe || !canDrag) return;
    transform().setPosition(MousePos() + offset + extraOffset);
}

void Item::onPointerUp() {
    // A touch that never picked the item up (after Play, or while it was merging) lets nothing go.
    if (!isHoldingMe) return;
    Release();
}

// Ends a hold. Being outside the pool outranks a touching partner, so an item let go out there
// snaps back and does not merge. The partner is checked again at this moment because it was
// recorded at an earlier contact and may have left the manager or begun another merge since.
void Item::Release() {
    // Cleared first because CanMerge ignores a held item; while this is still set, the item's own
    // outline could not be taken away.
    isHoldingMe = false;
    // The pick-up bounce may be cut off at any size, so the scale is put back to one by hand.
    tween.kill();
    transform().setLocalScale(eng::Vec3::one());
    if (eng::Rigidbody* body = rb.get()) body->setConstraints(body->constraints() & ~eng::kFreezePositionY);

    ItemsManager* manager = ItemsManager::Instance();
    Item* partner = currentCollision.get();
    if (!insidePool) {
        SnapBack(true);
    } else if (isTouching && partner && manager && manager->Contains(*partner) && !partner->isMerging) {
        StartMerge(*partner);
    } else {
        // Also the drop whose partner went in the meantime (into the pit, or into another merge).
        Drop();
    }
    // StartMerge sets isMerging at once, so the flag tells here which way the release went. On the
    // other two paths the contact is forgotten, and the next hold has to find its partner anew.
    if (!isMerging) {
        isTouching = false;
        currentCollision.reset();
    }
    if (manager) manager->TogglePhysics(false);
}

// Hands the item back to the physics: solid again and moved by forces, so it falls onto the pile
// from where it was let go.
void Item::Drop() {
    if (eng::Collider* c = myCollider.get()) c->setTrigger(false);
    if (eng::Rigidbody* body = rb.get()) body->setKinematic(false);
}

// Flies the item to the last place it lay in the pool; onUpdate stops recording previousPos during
// a hold, so the drag has not overwritten it. Release asks for solidWhenBack because a held item
// is still a trigger, and turning solid only on arrival lets it pass through the pile on its way.
void Item::SnapBack(bool solidWhenBack) {
    moveTween_.kill();
    eng::Tween move = eng::tw::localMove(transform(), previousPos, kSnapBackSeconds);
    if (solidWhenBack) {
        // The callback holds the collider by Ref and not the item by this, so it does nothing if
        // the item is destroyed during the flight.
        const eng::Ref<eng::Collider> collider = myCollider;
        move.onComplete([collider] {
            if (eng::Collider* c = collider.get()) c->setTrigger(false);
        });
    }
    moveTween_ = move;
}

// Locks both items, then flies this one to its partner; the product is made only when the flight
// ends, in FinishMerge. Both locks are set before the manager is told, so any code it runs already
// sees the pair as taken.
void Item::StartMerge(Item& partner) {
    canDrag = false;
    isMerging = true;
    // The partner is spoken for: nobody may pick it up or merge onto it during the flight.
    partner.isMerging = true;
    partner.canDrag = false;
    if (ItemsManager* manager = ItemsManager::Instance()) manager->StartMerge(*this, partner);
    TutorialHooks::CompleteStep(TutorialStepName::Merge);
    if (AnalyticsEvents* analytics = AnalyticsEvents::Instance())
        analytics->FireVeltoProgressionAnalyticsEvent(
            AnalyticType::Complete, level, "Merging " + std::string(eng::enumName(category)), level);
    // A snap back still running would move the same transform as the flight. The flight's target
    // is read once, here, and does not follow the partner if it is moved later.
    moveTween_.kill();
    const eng::Ref<Item> self(this);
    const eng::Ref<Item> other(&partner);
    moveTween_ = eng::tw::move(transform(), partner.transform().position(), kMergeFlightSeconds)
                     .onComplete([self, other] {
                         if (Item* item = self.get()) item->FinishMerge(other);
                     });
}

// Runs when the flight lands. With both partner and manager present the pair is replaced by its
// product; otherwise the locks set by StartMerge are undone and this item drops where it is.
void Item::FinishMerge(eng::Ref<Item> partnerRef) {
    Item* partner = partnerRef.get();
    ItemsManager* manager = ItemsManager::Instance();
    if (!partner || !manager) {
        // The partner vanished mid-flight: this item lands in the pile on its own.
        isMerging = false;
        canDrag = true;
        isTouching = false;
        currentCollision.reset();
        if (manager) {
            manager->EndMerge(*this);
            manager->AddItem(*this);
        }
        Drop();
        return;
    }
    manager->EndMerge(*this);
    manager->EndMerge(*partner);

    const DataManager* data = DataManager::Instance();
    if (data && data->Player_Data.hapticsOn)
        if (const eng::Platform* platform = eng::Engine::current().findSystem<eng::Platform>())
            if (eng::Haptics* haptics = platform->services().haptics)
                haptics->pulse(eng::HapticKind::Success);

    // The product is made from the two items, so this comes before they are switched off. It may
    // be null: the pair is still removed, but no cue is raised and no label shown.
    const Item* product = manager->InstantiateItem(*this, *partner, transform().position());
    for (Item* merged : {this, partner}) {
        merged->object().setActive(false);
        // Balloons are reused, so one that has moved on to another item must not be hidden from
        // here.
        if (Balloon* b = merged->balloon.get(); b && b->target.get() == merged) b->Hide();
        // The pair disappears at once but is destroyed only after the delay, which keeps this
        // item's transform valid for the feedback label below.
        world().destroy(merged->object(), kMergedDestroyDelay);
    }
    if (product) Cues::Raise("Merge");
    if (product)
        if (FeedbackTextManager* labels = FeedbackTextManager::Instance())
            labels->ShowFeedbackText(transform(), product->value, categorySpriteTag(category));
}

// ---- looks ------------------------------------------------------------------------------------------------

void Item::ApplyRandomForce() {
    static constexpr eng::Vec3 kDirections[] = {eng::Vec3::forward(), eng::Vec3::right(), eng::Vec3::back()};
    // The pick must stay within 0 to 2, the indices of kDirections.
    const int pick = eng::Engine::current().random().range(0, 3);
    if (eng::Rigidbody* body = rb.get()) body->addForce(kDirections[pick], eng::ForceMode::Impulse);
}

void Item::ShowBalloon() {
    if (BalloonPoolManager* balloons = BalloonPoolManager::Instance())
        balloon = balloons->ShowAvailableBalloon(*this);
}

void Item::HideBalloon() {
    Balloon* b = balloon.get();
    // A balloon that timed out may be showing another item by now.
    if (!b || b->target.get() != this) return;
    if (BalloonPoolManager* balloons = BalloonPoolManager::Instance()) balloons->ReturnBalloonToStack(b);
    isShowingBalloon = false;
    balloon.reset();
}

// The held item is left out and so keeps the outline it got when picked up. An item at the end of
// its chain stays unmarked even when asked, and MergeContact turns down partners without this
// mark.
void Item::CanMerge(bool _canMerge) {
    if (isHoldingMe) return;
    canMerge = _canMerge && !IsFinal();
    if (eng::Outline* o = outline.get()) o->setEnabled(canMerge);
}

// Shares its tween handle with Spawn, so starting either one ends the other and they never fight
// over the scale.
void Item::BounceAnimation(float _delay) {
    tween.kill();
    eng::Tween t = eng::tw::scale(transform(), kBounceScale, kBounceSeconds).delay(_delay);
    tween = easeByBounce(t);
}

void Item::PopEffect() {
    playEffect(simpleMergeVfx);
}

// Grows the item from its current scale to full size and shows the balloon once it is grown. The
// two effects are independent and may play together.
void Item::Spawn(bool _activeVxf, bool _fromSpecialMerge, float) {
    tween.kill();
    const eng::Ref<Item> self(this);
    eng::Tween t = eng::tw::scale(transform(), 1.0f, kBirthSeconds).onComplete([self] {
        if (Item* item = self.get()) item->ShowBalloon();
    });
    tween = easeByBounce(t);
    if (_activeVxf) playEffect(simpleMergeVfx);
    if (_fromSpecialMerge) playEffect(specialMergeVxf);
}

// ---- the pool, the pit and the magnets --------------------------------------------------------------------

void Item::onUpdate() {
    // Frozen while the item is held, outside the pool or after Play, so it stays the last resting
    // place that SnapBack returns to.
    if (insidePool && !isHoldingMe && !playPressed()) previousPos = transform().localPosition();
    // Knocked onto a wall top or over the interface, an item would be out of reach for good: after a
    // moment outside the pool it comes back in as one from the pit does.
    const Pool* pool = Pool::Instance();
    // Tests the item's centre and does not rely on insidePool, which changes only through trigger
    // callbacks. The time outside must be unbroken, since one frame inside, held or merging sets
    // it back to zero. At 0.2 s a frame the sum runs 0.2, 0.4, 0.6, so the third frame passes the
    // limit of 0.5.
    if (pool && !playPressed() && !isHoldingMe && !isMerging && !doOnce &&
        !pool->Contains(transform().position())) {
        strayFor_ += eng::Engine::current().time().deltaTime();
        if (strayFor_ > kStraySeconds) FellIntoPit();
    } else {
        strayFor_ = 0;
    }
}

// Gives null for anything that is not a magnet, such as a wall or another item's solid box, so
// callers can pass in whatever they touched.
Item* Item::ItemOfMagnet(const eng::Collider& collider) {
    if (!collider.object().compareTag(Magnet::kTag)) return nullptr;
    const Magnet* magnet = collider.object().getComponent<Magnet>();
    return magnet ? magnet->item.get() : nullptr;
}

void Item::onTriggerEnter(eng::Collider& other) {
    const eng::SceneObject& o = other.object();
    if (o.compareTag(kPoolTag)) {
        insidePool = true;
    } else if (o.compareTag(kPitTag)) {
        FellIntoPit();
    } else {
        MergeContact(other, false);
    }
}

void Item::onTriggerStay(eng::Collider& other) {
    if (other.object().compareTag(kPoolTag)) {
        // Exits are ignored after Play, so from then on an item that overlaps the pool counts as
        // inside and stays so.
        if (playPressed()) insidePool = true;
    } else {
        // Contacts are tested again while they last. An item picked up inside a neighbour's magnet
        // gets no new enter event, and the neighbour's canMerge may be set only after the overlap
        // began.
        MergeContact(other, false);
    }
}

void Item::onTriggerExit(eng::Collider& other) {
    if (other.object().compareTag(kPoolTag)) {
        if (playPressed()) return;
        insidePool = false;
        // A loose item is brought back at once. For a held one only the flag changes, and Release
        // acts on it when the finger lifts.
        if (!isHoldingMe) SnapBack(false);
    } else {
        MergeContact(other, true);
    }
}

void Item::MergeContact(eng::Collider& other, bool overlapEnds) {
    Item* partner = ItemOfMagnet(other);
    // An item's own magnet surrounds its own collider, so it meets itself here too.
    if (!partner || partner == this) return;
    if (overlapEnds) {
        // If another partner's magnet is still overlapped, the next stay event sets the flag
        // again.
        if (partner->canMerge) isTouching = false;
        return;
    }
    if (IsFinal() || partner->IsFinal()) return;
    // Level and category must both match: a level 2 item finds no partner in a level 3 one of the
    // same category.
    if (partner->level != level || partner->category != category || !partner->canMerge) return;
    currentCollision = partner;
    // Both items of a pair can report the contact, but only the one being held counts as touching,
    // so only its release can start the merge.
    if (partner->itemType == itemType) isTouching = isHoldingMe;
}

// Reached from the pit's trigger and from the stray timer in onUpdate. The item lives on briefly
// after the first call, so doOnce keeps a second call from loading another replacement.
void Item::FellIntoPit() {
    if (doOnce) return;
    doOnce = true;
    ItemsManager* manager = ItemsManager::Instance();
    Pool* pool = Pool::Instance();
    const ItemEvolutionSO* chain = manager ? manager->GetEvolutionSO(category) : nullptr;
    const ItemTemplate* copy = chain ? chain->GetItem(itemType, level) : nullptr;
    // The replacement is a new item built from the same template at the pool's spawn point. If the
    // chain or template is not found, this item is removed without one.
    if (manager && pool && copy) manager->LoadItem(*copy, pool->PointToSpawn().position());
    if (manager) manager->RemoveItem(*this);
    if (eng::Outline* o = outline.get()) o->setEnabled(false);
    world().destroy(object(), kPitDestroyDelay);
}

}  // namespace game
