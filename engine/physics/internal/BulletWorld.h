// BulletWorld: the Bullet side of Physics. Internal to engine/physics; only its .cpp files include this
// header.
//
// Mapping: every live Rigidbody is a btRigidBody whose shape is its solid colliders (the collider's own shape
// when there is one at the body's origin, a compound otherwise). Every other collider (static solids, every
// trigger, meshes under a body) is a btCollisionObject of its own; one under a body follows that body.
// Structural changes only mark records dirty; sync() rebuilds what changed, in record order, before the next
// step or query, so the world never changes while its callbacks run.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TriangleMesh.h"

namespace eng {
class Rigidbody;
class Transform;
class SceneObject;
}  // namespace eng

namespace eng::detail {

struct BodyRecord;

struct RecordBase {
    enum class Kind : uint8_t { Body, Collider };
    explicit RecordBase(Kind k) : kind(k) {}
    Kind kind;
};

struct ColliderRecord : RecordBase {
    ColliderRecord() : RecordBase(Kind::Collider) {}

    Collider* collider = nullptr;
    Transform* tf = nullptr;
    uint64_t seq = 0;
    BodyRecord* owner = nullptr;  // the body it belongs to, as of the last sync
    bool dead = false;
    bool dirty = true;     // shape or role must be rebuilt
    bool changed = false;  // its transform changed since the last sync (taken at the start of a sync)

    // Built state.
    std::unique_ptr<btCollisionShape> shape;
    std::shared_ptr<const TriangleMesh> mesh;   // the cached mesh its shape reads, held while the shape lives
    std::unique_ptr<btCollisionObject> object;  // own object; null while part of a body's shape
    bool inWorld = false;
    bool trigger = false;
    int childIndex = -1;  // in the owner's compound; -1 when the owner uses this shape directly
    btTransform local;    // shape frame relative to the owner body
    Vec3 bakedScale{1, 1, 1};
    uint64_t ownerPoseSerial = 0;
    // Dimensions as built, for ray casts and trigger overlaps.
    Vec3 halfExtents;
    float radius = 0;
    float halfSegment = 0;
    int axis = 1;
};

struct BodyRecord : RecordBase {
    BodyRecord() : RecordBase(Kind::Body) {}

    Rigidbody* rb = nullptr;
    Transform* tf = nullptr;
    uint64_t seq = 0;
    bool dead = false;
    bool dirty = true;       // shape, role or filter must be rebuilt
    bool propsDirty = true;  // mass, gravity, constraints or a set velocity to push
    bool changed = false;
    BodyRecord* parent = nullptr;  // nearest body above it
    int depth = 0;

    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> solids;    // shape order
    std::vector<ColliderRecord*> attached;  // own objects that follow this body
    bool inWorld = false;
    bool kinematic = false;
    bool detect = true;
    btTransform before;       // pose at the start of the current step
    uint64_t poseSerial = 1;  // bumped whenever the Bullet pose changes
};

class BulletWorld {
public:
    explicit BulletWorld(const PhysicsSettings& settings);
    ~BulletWorld();

    ColliderRecord* add(Collider& c);
    void remove(ColliderRecord* r);
    void changed(ColliderRecord* r);
    BodyRecord* add(Rigidbody& b);
    void remove(BodyRecord* r);
    void changed(BodyRecord* r, bool structure);

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);

    void sync();
    void step(float dt);
    bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                 QueryTriggers triggers);

    int bodyCount() const { return liveBodies_; }
    int colliderCount() const { return liveColliders_; }
    int cachedMeshCount() const { return int(meshes_.size()); }
    // Forgets every component (the Physics goes away before them).
    void detachAll();

    struct Pair {
        ColliderRecord* a;  // lower seq
        ColliderRecord* b;
        bool operator<(const Pair& o) const {
            return a->seq != o.a->seq ? a->seq < o.a->seq : b->seq < o.b->seq;
        }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };

private:
    enum class TriggerKind { Enter, Stay, Exit };
    struct TriggerEvent {
        TriggerKind kind;
        Ref<Collider> a, b;
        Ref<SceneObject> bodyA, bodyB;  // the objects of the bodies the colliders belonged to in the step
    };

    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    bool overlapTrigger(const btCollisionObject* o0, const btCollisionObject* o1);
    BodyRecord* ownerAbove(Transform* t) const;
    void scanChanges();
    void flushStructure();
    void purgeDead();
    void rebuildBody(BodyRecord& b);
    void rebuildOwnObject(ColliderRecord& c);
    void removeOwnObject(ColliderRecord& c);
    void buildShape(ColliderRecord& c);
    btTransform colliderWorld(const ColliderRecord& c) const;
    btTransform shapeWorld(const ColliderRecord& c) const;
    void pushPoses();
    void pushProps(BodyRecord& b);
    void applyForces(float dt);
    void writeBack();
    void clearChangeFlags(bool everything);
    void follow(BodyRecord& b, bool refreshAabbs);
    void collectPairs(std::vector<Pair>& out);
    void dispatchTriggers();
    void dropPairsOf(const ColliderRecord* r);
    bool hitCollider(const ColliderRecord& c, const btVector3& from, const btVector3& dir, float maxDistance,
                     RaycastHit& hit) const;

    Vec3 gravity_;
    float pairFriction_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btCompoundShape> emptyShape_;

    std::vector<std::unique_ptr<BodyRecord>> bodies_;         // creation order
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;  // creation order
    std::vector<BodyRecord*> byDepth_;                        // parents before children
    std::vector<BodyRecord*> changedBodies_;                  // found by the current sync
    std::vector<ColliderRecord*> changedColliders_;
    std::vector<BodyRecord*> propsDirty_;
    std::unordered_map<const Transform*, BodyRecord*> bodyAt_;
    std::vector<std::unique_ptr<ColliderRecord>> graveyard_;  // freed once no Bullet object can point at them
    std::vector<std::unique_ptr<BodyRecord>> bodyGraveyard_;
    struct MeshCache {
        std::shared_ptr<const TriangleMesh> mesh;  // keeps the arrays Bullet reads alive
        std::unique_ptr<btTriangleIndexVertexArray> array;
        std::unique_ptr<btBvhTriangleMeshShape> bvh;
    };
    // A mesh stays while a collider record holds it; swept once the last such record is freed.
    std::map<const TriangleMesh*, MeshCache> meshes_;
    bool meshesToSweep_ = false;
    std::vector<Pair> pairs_;      // overlapping trigger pairs after the last step, sorted
    std::vector<Pair> nextPairs_;  // kept between steps so a steady step allocates nothing
    std::vector<Pair> stepPairs_;  // trigger overlaps found by our own tests during the step
    std::vector<TriggerEvent> events_;
    uint64_t nextSeq_ = 1;
    bool structureDirty_ = false;
    uint64_t syncedPoseStamp_ = ~uint64_t(0);  // Transform::poseStamp() when the last sync ended
    bool aabbsStale_ = false;  // boxes of moved bodies are refreshed by the next step or query
    int liveBodies_ = 0;
    int liveColliders_ = 0;
};

}  // namespace eng::detail
