/*
 * Keeps only local position, rotation and scale, and composes world values by recursing through
 * the parent links up to the root. The world setters run that chain backwards and store the result
 * as local values. Pose setters and re-parenting end in touched(), which takes a number from one
 * counter shared by all transforms. hasChanged compares such numbers along the ancestor chain, so
 * moving a parent needs no walk over its children. Re-parenting also reports to the scene object,
 * since activity in the hierarchy can change with the parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {
// One count for all transforms, so that a child can compare its own cleared stamp with the change
// stamp of an ancestor.
uint64_t g_poseStamp = 0;

// Divides per axis, and an axis with a zero divisor gives 0 instead of infinity or NaN: (6, 4, 5)
// by (2, 0, 5) gives (3, 0, 1).
Vec3 safeDivide(Vec3 a, Vec3 b) {
    return {b.x != 0 ? a.x / b.x : 0.0f, b.y != 0 ? a.y / b.y : 0.0f, b.z != 0 ? a.z / b.z : 0.0f};
}
}  // namespace

void Transform::touched() {
    changeStamp_ = ++g_poseStamp;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->object().name() == childName) return c;
    return nullptr;
}

void Transform::detachChild(Transform* c) {
    auto it = std::find(children_.begin(), children_.end(), c);
    if (it != children_.end()) children_.erase(it);
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // isChildOf counts the transform itself, so this also refuses parenting to itself. Either case
    // would close a loop, and the walks up parent_ would not end.
    if (newParent && newParent->isChildOf(*this)) {
        Log::error("Transform::setParent: cannot parent '" + object().name() + "' under its own descendant");
        return;
    }
    Vec3 worldPos{}, worldScale{};
    Quat worldRot{};
    // World values must be read before the links change, because they are computed through the old
    // parent_.
    if (keepWorldPose) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    // Also read before relinking, so that the object can compare its activity under the old and
    // the new parent.
    bool wasActive = object().activeInHierarchy();
    if (parent_) parent_->detachChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? (parent_->rotation().inverse() * worldRot).normalized() : worldRot;
        localScale_ = parent_ ? safeDivide(worldScale, parent_->lossyScale()) : worldScale;
    }
    touched();
    object().hierarchyChanged(wasActive);
}

int Transform::siblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return int(it - parent_->children_.begin());
    }
    auto roots = object().world().rootObjects();
    for (size_t i = 0; i < roots.size(); ++i)
        if (&roots[i]->transform() == this) return int(i);
    return 0;
}

// The index counts among the other siblings, since the clamp comes after the removal: in [A, B,
// C], moving A to 1 gives [B, A, C]. Negative values go to the front and huge ones to the end,
// which setAsLastSibling relies on.
void Transform::setSiblingIndex(int index) {
    if (!parent_) return;  // root order is creation order
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    size_t at = size_t(std::clamp(index, 0, int(v.size())));
    v.insert(v.begin() + long(at), this);
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touched();
}

void Transform::setLocalRotation(Quat q) {
    localRotation_ = q;
    touched();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    touched();
}

void Transform::setLocalPose(Vec3 p, Quat q) {
    localPosition_ = p;
    localRotation_ = q;
    touched();
}

Vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    touched();
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat world) {
    localRotation_ = parent_ ? (parent_->rotation().inverse() * world).normalized() : world;
    touched();
}

void Transform::setPose(Vec3 worldPosition, Quat worldRotation) {
    if (parent_) {
        localPosition_ = parent_->inverseTransformPoint(worldPosition);
        localRotation_ = (parent_->rotation().inverse() * worldRotation).normalized();
    } else {
        localPosition_ = worldPosition;
        localRotation_ = worldRotation;
    }
    touched();
}

Vec3 Transform::lossyScale() const {
    return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::setForward(Vec3 d) {
    setRotation(Quat::lookRotation(d, Vec3::up()));
}
void Transform::setUp(Vec3 d) {
    setRotation(Quat::fromToRotation(Vec3::up(), d));
}
void Transform::setRight(Vec3 d) {
    setRotation(Quat::fromToRotation(Vec3::right(), d));
}

void Transform::lookAt(Vec3 worldPoint, Vec3 worldUp) {
    Vec3 d = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (d.sqrMagnitude() < 1e-12f) return;
    setRotation(Quat::lookRotation(d, worldUp));
}

void Transform::translate(Vec3 delta, bool worldSpace) {
    // A local delta is turned by the rotation but not scaled, so its length is kept in world
    // units.
    setPosition(position() + (worldSpace ? delta : transformDirection(delta)));
}

void Transform::rotate(Vec3 eulerDegrees, bool worldSpace) {
    Quat r = Quat::euler(eulerDegrees);
    // The side of the product picks the axes: a turn on the left acts about world axes, one on the
    // right about the transform's own.
    if (worldSpace)
        setRotation((r * rotation()).normalized());
    else
        setLocalRotation((localRotation_ * r).normalized());
}

// Scale, then rotation, then offset, then the same in each parent. With scale 2, no rotation and
// offset (1, 0, 0), the point (3, 0, 0) becomes (7, 0, 0) in the parent's space.
Vec3 Transform::transformPoint(Vec3 p) const {
    Vec3 q = localPosition_ + localRotation_ * scale(localScale_, p);
    return parent_ ? parent_->transformPoint(q) : q;
}

// Undoes the outermost parent first, then this transform's steps in reverse order: offset,
// rotation, scale. An axis of zero scale comes back as 0.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    return safeDivide(localRotation_.inverse() * (inParent - localPosition_), localScale_);
}

Vec3 Transform::transformDirection(Vec3 d) const {
    return rotation() * d;
}
Vec3 Transform::inverseTransformDirection(Vec3 d) const {
    return rotation().inverse() * d;
}

Vec3 Transform::transformVector(Vec3 v) const {
    Vec3 q = localRotation_ * scale(localScale_, v);
    return parent_ ? parent_->transformVector(q) : q;
}

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

// If this was cleared at 7 and a parent then moves and gets stamp 8, 8 > 7 reports a change here
// as well.
bool Transform::hasChanged() const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t->changeStamp_ > clearedStamp_) return true;
    return false;
}

uint64_t Transform::poseStamp() {
    return g_poseStamp;
}

void Transform::setHasChanged(bool changed) {
    if (changed)
        touched();
    else
        clearedStamp_ = g_poseStamp;
}

}  // namespace eng
