/*
 * Mirrors the engine's rigidbodies and colliders as records and drives a Bullet world from them.
 * Game-side changes mostly just set flags or queue records; sync() then scans transforms, rebuilds
 * what changed in structure, pushes poses and clears the flags, in that order. step() syncs,
 * applies forces, lets Bullet advance once, writes poses and velocities back, and finally sends
 * trigger events from the pairs found on the way. Ray casts sync too, take candidates from the
 * broadphase and test each collider's shape. Removed records are marked dead and freed by a later
 * structural flush.
 */
#include "engine/physics/internal/BulletWorld.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/Axis.h"
#include "engine/physics/internal/RayShapes.h"
#include "engine/physics/internal/ShapeOverlap.h"

namespace eng::detail {

namespace {

btVector3 bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion bt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Vec3 vec(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
Quat quat(const btQuaternion& q) {
    return {float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}
Vec3 absVec(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Scale is left out on purpose: Bullet poses hold rotation and position alone, and buildShape
// bakes the scale into the shape.
btTransform poseOf(const Transform& t) {
    return btTransform(bt(t.rotation()), bt(t.position()));
}

// Positions may differ by up to 1e-5. Rotations are compared by the absolute dot product because q
// and -q are the same rotation; the limit of 1 - 1e-6 allows a turn of about 0.003 radians.
bool samePose(const btTransform& a, const btTransform& b) {
    constexpr btScalar kEps = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kEps * kEps) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(qa.dot(qb)) > 1 - 1e-6f;
}

// Everything that collides shares one group bit and accepts all bits. An object with detection off
// is added with group 0 and mask 0 instead, which the first two tests of PairFilter turn away.
constexpr int kGroupOn = 1;
constexpr int kMaskAll = -1;

RecordBase* recordOf(const btCollisionObject* o) {
    return static_cast<RecordBase*>(o->getUserPointer());
}

// Null for a static collider, which has no body above it.
BodyRecord* owningBody(RecordBase* r) {
    if (!r) return nullptr;
    if (r->kind == RecordBase::Kind::Body) return static_cast<BodyRecord*>(r);
    return static_cast<ColliderRecord*>(r)->owner;
}

bool isTrigger(RecordBase* r) {
    return r && r->kind == RecordBase::Kind::Collider && static_cast<ColliderRecord*>(r)->trigger;
}

// Which pairs Bullet may look at: never two parts of one body; a solid pair only when something in it moves;
// a trigger pair only when a body is involved.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        RecordBase* r0 = recordOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        RecordBase* r1 = recordOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!r0 || !r1) return false;
        BodyRecord* b0 = owningBody(r0);
        BodyRecord* b1 = owningBody(r1);
        if (b0 && b0 == b1) return false;
        if (isTrigger(r0) || isTrigger(r1)) return b0 || b1;
        // A mesh below a dynamic body has its own Collider record, so it does not count as moving:
        // against a static floor the pair is dropped, against a dynamic box body it passes. The
        // kind test comes first and also guarantees that the body pointer is not null.
        bool moving0 = r0->kind == RecordBase::Kind::Body && !b0->kinematic;
        bool moving1 = r1->kind == RecordBase::Kind::Body && !b1->kinematic;
        return moving0 || moving1;
    }
};

// A dynamic body below another in the hierarchy is its cargo: the carrier already takes it along, so a
// contact between the two holds the cargo up and leaves the carrier as if it were fixed. A pile on a wagon
// then weighs nothing on the train, however high it grows.
bool carries(const btCollisionObject* carrier, const btCollisionObject* cargo) {
    RecordBase* a = recordOf(carrier);
    RecordBase* b = recordOf(cargo);
    if (!a || !b || a->kind != RecordBase::Kind::Body || b->kind != RecordBase::Kind::Body) return false;
    const BodyRecord* up = static_cast<BodyRecord*>(b)->parent;
    // Looks at up to 64 ancestors, so the walk ends even if the parent links ever formed a loop.
    // For a crate on a wagon on a train, both the wagon and the train count as carriers of the
    // crate.
    for (int depth = 0; up && depth < 64; up = up->parent, ++depth)
        if (up == a) return true;
    return false;
}

class CargoSolver : public btSequentialImpulseConstraintSolver {
public:
    void convertContacts(btPersistentManifold** manifolds, int count,
                         const btContactSolverInfo& info) override {
        for (int i = 0; i < count; ++i) {
            btPersistentManifold* m = manifolds[i];
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            // The solver reads the bodies from the manifold; the carrier stands in as a fixed object for this
            // one conversion and is put back at once.
            if (carries(a, b))
                m->setBodies(&fixed_, b);
            else if (carries(b, a))
                m->setBodies(a, &fixed_);
            convertContact(m, info);
            // The real bodies must be back before the next user of the manifold: collectPairs and
            // Bullet's own contact bookkeeping read them from there.
            m->setBodies(a, b);
        }
    }

private:
    // A plain btCollisionObject is no btRigidBody, so the solver treats it as immovable, with no
    // velocity and no inverse mass.
    btCollisionObject fixed_;
};

// Maps one side of a contact to its collider. For a compound body the index is the child number,
// which equals the position in solids because rebuildBody adds the children in that order. An
// index out of range gives null, and so does a body without a compound that does not have exactly
// one solid. An object with its own Collider record ignores the index, which for a mesh is not a
// child number.
ColliderRecord* colliderOf(const btCollisionObject* o, int index) {
    RecordBase* r = recordOf(o);
    if (!r) return nullptr;
    if (r->kind == RecordBase::Kind::Collider) return static_cast<ColliderRecord*>(r);
    auto* b = static_cast<BodyRecord*>(r);
    if (b->compound)
        return index >= 0 && size_t(index) < b->solids.size() ? b->solids[size_t(index)] : nullptr;
    return b->solids.size() == 1 ? b->solids[0] : nullptr;
}

// The world whose step is running, for the near callback (a plain function).
thread_local BulletWorld* t_stepping = nullptr;

}  // namespace

// Bullet multiplies the friction of the two touching objects, so every object gets the square root
// of the wanted pair value: for 0.6 each side has about 0.775, and 0.775 * 0.775 is 0.6 again. A
// negative setting counts as 0.
BulletWorld::BulletWorld(const PhysicsSettings& settings)
    : gravity_(settings.gravity), pairFriction_(std::sqrt(std::max(0.0f, settings.friction))) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<CargoSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(bt(gravity_));
    world_->getSolverInfo().m_numIterations = std::max(1, settings.solverIterations);
    world_->getSolverInfo().m_leastSquaresResidualThreshold = std::max(0.0f, settings.solverResidual);
    // Static objects sleep; whoever moves one refreshes its box.
    world_->setForceUpdateAllAabbs(false);
    dispatcher_->setNearCallback(&BulletWorld::nearCallback);
    filter_ = std::make_unique<PairFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Stands in as the shape of a body without solid colliders, since a Bullet body needs some
    // shape to be added to the world.
    emptyShape_ = std::make_unique<btCompoundShape>(false);
}

// The Bullet objects leave the world first, because it holds plain pointers to them. detachAll
// then cuts the links from the components, which may outlive this world.
BulletWorld::~BulletWorld() {
    for (auto& b : bodies_)
        if (b->inWorld) world_->removeRigidBody(b->body.get());
    for (auto& c : colliders_)
        if (c->inWorld) world_->removeCollisionObject(c->object.get());
    detachAll();
}

// Clears both directions of the link between component and record. Afterwards a Rigidbody finds
// physics_ null, so its setters, onDisable and destructor no longer call in here. Records already
// dead are skipped: their component pointer was cleared on removal.
void BulletWorld::detachAll() {
    for (auto& b : bodies_) {
        if (b->dead || !b->rb) continue;
        b->rb->physics_ = nullptr;
        b->rb->record_ = nullptr;
        b->rb = nullptr;
        b->dead = true;
    }
    for (auto& c : colliders_) {
        if (c->dead || !c->collider) continue;
        c->collider->physics_ = nullptr;
        c->collider->record_ = nullptr;
        c->collider = nullptr;
        c->dead = true;
    }
    pairs_.clear();
    liveBodies_ = liveColliders_ = 0;
}

// ---- registration
// ------------------------------------------------------------------------------------------

ColliderRecord* BulletWorld::add(Collider& c) {
    auto r = std::make_unique<ColliderRecord>();
    r->collider = &c;
    r->tf = &c.transform();
    // Bodies and colliders draw from one rising counter. Trigger pairs put the collider with the
    // lower number first, so a pair found as (B, A) and one found as (A, B) end up equal.
    r->seq = nextSeq_++;
    r->trigger = c.isTrigger();
    ColliderRecord* p = r.get();
    colliders_.push_back(std::move(r));
    // Nothing reaches Bullet yet; the next sync finds the owner and builds the shape.
    structureDirty_ = true;
    ++liveColliders_;
    return p;
}

// The component pointer is dropped at once, while the record stays until purgeDead because a
// compound may still use its shape. Marking the owner dirty gets that compound rebuilt without it.
// Since its pairs go too, removing a collider inside a trigger sends no exit event.
void BulletWorld::remove(ColliderRecord* r) {
    if (!r || r->dead) return;
    r->dead = true;
    r->collider = nullptr;
    dropPairsOf(r);
    if (r->owner) r->owner->dirty = true;
    structureDirty_ = true;
    --liveColliders_;
}

void BulletWorld::changed(ColliderRecord* r) {
    if (!r || r->dead) return;
    r->dirty = true;
    if (r->owner) r->owner->dirty = true;
    structureDirty_ = true;
}

BodyRecord* BulletWorld::add(Rigidbody& b) {
    auto r = std::make_unique<BodyRecord>();
    r->rb = &b;
    r->tf = &b.transform();
    r->seq = nextSeq_++;
    BodyRecord* p = r.get();
    bodies_.push_back(std::move(r));
    bodyAt_.emplace(p->tf, p);  // a second body on one object adds nothing to the first
    structureDirty_ = true;
    ++liveBodies_;
    return p;
}

void BulletWorld::remove(BodyRecord* r) {
    if (!r || r->dead) return;
    r->dead = true;
    r->rb = nullptr;
    // Erases the entry only if it belongs to this record: a second body on the same object never
    // got into the map, and its removal must not unregister the first.
    if (auto it = bodyAt_.find(r->tf); it != bodyAt_.end() && it->second == r) bodyAt_.erase(it);
    // The colliders live on under another owner or none. With their old pairs gone, whatever still
    // overlaps at the next step starts over with an enter event.
    for (auto& c : colliders_)
        if (!c->dead && c->owner == r) dropPairsOf(c.get());
    structureDirty_ = true;
    --liveBodies_;
}

// Two levels of change: a structural one takes the body out and rebuilds it, any other just queues
// it for pushProps. The propsDirty flag keeps a body from being queued twice, however many setters
// run between two syncs.
void BulletWorld::changed(BodyRecord* r, bool structure) {
    if (!r || r->dead) return;
    if (structure) {
        r->dirty = true;
        structureDirty_ = true;
    } else if (!r->propsDirty) {
        r->propsDirty = true;
        propsDirty_.push_back(r);
    }
}

void BulletWorld::setGravity(Vec3 g) {
    gravity_ = g;
    world_->setGravity(bt(g));
    // Bodies are flagged to ignore the world's gravity, so each live one has to be given the new
    // value by pushProps.
    for (auto& b : bodies_) changed(b.get(), false);
}

// Pairs hold plain record pointers, so they have to go before the record is freed.
void BulletWorld::dropPairsOf(const ColliderRecord* r) {
    std::erase_if(pairs_, [&](const Pair& p) { return p.a == r || p.b == r; });
}

// ---- structure
// ----------------------------------------------------------------------------------------------

BodyRecord* BulletWorld::ownerAbove(Transform* t) const {
    // Starts at t itself. Colliders pass their own transform, so a body on the same object owns
    // them; bodies pass the parent's, or they would find themselves. The nearest live body wins.
    for (; t; t = t->parent()) {
        auto it = bodyAt_.find(t);
        if (it != bodyAt_.end() && !it->second->dead) return it->second;
    }
    return nullptr;
}

void BulletWorld::scanChanges() {
    changedBodies_.clear();
    changedColliders_.clear();
    for (auto& up : bodies_) {
        // Bodies are scanned before colliders because a collider on its body's transform copies
        // the body's changed flag below.
        BodyRecord& b = *up;
        if (b.dead) continue;
        b.changed = b.tf->hasChanged();
        if (!b.changed) continue;
        changedBodies_.push_back(&b);
        if (ownerAbove(b.tf->parent()) != b.parent) structureDirty_ = true;
    }
    for (auto& up : colliders_) {
        ColliderRecord& c = *up;
        if (c.dead) continue;
        // Most colliders sit on their body's own transform: no second look needed.
        bool onOwner = c.owner && c.tf == c.owner->tf && !c.owner->dead;
        c.changed = onOwner ? c.owner->changed : c.tf->hasChanged();
        if (!c.changed) continue;
        changedColliders_.push_back(&c);
        // Already due for a rebuild, which reads owner and scale afresh.
        if (c.dirty) continue;
        // Re-parented under another body (or out from under one)?
        bool sameOwner = onOwner || (c.owner && c.tf->parent() == c.owner->tf);
        if (!sameOwner && ownerAbove(c.tf) != c.owner) {
            changed(&c);
            continue;
        }
        // Size is part of the shape, so a new scale means a rebuild, whereas a plain move is left
        // to pushPoses.
        Vec3 s = c.tf->lossyScale();
        if (!approxEqual(s, c.bakedScale)) changed(&c);
    }
}

void BulletWorld::purgeDead() {
    // These lists hold plain pointers and pushPoses walks them after the flush, by which time the
    // dead records have been freed.
    std::erase_if(propsDirty_, [](const BodyRecord* b) { return b->dead; });
    std::erase_if(changedBodies_, [](const BodyRecord* b) { return b->dead; });
    std::erase_if(changedColliders_, [](const ColliderRecord* c) { return c->dead; });
    bool anyBody = false;
    for (auto& b : bodies_) {
        if (!b->dead) continue;
        anyBody = true;
        if (b->inWorld) world_->removeRigidBody(b->body.get());
        b->inWorld = false;
        for (auto& c : colliders_)
            if (c->owner == b.get()) {
                // With the owner cleared, the pass in flushStructure looks for the next body
                // above; if there is none, the collider becomes a static object of its own.
                c->owner = nullptr;
                c->dirty = true;
            }
    }
    if (anyBody) {
        // Moved rather than destroyed, as live records can still point here, for example through
        // parent, until flushStructure has relinked them. The move leaves null entries, which the
        // erase then drops while keeping the order of the rest.
        for (auto& b : bodies_)
            if (b->dead) bodyGraveyard_.push_back(std::move(b));
        std::erase_if(bodies_, [](const std::unique_ptr<BodyRecord>& b) { return !b; });
    }
    bool anyCollider = false;
    for (auto& c : colliders_) {
        if (!c->dead) continue;
        anyCollider = true;
        if (c->mesh) meshesToSweep_ = true;
        removeOwnObject(*c);
    }
    if (anyCollider) {
        // A live body's compound may still refer to a dead collider's shape; the graveyard keeps
        // it alive until the rebuild has replaced that compound.
        for (auto& c : colliders_)
            if (c->dead) graveyard_.push_back(std::move(c));
        std::erase_if(colliders_, [](const std::unique_ptr<ColliderRecord>& c) { return !c; });
    }
}

void BulletWorld::flushStructure() {
    // A rebuild may find more to rebuild (a moved child needing a compound); two rounds settle it.
    for (int round = 0; round < 2 && structureDirty_; ++round) {
        structureDirty_ = false;
        purgeDead();

        for (auto& up : colliders_) {
            ColliderRecord& c = *up;
            BodyRecord* o = ownerAbove(c.tf);
            if (o != c.owner) {
                // Both the old and the new owner need a rebuild: one loses a part, the other gains
                // it.
                if (c.owner) c.owner->dirty = true;
                c.owner = o;
                c.dirty = true;
            }
            if (c.dirty && c.owner) c.owner->dirty = true;
        }
        for (auto& b : bodies_) b->parent = ownerAbove(b->tf->parent());
        byDepth_.clear();
        for (auto& b : bodies_) {
            int depth = 0;
            // The bound on depth ends the count even if the parent links formed a loop. A train
            // gets 0, its wagon 1 and a crate on the wagon 2.
            for (BodyRecord* p = b->parent; p && depth <= int(bodies_.size()); p = p->parent) ++depth;
            b->depth = depth;
            byDepth_.push_back(b.get());
        }
        // writeBack relies on parents coming before their children. The stable sort keeps
        // registration order among bodies of equal depth, so equal inputs run in the same order.
        std::stable_sort(byDepth_.begin(), byDepth_.end(),
                         [](const BodyRecord* a, const BodyRecord* b) { return a->depth < b->depth; });

        // Take out everything about to change before any shape is replaced.
        for (auto& b : bodies_) {
            if (b->dirty && b->inWorld) {
                world_->removeRigidBody(b->body.get());
                b->inWorld = false;
            }
        }
        for (auto& up : colliders_) {
            ColliderRecord& c = *up;
            // Triggers, meshes and colliders without a body get a Bullet object of their own; the
            // other solids become part of their body's shape. A change from one kind to the other
            // shows here as an object that is no longer wanted.
            bool own = !c.owner || c.collider->isTrigger() || c.collider->shape() == Collider::Shape::Mesh;
            if (c.object && (!own || c.dirty)) removeOwnObject(c);
        }
        // Bodies come before the separate objects, because rebuildOwnObject reads the pose of the
        // owner's Bullet body.
        for (auto& b : bodies_)
            if (b->dirty) rebuildBody(*b);
        for (auto& b : bodies_) b->attached.clear();
        for (auto& up : colliders_) {
            ColliderRecord& c = *up;
            bool own = !c.owner || c.collider->isTrigger() || c.collider->shape() == Collider::Shape::Mesh;
            if (own && !c.object) rebuildOwnObject(c);
            if (c.owner && c.object) c.owner->attached.push_back(&c);
            // Cleared last, since both rebuildBody and rebuildOwnObject use the flag to decide
            // whether the shape must be built again.
            c.dirty = false;
        }
    }
    // By now no compound uses a dead collider's shape. This also has to precede the mesh sweep:
    // dead records hold a share of their mesh and would keep its count above 1.
    graveyard_.clear();
    bodyGraveyard_.clear();
    // Every slope of a scene is a fresh mesh; without this each reload would keep the last one's for good.
    if (meshesToSweep_) {
        meshesToSweep_ = false;
        // A count of 1 means the cache holds the last share, so no collider record and no other
        // owner uses the mesh any more.
        std::erase_if(meshes_, [](const auto& entry) { return entry.second.mesh.use_count() == 1; });
    }
}

void BulletWorld::buildShape(ColliderRecord& c) {
    Collider& col = *c.collider;
    Vec3 s = c.tf->lossyScale();
    Vec3 a = absVec(s);
    // Remembered so that scanChanges can tell when the shape no longer fits the object's scale.
    c.bakedScale = s;
    c.shape.reset();
    if (c.mesh) meshesToSweep_ = true;
    c.mesh.reset();
    // Lower limit for half extents and radii, so a zero size or a zero scale still gives a shape
    // with some volume.
    constexpr float kMin = 1e-4f;
    switch (col.shape()) {
        case Collider::Shape::Box: {
            auto& box = static_cast<BoxCollider&>(col);
            Vec3 he = scale(absVec(box.size()), a) * 0.5f;
            he = {std::max(he.x, kMin), std::max(he.y, kMin), std::max(he.z, kMin)};
            c.halfExtents = he;
            auto shape = std::make_unique<btBoxShape>(bt(he));
            // The collision margin must stay well inside a thin box. Half extents (1, 0.1, 1) give
            // 0.025, a quarter of the thinnest; for (1, 1, 1) the cap of 0.04 applies.
            shape->setMargin(std::min(0.04f, 0.25f * std::min({he.x, he.y, he.z})));
            c.shape = std::move(shape);
            break;
        }
        case Collider::Shape::Sphere: {
            auto& sphere = static_cast<SphereCollider&>(col);
            c.radius = std::max(std::fabs(sphere.radius()) * std::max({a.x, a.y, a.z}), kMin);
            c.shape = std::make_unique<btSphereShape>(c.radius);
            break;
        }
        case Collider::Shape::Capsule: {
            auto& cap = static_cast<CapsuleCollider&>(col);
            int axis = std::clamp(cap.direction(), 0, 2);
            // The radius follows the larger scale of the two axes across the capsule, the height
            // the scale along it. The height includes both caps, so it is at least 2r, and Bullet
            // is given only the straight part. Direction 1, radius 0.5 and height 2 under scale
            // (1, 2, 3) give r = 1.5, h = 4 and a straight part of 1, hence a halfSegment of 0.5.
            float across = std::max(component(a, (axis + 1) % 3), component(a, (axis + 2) % 3));
            float r = std::max(std::fabs(cap.radius()) * across, kMin);
            float h = std::max(std::fabs(cap.height()) * component(a, axis), 2 * r);
            c.radius = r;
            c.halfSegment = (h - 2 * r) * 0.5f;
            c.axis = axis;
            if (axis == 0)
                c.shape = std::make_unique<btCapsuleShapeX>(r, h - 2 * r);
            else if (axis == 1)
                c.shape = std::make_unique<btCapsuleShape>(r, h - 2 * r);
            else
                c.shape = std::make_unique<btCapsuleShapeZ>(r, h - 2 * r);
            break;
        }
        case Collider::Shape::Mesh: {
            const auto& mesh = static_cast<MeshCollider&>(col).mesh();
            // An empty mesh leaves the shape null; rebuildOwnObject then creates no object and the
            // collider takes part in nothing.
            if (!mesh || mesh->triangleCount() == 0 || mesh->vertices.empty()) break;
            // The triangle tree is built once per mesh and shared by the colliders that use it.
            // Bullet reads vertices and indices in place through raw pointers, so the cache keeps
            // a share of the mesh, and its arrays must not change while they are in use.
            MeshCache& cache = meshes_[mesh.get()];
            if (!cache.bvh) {
                cache.mesh = mesh;
                btIndexedMesh part;
                part.m_numTriangles = int(mesh->triangleCount());
                part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
                part.m_triangleIndexStride = 3 * sizeof(uint32_t);
                part.m_numVertices = int(mesh->vertices.size());
                part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
                part.m_vertexStride = sizeof(Vec3);
                part.m_indexType = PHY_INTEGER;
                part.m_vertexType = PHY_FLOAT;
                cache.array = std::make_unique<btTriangleIndexVertexArray>();
                cache.array->addIndexedMesh(part, PHY_INTEGER);
                cache.bvh = std::make_unique<btBvhTriangleMeshShape>(cache.array.get(), true);
            }
            // The scale sits in a thin wrapper per collider, so differently scaled colliders share
            // one tree. It keeps its sign, unlike for the other shapes, and so can mirror the
            // mesh.
            c.shape = std::make_unique<btScaledBvhTriangleMeshShape>(cache.bvh.get(), bt(s));
            c.mesh = mesh;
            break;
        }
    }
}

btTransform BulletWorld::colliderWorld(const ColliderRecord& c) const {
    Vec3 center;
    switch (c.collider->shape()) {
        case Collider::Shape::Box:
            center = static_cast<const BoxCollider*>(c.collider)->center();
            break;
        case Collider::Shape::Sphere:
            center = static_cast<const SphereCollider*>(c.collider)->center();
            break;
        case Collider::Shape::Capsule:
            center = static_cast<const CapsuleCollider*>(c.collider)->center();
            break;
        case Collider::Shape::Mesh:
            break;
    }
    // The centre offset goes through the full transform, scale included, but the resulting pose
    // carries no scale: that is already in the shape.
    return btTransform(bt(c.tf->rotation()), bt(c.tf->transformPoint(center)));
}

void BulletWorld::rebuildBody(BodyRecord& b) {
    b.solids.clear();
    for (auto& up : colliders_) {
        ColliderRecord& c = *up;
        if (c.owner != &b || c.collider->isTrigger() || c.collider->shape() == Collider::Shape::Mesh)
            continue;
        if (c.dirty || !c.shape) buildShape(c);
        if (!c.shape) continue;
        c.trigger = false;
        // Relative to the body's unscaled pose, so body pose times local gives back the collider's
        // world pose.
        c.local = poseOf(*b.tf).inverse() * colliderWorld(c);
        b.solids.push_back(&c);
    }
    btCollisionShape* shape = emptyShape_.get();
    b.compound.reset();
    // A single solid that sits exactly on the body is used without a compound. The pose is then
    // set to a true identity to drop the remainder within tolerance, and childIndex -1 tells
    // pushPoses that a later offset needs a rebuild.
    if (b.solids.size() == 1 && samePose(b.solids[0]->local, btTransform::getIdentity())) {
        b.solids[0]->local.setIdentity();
        b.solids[0]->childIndex = -1;
        shape = b.solids[0]->shape.get();
    } else if (!b.solids.empty()) {
        // The flag asks Bullet for a bounding tree over the children, worth having from nine parts
        // on; for fewer, a plain walk will do.
        b.compound = std::make_unique<btCompoundShape>(b.solids.size() > 8);
        for (size_t i = 0; i < b.solids.size(); ++i) {
            b.compound->addChildShape(b.solids[i]->local, b.solids[i]->shape.get());
            b.solids[i]->childIndex = int(i);
        }
        shape = b.compound.get();
    }

    Rigidbody& rb = *b.rb;
    b.kinematic = rb.isKinematic();
    b.detect = rb.detectCollisions();
    if (!b.body) {
        // The mass of 1 is a placeholder; pushProps below sets the real mass and inertia.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
    } else {
        b.body->setCollisionShape(shape);
    }
    b.body->setCollisionFlags(b.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    // Without this flag addRigidBody would overwrite the gravity pushProps has just set, and a
    // body with useGravity off would fall.
    b.body->setFlags(BT_DISABLE_WORLD_GRAVITY);
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    b.body->setDamping(0, 0);
    b.body->setFriction(pairFriction_);
    b.body->setRestitution(0);
    btTransform pose = poseOf(*b.tf);
    b.body->setCenterOfMassTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    rb.velocitySet_ = rb.angularVelocitySet_ = true;  // carry the body's velocity over the rebuild
    pushProps(b);
    bool collides = b.detect && !b.solids.empty();
    // A body that does not collide still joins the world, so forces and gravity keep moving it.
    world_->addRigidBody(b.body.get(), collides ? kGroupOn : 0, collides ? kMaskAll : 0);
    b.inWorld = true;
    // A new serial tells follow() that the objects attached to this body are out of place.
    ++b.poseSerial;
    b.dirty = false;
}

void BulletWorld::pushProps(BodyRecord& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    uint32_t f = rb.constraints();
    // One factor per world axis, 0 for frozen and 1 for free. kFreezePositionY gives (1, 0, 1),
    // which removes the y part of a velocity being set and, through the linear factor, of later
    // changes.
    btVector3 lin((f & kFreezePositionX) ? 0 : 1, (f & kFreezePositionY) ? 0 : 1,
                  (f & kFreezePositionZ) ? 0 : 1);
    btVector3 ang((f & kFreezeRotationX) ? 0 : 1, (f & kFreezeRotationY) ? 0 : 1,
                  (f & kFreezeRotationZ) ? 0 : 1);
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // A kinematic body reads as standing still, and a velocity set on it is dropped instead of
        // coming back when it turns dynamic.
        rb.velocity_ = rb.angularVelocity_ = {};
    } else {
        // Bullet takes an inertia of 0 as impossible to turn, so a dynamic body without solid
        // colliders moves under forces but does not spin up under torque.
        btVector3 inertia(0, 0, 0);
        if (!b.solids.empty()) body.getCollisionShape()->calculateLocalInertia(rb.mass(), inertia);
        body.setMassProps(rb.mass(), inertia);
        // Copied only when game code or a rebuild asked for it; otherwise the velocity Bullet
        // holds stays as it is.
        if (rb.velocitySet_) body.setLinearVelocity(bt(rb.velocity_) * lin);
        if (rb.angularVelocitySet_) body.setAngularVelocity(bt(rb.angularVelocity_) * ang);
    }
    rb.velocitySet_ = rb.angularVelocitySet_ = false;
    body.setLinearFactor(lin);
    body.setAngularFactor(ang);
    body.updateInertiaTensor();
    // Has to follow setMassProps, because Bullet stores gravity as a force for the body's current
    // mass.
    body.setGravity(rb.useGravity() && !b.kinematic ? bt(gravity_) : btVector3(0, 0, 0));
    b.propsDirty = false;
}

void BulletWorld::rebuildOwnObject(ColliderRecord& c) {
    if (c.dirty || !c.shape) buildShape(c);
    if (!c.shape) return;
    c.trigger = c.collider->isTrigger();
    c.childIndex = -1;
    c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.shape.get());
    o.setUserPointer(&c);
    // An object below a body is kinematic, since follow() moves it along; one without a body is
    // static.
    int flags = c.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setFriction(pairFriction_);
    o.setRestitution(0);
    bool collides = true;
    if (c.owner) {
        c.local = poseOf(*c.owner->tf).inverse() * colliderWorld(c);
        // Placed from the Bullet body rather than from its own transform, so body and attachment
        // agree. Taking over the body's serial marks it as up to date for follow().
        o.setWorldTransform(c.owner->body->getWorldTransform() * c.local);
        o.forceActivationState(DISABLE_DEACTIVATION);
        c.ownerPoseSerial = c.owner->poseSerial;
        collides = c.owner->detect;
    } else {
        o.setWorldTransform(colliderWorld(c));
        o.forceActivationState(ISLAND_SLEEPING);
    }
    world_->addCollisionObject(&o, collides ? kGroupOn : 0, collides ? kMaskAll : 0);
    c.inWorld = true;
}

void BulletWorld::removeOwnObject(ColliderRecord& c) {
    if (c.object && c.inWorld) world_->removeCollisionObject(c.object.get());
    // Only the Bullet object goes. The shape stays in the record and is reused unless the collider
    // is dirty.
    c.object.reset();
    c.inWorld = false;
}

// ---- poses
// --------------------------------------------------------------------------------------------------

void BulletWorld::sync() {
    // Queries come in bursts (a ray for every blob shadow of a frame): when nothing has moved, come or gone
    // since the last sync, the scan of every body and collider would find nothing.
    if (!structureDirty_ && propsDirty_.empty() && Transform::poseStamp() == syncedPoseStamp_) return;
    // The order matters: the scan sets the flags the flush acts on, and poses can be pushed only
    // to bodies the flush has put in the world.
    scanChanges();
    flushStructure();
    pushPoses();
    // pushPoses may find a solid that has moved off its body and now needs a compound; this builds
    // it before the caller goes on.
    if (structureDirty_) flushStructure();
    clearChangeFlags(false);
    syncedPoseStamp_ = Transform::poseStamp();
}

void BulletWorld::follow(BodyRecord& b, bool refreshAabbs) {
    // Moves a body's triggers and meshes to its current pose. The serial shows whether one is
    // already there, so repeated calls for the same body cost little.
    for (ColliderRecord* c : b.attached) {
        if (!c->inWorld || c->ownerPoseSerial == b.poseSerial) continue;
        c->object->setWorldTransform(b.body->getWorldTransform() * c->local);
        c->ownerPoseSerial = b.poseSerial;
        if (refreshAabbs) world_->updateSingleAabb(c->object.get());
    }
}

void BulletWorld::pushPoses() {
    // A body rebuilt in this sync has had its properties pushed and its flag cleared, so it is
    // passed over here.
    for (BodyRecord* b : propsDirty_)
        if (b->propsDirty && b->inWorld) pushProps(*b);
    propsDirty_.clear();
    for (BodyRecord* bp : changedBodies_) {
        BodyRecord& b = *bp;
        if (!b.inWorld) continue;
        btTransform pose = poseOf(*b.tf);
        b.body->setCenterOfMassTransform(pose);
        // For a kinematic body setCenterOfMassTransform leaves the old pose as the interpolation
        // pose, and Bullet derives a velocity from the difference. Setting both to the new pose
        // makes the move a teleport.
        b.body->setInterpolationWorldTransform(pose);
        if (b.kinematic) {
            b.body->setLinearVelocity(btVector3(0, 0, 0));
            b.body->setAngularVelocity(btVector3(0, 0, 0));
        }
        ++b.poseSerial;
        world_->updateSingleAabb(b.body.get());
    }
    for (ColliderRecord* cp : changedColliders_) {
        ColliderRecord& c = *cp;
        if (c.dead || !c.collider) continue;
        if (!c.owner) {
            if (c.inWorld) {
                // A static collider has no body to follow, so its pose comes straight from its own
                // transform.
                c.object->setWorldTransform(colliderWorld(c));
                world_->updateSingleAabb(c.object.get());
            }
            continue;
        }
        BodyRecord& b = *c.owner;
        if (c.tf == b.tf || !b.inWorld) continue;  // moved with its body, nothing relative changed
        btTransform local = poseOf(*b.tf).inverse() * colliderWorld(c);
        if (samePose(local, c.local)) continue;
        if (c.object) {
            c.local = local;
            c.ownerPoseSerial = 0;  // follow() below moves it
        } else if (c.childIndex < 0) {
            // The body used this shape directly; it needs a compound now.
            b.dirty = true;
            structureDirty_ = true;
        } else {
            c.local = local;
            b.compound->updateChildTransform(c.childIndex, local, true);
            // Moving a part changes the inertia of the whole, which pushProps computes again from
            // the compound.
            pushProps(b);
            world_->updateSingleAabb(b.body.get());
        }
    }
    for (BodyRecord* b : changedBodies_)
        if (b->inWorld) follow(*b, true);
    // Catches attached colliders that were moved while their body stayed where it was.
    for (ColliderRecord* c : changedColliders_)
        if (c->owner && c->object && c->inWorld) follow(*c->owner, true);
}

void BulletWorld::clearChangeFlags(bool everything) {
    if (everything) {
        for (auto& b : bodies_)
            if (!b->dead) b->tf->setHasChanged(false);
        // Colliders on their body's own transform are left out, as the loop above has cleared that
        // flag.
        for (auto& c : colliders_)
            if (!c->dead && (!c->owner || c->tf != c->owner->tf)) c->tf->setHasChanged(false);
    } else {
        for (BodyRecord* b : changedBodies_)
            if (!b->dead) b->tf->setHasChanged(false);
        for (ColliderRecord* c : changedColliders_)
            if (!c->dead) c->tf->setHasChanged(false);
    }
    for (BodyRecord* b : changedBodies_) b->changed = false;
    for (ColliderRecord* c : changedColliders_) c->changed = false;
    changedBodies_.clear();
    changedColliders_.clear();
}

// ---- step
// ---------------------------------------------------------------------------------------------------

void BulletWorld::applyForces(float dt) {
    for (auto& up : bodies_) {
        BodyRecord& b = *up;
        if (!b.inWorld) continue;
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        // The pose at the start of the step; writeBack derives from it how far this body carried
        // the bodies below it.
        b.before = body.getWorldTransform();
        if (!b.kinematic) {
            float invMass = 1.0f / rb.mass();
            // With mass 2 and dt 0.02, a Force of 10 adds 10 / 2 * 0.02 = 0.1, while an Impulse of
            // 10 adds 5 whatever the step length.
            Vec3 dv =
                (rb.force_ * invMass + rb.acceleration_) * dt + rb.impulse_ * invMass + rb.velocityChange_;
            btVector3 v = body.getLinearVelocity() + bt(dv) * body.getLinearFactor();
            btVector3 turn = bt(rb.torque_ * dt + rb.angularImpulse_);
            btVector3 w = body.getAngularVelocity() +
                          (body.getInvInertiaTensorWorld() * turn) * body.getAngularFactor();
            // Drag 1 at dt 0.02 keeps 98 % of the speed. From drag 50 on the factor would reach 0
            // or less, and the limit stops the body instead of reversing it.
            v *= std::max(0.0f, 1.0f - rb.drag() * dt);
            const float top = rb.maxLinearVelocity();
            // The default limit is infinite and the comparison then fails. When it holds, the
            // length is above 0, so the division is sound. Gravity and contacts act later in the
            // step and are not covered by this limit.
            if (v.length2() > top * top) v *= top / v.length();
            body.setLinearVelocity(v);
            body.setAngularVelocity(w * std::max(0.0f, 1.0f - rb.angularDrag() * dt));
        }
        // Cleared for kinematic bodies as well, or the forces would pile up and all act at once
        // when the body turns dynamic.
        rb.force_ = rb.acceleration_ = rb.impulse_ = rb.velocityChange_ = {};
        rb.torque_ = rb.angularImpulse_ = {};
    }
}

void BulletWorld::writeBack() {
    // Parents first: setting a parent's transform carries its children along, and each dynamic
    // child then gets its own final pose on top.
    for (BodyRecord* bp : byDepth_) {
        BodyRecord& b = *bp;
        if (!b.inWorld) continue;
        Rigidbody& rb = *b.rb;
        bool parentMoves = b.parent && b.parent->inWorld && !b.parent->kinematic;
        if (b.kinematic) {
            // Its transform was carried by the parent's write-back; the body follows.
            if (parentMoves) {
                btTransform pose = poseOf(*b.tf);
                b.body->setCenterOfMassTransform(pose);
                b.body->setInterpolationWorldTransform(pose);
                ++b.poseSerial;
            }
            continue;
        }
        btTransform pose = b.body->getWorldTransform();
        if (parentMoves) {
            // Adds the parent's motion over this step to the child's own. If the parent went from
            // x = 0 to 1 and Bullet took the child from 3 to 3.2, the child ends at 4.2. The
            // parent's pose already includes what its own parent added, thanks to the order and to
            // storing the result in the body below.
            pose = b.parent->body->getWorldTransform() * b.parent->before.inverse() * pose;
            b.body->setCenterOfMassTransform(pose);
        }
        b.tf->setPose(vec(pose.getOrigin()), quat(pose.getRotation()));
        rb.velocity_ = vec(b.body->getLinearVelocity());
        rb.angularVelocity_ = vec(b.body->getAngularVelocity());
        ++b.poseSerial;
    }
    // Their boxes are refreshed by the next step, or by a query before it.
    for (BodyRecord* b : byDepth_)
        if (b->inWorld && !b->attached.empty()) follow(*b, false);
}

void BulletWorld::step(float dt) {
    // Forces must meet bodies that already have their new poses, masses and velocities, so the
    // sync comes first.
    sync();
    applyForces(dt);
    stepPairs_.clear();
    // The near callback has no other way to reach its world. The previous value is put back so
    // that an enclosing step of another world keeps its own.
    BulletWorld* outer = std::exchange(t_stepping, this);
    // With 0 as the sub-step limit Bullet advances once by dt itself, without splitting the time
    // or carrying a remainder over.
    world_->stepSimulation(dt, 0, dt);
    t_stepping = outer;
    // The bodies have moved since Bullet computed their boxes; the next ray cast refreshes them,
    // so steps without queries do not pay for it.
    aabbsStale_ = true;
    writeBack();
    // writeBack marked the transforms as changed, and left set, the flags would look like
    // teleports at the next sync. This must come before the trigger hooks, whose own transform
    // writes have to stay flagged.
    clearChangeFlags(true);
    dispatchTriggers();
}

// ---- triggers
// -----------------------------------------------------------------------------------------------

// Trigger pairs of primitive shapes are answered by our own overlap tests: no contact points, no manifold.
// Anything else (meshes, a capsule against a box, solid pairs) goes through Bullet as usual.
void BulletWorld::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                               const btDispatcherInfo& info) {
    auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    bool trigger =
        (o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (trigger && t_stepping) {
        // The default callback asks the same question, so a pair taken over here keeps to Bullet's
        // rule on what may collide.
        if (!dispatcher.needsCollision(o0, o1)) return;
        // A false answer means the shapes are not covered, not that they are apart; Bullet then
        // makes a manifold, which collectPairs reads.
        if (t_stepping->overlapTrigger(o0, o1)) return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

namespace {

// Fills in every measure whatever the kind, as the overlap tests pick by kind. False for a mesh,
// which sends the whole pair to Bullet.
bool place(const ColliderRecord& c, const btTransform& world, PlacedShape& out) {
    switch (c.collider->shape()) {
        case Collider::Shape::Box:
            out.kind = PlacedShape::Kind::Box;
            break;
        case Collider::Shape::Sphere:
            out.kind = PlacedShape::Kind::Sphere;
            break;
        case Collider::Shape::Capsule:
            out.kind = PlacedShape::Kind::Capsule;
            break;
        case Collider::Shape::Mesh:
            return false;
    }
    out.center = vec(world.getOrigin());
    for (int i = 0; i < 3; ++i) out.axes[i] = vec(world.getBasis().getColumn(i));
    out.halfExtents = c.halfExtents;
    out.radius = c.radius;
    out.halfSegment = c.halfSegment;
    out.axis = c.axis;
    return true;
}

// The shapes a collision object stands for: its own collider, or every solid part of a body.
int shapesOf(const btCollisionObject* o, PlacedShape* shapes, ColliderRecord** records, int capacity) {
    // Returns the number of shapes, or -1 when the object cannot be expressed here: no record, a
    // mesh, or more parts than fit.
    RecordBase* r = recordOf(o);
    if (!r) return -1;
    if (r->kind == RecordBase::Kind::Collider) {
        auto* c = static_cast<ColliderRecord*>(r);
        if (capacity < 1 || !place(*c, o->getWorldTransform(), shapes[0])) return -1;
        records[0] = c;
        return 1;
    }
    auto* b = static_cast<BodyRecord*>(r);
    if (int(b->solids.size()) > capacity) return -1;
    int n = 0;
    for (ColliderRecord* c : b->solids) {
        if (!place(*c, o->getWorldTransform() * c->local, shapes[n])) return -1;
        records[n++] = c;
    }
    return n;
}

}  // namespace

bool BulletWorld::overlapTrigger(const btCollisionObject* o0, const btCollisionObject* o1) {
    constexpr int kMaxParts = 8;
    PlacedShape s0[kMaxParts], s1[kMaxParts];
    ColliderRecord* r0[kMaxParts];
    ColliderRecord* r1[kMaxParts];
    int n0 = shapesOf(o0, s0, r0, kMaxParts);
    int n1 = shapesOf(o1, s1, r1, kMaxParts);
    if (n0 < 0 || n1 < 0) return false;
    // All combinations are checked before any pair is recorded, so the object pair is answered
    // entirely here or entirely by Bullet. One capsule part against a box trigger hands over the
    // whole body.
    for (int i = 0; i < n0; ++i)
        for (int j = 0; j < n1; ++j)
            if (!overlapKnown(s0[i], s1[j])) return false;
    for (int i = 0; i < n0; ++i) {
        for (int j = 0; j < n1; ++j) {
            ColliderRecord* a = r0[i];
            ColliderRecord* b = r1[j];
            // A body's solid parts are tested one by one, so a trigger that touches two of them
            // yields two pairs, one per collider.
            if (a->dead || b->dead || !(a->trigger || b->trigger) || !overlaps(s0[i], s1[j])) continue;
            if (b->seq < a->seq) std::swap(a, b);
            stepPairs_.push_back({a, b});
        }
    }
    return true;
}

void BulletWorld::collectPairs(std::vector<Pair>& out) {
    out.assign(stepPairs_.begin(), stepPairs_.end());
    stepPairs_.clear();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!((o0->getCollisionFlags() | o1->getCollisionFlags()) &
              btCollisionObject::CF_NO_CONTACT_RESPONSE))
            continue;
        // Bullet also keeps points that are close but not yet touching, with a distance above 0.
        // Only a point at 0 or below counts as an overlap.
        int k = 0;
        while (k < points && m->getContactPoint(k).getDistance() > 0) ++k;
        if (k == points) continue;
        const btManifoldPoint& pt = m->getContactPoint(k);
        ColliderRecord* a = colliderOf(o0, pt.m_index0);
        ColliderRecord* b = colliderOf(o1, pt.m_index1);
        if (!a || !b || a->dead || b->dead || a == b || !(a->trigger || b->trigger)) continue;
        if (b->seq < a->seq) std::swap(a, b);
        out.push_back({a, b});
    }
    // The merge in dispatchTriggers needs sorted lists without duplicates, and the same colliders
    // can turn up in more than one manifold.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void BulletWorld::dispatchTriggers() {
    std::vector<Pair>& now = nextPairs_;
    collectPairs(now);
    // Hooks run while the list is walked; a step started from a hook must not clobber it, hence the local.
    std::vector<TriggerEvent> events;
    events.swap(events_);
    events.clear();
    auto event = [&](TriggerKind kind, const Pair& p) {
        // The body's object gets the event too, so a script next to the Rigidbody hears of
        // triggers on child colliders. Without a body the reference is empty.
        auto bodyObject = [](const ColliderRecord* c) -> Ref<SceneObject> {
            return c->owner && c->owner->rb ? Ref<SceneObject>(&c->owner->rb->object()) : Ref<SceneObject>();
        };
        events.push_back({kind, p.a->collider, p.b->collider, bodyObject(p.a), bodyObject(p.b)});
    };
    // Walks last step's and this step's sorted pairs side by side. With {P1, P2} before and {P2,
    // P3} now, in that order, P1 gives an exit, P2 a stay and P3 an enter.
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < now.size()) {
        if (j == now.size() || (i < pairs_.size() && pairs_[i] < now[j]))
            event(TriggerKind::Exit, pairs_[i++]);
        else if (i == pairs_.size() || now[j] < pairs_[i])
            event(TriggerKind::Enter, now[j++]);
        else {
            event(TriggerKind::Stay, now[j++]);
            ++i;
        }
    }
    // Done before any hook runs, so a collider removed by a hook is dropped from the current list,
    // and a step started by a hook compares against it.
    pairs_.swap(now);

    auto live = [](const Ref<Collider>& r) {
        Collider* c = r.get();
        // A collider can still exist yet have left the simulation, for instance when a hook
        // disabled it; the cleared record shows that.
        return c && c->record_ != nullptr;
    };
    auto deliver = [&](TriggerKind kind, const Ref<Collider>& self, const Ref<SceneObject>& bodyObject,
                       const Ref<Collider>& other) {
        SceneObject* targets[2] = {&self.get()->object(), bodyObject.get()};
        // With the collider on the body's own object, its components must hear the event once, not
        // twice.
        if (targets[1] == targets[0]) targets[1] = nullptr;
        Hook hook = kind == TriggerKind::Enter
                        ? kHookTriggerEnter
                        : (kind == TriggerKind::Stay ? kHookTriggerStay : kHookTriggerExit);
        // Both ends are alive on the way in; only a hook can end either, so they are asked again after each.
        for (SceneObject* o : targets) {
            if (!o) continue;
            // The count is read again each time round because a hook may add or remove components.
            for (size_t k = 0; k < o->componentCount(); ++k) {
                Component& c = o->component(k);
                if (!c.overrides(hook) || !c.isActiveAndEnabled()) continue;
                Collider& arg = *other.get();
                if (kind == TriggerKind::Enter)
                    c.onTriggerEnter(arg);
                else if (kind == TriggerKind::Stay)
                    c.onTriggerStay(arg);
                else
                    c.onTriggerExit(arg);
                if (!live(self) || !live(other)) return;
            }
        }
    };
    for (const TriggerEvent& e : events) {
        // Checked before each side, since hooks of an earlier event, or those of side a, may have
        // removed either collider.
        if (!live(e.a) || !live(e.b)) continue;
        deliver(e.kind, e.a, e.bodyA, e.b);
        if (!live(e.a) || !live(e.b)) continue;
        deliver(e.kind, e.b, e.bodyB, e.a);
    }
    events.clear();
    // Hands the buffer back so that its capacity serves the next step.
    events_.swap(events);
}

// ---- ray casts
// ----------------------------------------------------------------------------------------------

bool BulletWorld::hitCollider(const ColliderRecord& c, const btVector3& from, const btVector3& dir,
                              float maxDistance, RaycastHit& hit) const {
    // Objects of their own know their pose; a solid part takes it from the body and its local
    // offset.
    btTransform world =
        c.object ? c.object->getWorldTransform() : c.owner->body->getWorldTransform() * c.local;
    std::optional<ShapeHit> h;
    if (c.collider->shape() == Collider::Shape::Mesh) {
        btVector3 to = from + dir * maxDistance;
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
        btCollisionWorld::rayTestSingle(a, b, c.object.get(), c.shape.get(), world, cb);
        if (!cb.hasHit()) return false;
        // Bullet reports a fraction of the ray: 0.25 of a 40 long ray is a distance of 10.
        h = ShapeHit{float(cb.m_closestHitFraction) * maxDistance, {}};
        hit.normal = vec(cb.m_hitNormalWorld.normalized());
    } else {
        // The ray is moved into the shape's space by rotation and translation alone, so lengths
        // stay the same and the distance found there holds in the world. For a rotation the
        // transpose is the inverse.
        Vec3 o = vec(world.invXform(from));
        Vec3 d = vec(world.getBasis().transpose() * dir);
        switch (c.collider->shape()) {
            case Collider::Shape::Box:
                h = rayBox(o, d, c.halfExtents, maxDistance);
                break;
            case Collider::Shape::Sphere:
                h = raySphere(o, d, c.radius, maxDistance);
                break;
            case Collider::Shape::Capsule:
                h = rayCapsule(o, d, c.radius, c.halfSegment, c.axis, maxDistance);
                break;
            case Collider::Shape::Mesh:
                break;
        }
        if (!h) return false;
        hit.normal = vec(world.getBasis() * bt(h->normal));
    }
    hit.distance = h->distance;
    hit.point = vec(from + dir * h->distance);
    hit.collider = c.collider;
    return true;
}

bool BulletWorld::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                          QueryTriggers triggers) {
    Vec3 d = ray.direction.normalized();
    // Written as a negation so that a NaN distance is refused along with 0 and negative ones.
    if (d == Vec3{} || !(maxDistance > 0)) return false;
    sync();
    if (aabbsStale_) {
        world_->updateAabbs();
        aabbsStale_ = false;
    }
    // An infinite range has to become finite: the end point is origin + direction * range, and 0 *
    // infinity in a zero component would be NaN.
    float range = std::min(maxDistance, 1e6f);

    struct Visitor : btBroadphaseRayCallback {
        const BulletWorld* self;
        btVector3 from, dir;
        float best;
        uint32_t mask;
        bool withTriggers;
        RaycastHit result;
        bool found = false;

        void test(const ColliderRecord& c) {
            if (c.dead || !c.collider) return;
            if (c.trigger && !withTriggers) return;
            // The layer is that of the collider's own object, not of the body it belongs to.
            if (!(mask & Layers::bit(c.collider->object().layer()))) return;
            RaycastHit h;
            // best shrinks with every hit, so later shapes are tested over a shorter ray. Of two
            // hits at the same distance the first one found stays.
            if (self->hitCollider(c, from, dir, best, h) && (!found || h.distance < best)) {
                best = h.distance;
                result = h;
                found = true;
            }
        }
        bool process(const btBroadphaseProxy* proxy) override {
            RecordBase* r = recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (!r) return true;
            if (r->kind == RecordBase::Kind::Body) {
                auto* b = static_cast<BodyRecord*>(r);
                // A body's box in the broadphase covers all its solids, so each part is tested by
                // itself.
                if (b->detect)
                    for (const ColliderRecord* c : b->solids) test(*c);
            } else {
                auto* c = static_cast<ColliderRecord*>(r);
                if (!c->owner || c->owner->detect) test(*c);
            }
            return true;
        }
    } visitor;
    visitor.self = this;
    visitor.from = bt(ray.origin);
    visitor.dir = bt(d);
    visitor.best = range;
    visitor.mask = layerMask;
    visitor.withTriggers = triggers == QueryTriggers::Collide;
    // The caller has to fill in these values for the broadphase walk, which tests boxes by inverse
    // direction and sign. A zero component gets a huge inverse instead of a division by zero.
    for (int i = 0; i < 3; ++i) {
        visitor.m_rayDirectionInverse[i] =
            visitor.dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / visitor.dir[i];
        visitor.m_signs[i] = visitor.m_rayDirectionInverse[i] < 0;
    }
    visitor.m_lambda_max = range;
    broadphase_->rayTest(visitor.from, visitor.from + visitor.dir * range, visitor);
    // On a miss the caller's hit is left untouched.
    if (visitor.found) hit = visitor.result;
    return visitor.found;
}

}  // namespace eng::detail
