// Transform: the pose of a SceneObject and its place in the hierarchy (parent, ordered children). Every
// object has exactly one. World values are composed from the local ones on demand (position = parent's
// transformPoint of the local position), so there is no stale cache to invalidate.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class SceneObject;

class Transform final : public Object {
public:
    SceneObject& object() const { return *object_; }

    // ---- hierarchy ----------------------------------------------------------------------------------------
    Transform* parent() const { return parent_; }
    Transform& root();
    // keepWorldPose true keeps the world pose (local values recomputed); false keeps the local values.
    void setParent(Transform* parent, bool keepWorldPose = true);
    size_t childCount() const { return children_.size(); }
    Transform& child(size_t i) const { return *children_[i]; }
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(int(1u << 30)); }
    bool isChildOf(const Transform& ancestor) const;    // self counts
    Transform* find(std::string_view childName) const;  // direct children only

    // ---- pose ---------------------------------------------------------------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    void setLocalPose(Vec3 position, Quat rotation);

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    void setPose(Vec3 worldPosition, Quat worldRotation);
    // Product of the scales up the hierarchy (exact without rotated non-uniform parents).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    void setForward(Vec3 direction);  // lookRotation(direction, world up)
    void setUp(Vec3 direction);
    void setRight(Vec3 direction);
    void lookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::up());
    void lookAt(const Transform& target, Vec3 worldUp = Vec3::up()) { lookAt(target.position(), worldUp); }
    void translate(Vec3 delta, bool worldSpace = false);
    void rotate(Vec3 eulerDegrees, bool worldSpace = false);

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;  // rotation only
    Vec3 inverseTransformDirection(Vec3 world) const;
    Vec3 transformVector(Vec3 local) const;  // rotation and scale
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // Set by any pose change of this transform or an ancestor, and by re-parenting; only ever cleared by
    // whoever consumes it (physics clears it after pushing the pose to the body).
    bool hasChanged() const;
    void setHasChanged(bool changed);
    // Goes up with every pose change or re-parenting of any transform: while it stays, nothing has moved.
    static uint64_t poseStamp();

private:
    friend class SceneObject;
    friend class World;
    explicit Transform(SceneObject& owner) : object_(&owner) {}
    void touched();
    void detachChild(Transform* c);

    SceneObject* object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    uint64_t changeStamp_ = 0;   // when this transform's own pose last changed
    uint64_t clearedStamp_ = 0;  // when hasChanged was last cleared
};

}  // namespace eng
