/*
 * Keeps each object's effective activity in step with its ancestors and tells World when it
 * changes. setActive() and re-parenting both recompute the cached flag down the subtree, then wake
 * or disable that subtree only if this object's effective state flipped. Layers, scene survival,
 * component attachment and subtree queries work on the same hierarchy.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Layers.h"
#include "engine/core/World.h"

namespace eng {

namespace {
uint64_t g_componentSeq = 0;
}

SceneObject::SceneObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {
    transform_.touched();  // a new object counts as moved, so physics picks up its first pose
}

SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) {
    // Out-of-range values are ignored and the old layer stays.
    if (layer >= 0 && layer < Layers::kCount) layer_ = layer;
}

void SceneObject::setLayerRecursive(int layer) {
    setLayer(layer);
    for (Transform* c : transform_.children()) c->object().setLayerRecursive(layer);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active || tornDown_) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    refreshActiveInHierarchy();
    // Under an inactive parent only activeSelf_ changes: the effective state is false before and
    // after, so World is not called.
    if (!was && activeInHierarchy_)
        world_->activateSubtree(*this);
    else if (was && !activeInHierarchy_)
        world_->deactivateSubtree(*this, true);
}

void SceneObject::refreshActiveInHierarchy() {
    Transform* p = transform_.parent();
    // Reads the parent's cached flag, so parents must be refreshed before their children, as this
    // recursion does.
    activeInHierarchy_ = activeSelf_ && (!p || p->object().activeInHierarchy_);
    for (Transform* c : transform_.children()) c->object().refreshActiveInHierarchy();
}

void SceneObject::hierarchyChanged(bool wasActive) {
    refreshActiveInHierarchy();
    if (!wasActive && activeInHierarchy_)
        world_->activateSubtree(*this);
    else if (wasActive && !activeInHierarchy_)
        world_->deactivateSubtree(*this, true);
}

void SceneObject::markSurvivesSceneLoads() {
    // The flag is kept on the root alone, so survivesSceneLoads() depends on which root the object
    // is under when asked.
    transform_.root().object().survives_ = true;
}

bool SceneObject::survivesSceneLoads() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->object().survives_;
}

void SceneObject::attach(std::unique_ptr<Component> c, uint32_t hookMask, int order) {
    Component& comp = *c;
    comp.object_ = this;
    comp.seq_ = ++g_componentSeq;
    comp.hookMask_ = hookMask;
    comp.order_ = order;
    // Stored before World is told, so hooks run from componentAttached() can already find the
    // component by query. comp stays valid because only the owning pointer moves.
    components_.push_back(std::move(c));
    world_->componentAttached(comp);
}

void SceneObject::collectSubtree(std::vector<const SceneObject*>& out, bool includeInactive) const {
    // An inactive object has no active descendants, so the whole branch can be skipped.
    if (!includeInactive && !activeInHierarchy_) return;
    if (tornDown_) return;
    out.push_back(this);
    for (Transform* c : transform_.children()) c->object().collectSubtree(out, includeInactive);
}

}  // namespace eng
