/*
 * Owns the scene objects and drives their components from waking to teardown. A component that
 * attaches or becomes active is woken at once, or queued while a DeferHooks scope is open;
 * enabling it puts it on the dispatch lists and queues its start, and dispatch skips it until
 * runPendingStarts has run. Destruction is queued as well and carried out by processDestroys.
 * Hooks may change the world at nearly any point, so queues are swapped out before they are
 * walked, list entries are nulled rather than erased, and flags are set before the hook they
 * belong to. Each change of membership draws a new number that outdates the cached component
 * lists.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Engine.h"

namespace eng {

namespace {
// Looks at execution order only; the callers use a stable sort, so components of equal order keep
// the order in which they were gathered.
bool byOrder(const Component* a, const Component* b) {
    return a->executionOrder() < b->executionOrder();
}

// Pre-order; descends through objects already torn down so late additions below them are found.
void collectLiving(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.destroyed()) out.push_back(&o);
    for (Transform* c : o.transform().children()) collectLiving(c->object(), out);
}
}  // namespace

World::World(Engine& engine) : engine_(&engine) {}

World::~World() {
    // The engine clears the world with hooks before its systems go; whatever is left goes silently.
    for (auto& o : objects_) o.reset();
}

SceneObject& World::createObject(std::string name, Transform* parent, bool active) {
    std::unique_ptr<SceneObject> o(new SceneObject(*this, std::move(name)));
    SceneObject& r = *o;
    r.seq_ = ++nextObjectSeq_;
    r.activeSelf_ = active;
    // The slot number lets releaseObject find the object without a search; it holds until
    // processDestroys compacts the store and renumbers it.
    r.storeIndex_ = objects_.size();
    objects_.push_back(std::move(o));
    // Links the transforms directly instead of through setParent: the object is new, so there is
    // no old parent to leave and no world pose to keep.
    if (parent) {
        r.transform_.parent_ = parent;
        parent->children_.push_back(&r.transform_);
    }
    r.activeInHierarchy_ = active && (!parent || parent->object().activeInHierarchy());
    membershipChanged();
    return r;
}

void World::destroy(SceneObject& object, float delayGameSeconds) {
    if (object.tornDown_) return;
    // A delayed request does not set destroyRequested_, so an immediate destroy can still overtake
    // it; the delayed entry then finds its Ref empty and is dropped.
    if (delayGameSeconds > 0) {
        delayedDestroy_.push_back({Ref<SceneObject>(object), engine_->time().timeExact() + delayGameSeconds});
        return;
    }
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    pendingDestroy_.push_back(Ref<SceneObject>(object));
}

void World::destroy(Component& component) {
    if (component.removeQueued_ || component.tornDown_) return;
    component.removeQueued_ = true;
    pendingComponentDestroy_.push_back(Ref<Component>(component));
}

// Does nothing when the template was already built under the parent. Otherwise false keeps the
// local values, so the instance sits relative to its new parent as it was built.
void World::adoptInstance(Transform& root, Transform* parent) {
    if (parent && root.parent() != parent) root.setParent(parent, false);
}

SceneObject* World::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o && !o->tornDown_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> World::findObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (o && !o->tornDown_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

SceneObject* World::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o && !o->tornDown_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    return nullptr;
}

std::vector<SceneObject*> World::rootObjects() const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (o && !o->tornDown_ && !o->transform_.parent()) out.push_back(o.get());
    return out;
}

size_t World::objectCount() const {
    // Released slots stay in the store as null until the next compaction, so they are taken off
    // the count.
    return objects_.size() - releasedObjects_;
}

std::vector<Component*> World::componentsInCreationOrder(bool activeOnly) const {
    return cachedComponentsInCreationOrder(activeOnly);
}

// The first number handed out is 1, so a new cache, marked with the highest 64-bit value, does not
// match and gets filled on first use.
uint64_t World::nextMembership() {
    static uint64_t count = 0;
    return ++count;
}

const std::vector<Component*>& World::cachedComponentsInCreationOrder(bool activeOnly) const {
    CreationOrder& order = creationOrder_[activeOnly ? 1 : 0];
    if (order.membership == membership_) return order.components;
    order.components.clear();
    eachLiveComponent(activeOnly, [&](Component* c) { order.components.push_back(c); });
    // The walk goes object by object, so a component added late to an old object would come out
    // too early without this sort.
    std::sort(order.components.begin(), order.components.end(),
              [](const Component* a, const Component* b) { return a->seq_ < b->seq_; });
    order.membership = membership_;
    return order.components;
}

// ---- deferral and waking ----------------------------------------------------------------------------------

World::DeferHooks::DeferHooks(World& world) : world_(world) {
    ++world_.deferDepth_;
}

World::DeferHooks::~DeferHooks() {
    // The depth is already 0 when the queue is run, so components attached by those hooks wake at
    // once unless they open a scope of their own.
    if (--world_.deferDepth_ == 0) world_.closeDeferred();
}

void World::closeDeferred() {
    // The queue is swapped out because hooks may add to it during the walk; the loop goes on until
    // a round adds nothing. Components that died while queued have an empty Ref and drop out.
    while (!pendingCreate_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingCreate_);
        std::vector<Component*> comps;
        comps.reserve(batch.size());
        for (auto& r : batch)
            if (Component* c = r.get()) {
                c->createQueued_ = false;
                comps.push_back(c);
            }
        wake(comps);
    }
}

void World::wake(std::vector<Component*>& comps) {
    std::stable_sort(comps.begin(), comps.end(), byOrder);
    for (Component* c : comps) wakeOne(*c);
}

// Runs onCreate once in a component's life, then enables it if it should be live. A component on
// an inactive object is left alone here and picked up by activateSubtree later.
void World::wakeOne(Component& c) {
    if (c.dying_ || c.removeQueued_ || !c.object_->activeInHierarchy_) return;
    if (!c.awake_) {
        c.awake_ = true;
        c.onCreate();
    }
    // Everything is tested again because onCreate may have disabled the component, deactivated its
    // object or already brought it live.
    if (c.enabled_ && !c.live_ && !c.dying_ && c.object_->activeInHierarchy_) enable(c);
}

// The component is live and listed before onEnable runs, so a hook that switches it off again
// finds something to undo. Start is queued only until it has run once; later enables skip it.
void World::enable(Component& c) {
    c.live_ = true;
    listAdd(c);
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(Ref<Component>(c));
    }
    c.onEnable();
}

void World::disable(Component& c) {
    // Cleared before the hook, so that code testing live_ during onDisable does not disable the
    // component a second time.
    c.live_ = false;
    listRemove(c);
    c.onDisable();
}

void World::componentAttached(Component& c) {
    membershipChanged();
    // On an inactive object the component waits for activation; on one already due for destruction
    // it is not woken at all.
    if (!c.object_->activeInHierarchy_ || c.object_->destroyRequested_) return;
    if (deferDepth_ > 0) {
        c.createQueued_ = true;
        pendingCreate_.push_back(Ref<Component>(c));
        return;
    }
    wakeOne(c);
}

void World::activateSubtree(SceneObject& root) {
    membershipChanged();
    std::vector<const SceneObject*> objects;
    root.collectSubtree(objects, false);
    std::vector<Component*> comps;
    for (const SceneObject* o : objects)
        for (const auto& c : o->components_)
            if (!c->tornDown_ && (!c->awake_ || (c->enabled_ && !c->live_))) comps.push_back(c.get());
    if (deferDepth_ > 0) {
        for (Component* c : comps) {
            // Already queued by componentAttached or an earlier activation in the same scope; a
            // second entry would be redundant.
            if (c->createQueued_) continue;
            c->createQueued_ = true;
            pendingCreate_.push_back(Ref<Component>(*c));
        }
        return;
    }
    wake(comps);
}

void World::deactivateSubtree(SceneObject& root, bool) {
    membershipChanged();
    std::vector<const SceneObject*> objects;
    root.collectSubtree(objects, true);
    std::vector<Component*> comps;
    for (const SceneObject* o : objects)
        for (const auto& c : o->components_)
            if (!c->tornDown_) comps.push_back(c.get());
    RoutineScheduler& routines = engine_->routines();
    // All routines in the subtree stop before the first onDisable runs, so no hook sees a
    // neighbour's routine still going.
    for (Component* c : comps) routines.stopAll(c);
    // Activity is read again for each component, because an earlier onDisable may have switched
    // the object back on.
    for (Component* c : comps)
        if (c->live_ && !c->object_->activeInHierarchy_) disable(*c);
}

// ---- dispatch lists -------------------------------------------------------------------------------------

namespace {
// Entry l is the hook bit a component must have to go on lists_[l], so the order here must match
// the list numbers.
constexpr uint32_t kListHook[] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate};
// listIndex_ has three states: -1 for not listed, -2 for waiting in added, and 0 or more for the
// position in entries.
constexpr int32_t kInAdded = -2;
}  // namespace

void World::listAdd(Component& c) {
    for (int l = 0; l < Component::kListCount; ++l) {
        if (!(c.hookMask_ & kListHook[l]) || c.listIndex_[l] != -1) continue;
        lists_[l].added.push_back({&c, c.order_, c.seq_});
        c.listIndex_[l] = kInAdded;
    }
}

void World::listRemove(Component& c) {
    for (int l = 0; l < Component::kListCount; ++l) {
        int32_t idx = c.listIndex_[l];
        DispatchList& list = lists_[l];
        if (idx >= 0) {
            // Nulled, not erased: erasing would shift the positions stored in other components and
            // those a running dispatch is stepping through.
            list.entries[size_t(idx)].component = nullptr;
            ++list.removed;
        } else if (idx == kInAdded) {
            // Waiting entries have no stored position, so they are searched for.
            for (auto& e : list.added)
                if (e.component == &c) e.component = nullptr;
        }
        c.listIndex_[l] = -1;
    }
}

// Brings a list up to date before dispatch: drops nulled entries, sorts the additions and merges
// them in. Entries of order 0 and 10 with an addition of order 5 become 0, 5, 10; equal orders go
// by seq. With nothing added or removed it returns at once.
void World::prepareList(int l) {
    DispatchList& list = lists_[l];
    if (list.removed == 0 && list.added.empty()) return;
    auto key = [](const ListEntry& a, const ListEntry& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    };
    if (list.removed > 0) {
        std::erase_if(list.entries, [](const ListEntry& e) { return e.component == nullptr; });
        list.removed = 0;
    }
    std::erase_if(list.added, [](const ListEntry& e) { return e.component == nullptr; });
    if (!list.added.empty()) {
        std::sort(list.added.begin(), list.added.end(), key);
        size_t mid = list.entries.size();
        list.entries.insert(list.entries.end(), list.added.begin(), list.added.end());
        std::inplace_merge(list.entries.begin(), list.entries.begin() + long(mid), list.entries.end(), key);
        list.added.clear();
    }
    // Removal and merging move entries, so every stored position is rewritten. This dereferences
    // each component, so the nulled entries must be gone by now.
    for (size_t i = 0; i < list.entries.size(); ++i) list.entries[i].component->listIndex_[l] = int32_t(i);
}

template <void (Component::*Hook)()>
void World::dispatch(int l) {
    prepareList(l);
    DispatchList& list = lists_[l];
    ++list.dispatching;
    // Entries only ever get nulled during a dispatch; additions wait in `added`, so indices stay valid.
    const size_t n = list.entries.size();
    for (size_t i = 0; i < n; ++i) {
        // Read afresh at each step, since a hook run earlier in this loop may have removed this
        // component.
        Component* c = list.entries[i].component;
        // Components still waiting for onStart are on the list already but get no update before
        // it.
        if (c && c->started_) (c->*Hook)();
    }
    --list.dispatching;
}

void World::dispatchFixedUpdate() {
    dispatch<&Component::onFixedUpdate>(Component::kFixedList);
}
void World::dispatchUpdate() {
    dispatch<&Component::onUpdate>(Component::kUpdateList);
}
void World::dispatchLateUpdate() {
    dispatch<&Component::onLateUpdate>(Component::kLateList);
}

void World::runPendingStarts() {
    // Repeats until no onStart has queued another component, so objects made during a start are
    // started in the same call.
    while (!pendingStart_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStart_);
        std::vector<Component*> comps;
        comps.reserve(batch.size());
        for (auto& r : batch)
            if (Component* c = r.get()) {
                c->startQueued_ = false;
                comps.push_back(c);
            }
        std::stable_sort(comps.begin(), comps.end(), byOrder);
        for (Component* c : comps) {
            // A component disabled meanwhile is queued again by its next enable.
            if (c->started_ || !c->live_ || c->dying_) continue;
            // Set before the call, so that disabling and enabling inside onStart does not queue a
            // second start.
            c->started_ = true;
            c->onStart();
        }
    }
}

// ---- destruction ----------------------------------------------------------------------------------------

void World::processDestroys(double gameTime) {
    // Moves due objects to the immediate queue and packs the rest towards the front in their old
    // order. Entries whose object is already gone are dropped.
    if (!delayedDestroy_.empty()) {
        size_t keep = 0;
        for (size_t i = 0; i < delayedDestroy_.size(); ++i) {
            DelayedDestroy& d = delayedDestroy_[i];
            SceneObject* o = d.object.get();
            if (!o) continue;
            // The small slack absorbs rounding in the summed time: something due at 2.0 goes at
            // 1.9999995 instead of waiting another frame.
            if (d.due <= gameTime + 1e-6) {
                destroy(*o, 0);
                continue;
            }
            delayedDestroy_[keep++] = d;
        }
        delayedDestroy_.resize(keep);
    }
    // Teardown hooks may request more destroys, so this runs until both queues are empty. In each
    // round single components go before whole objects.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        if (!pendingComponentDestroy_.empty()) {
            std::vector<Ref<Component>> batch;
            batch.swap(pendingComponentDestroy_);
            for (auto& r : batch) {
                Component* c = r.get();
                if (!c || c->tornDown_) continue;
                std::vector<Component*> one{c};
                teardownComponents(one);
                auto& list = c->object_->components_;
                // Erasing the owning pointer frees the component, so it comes after its hooks and
                // its removal from the dispatch lists.
                std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            }
        }
        if (!pendingDestroy_.empty()) {
            std::vector<Ref<SceneObject>> batch;
            batch.swap(pendingDestroy_);
            std::vector<SceneObject*> roots;
            for (auto& r : batch)
                if (SceneObject* o = r.get(); o && !o->tornDown_) roots.push_back(o);
            teardown(std::move(roots));
        }
    }
    // Compaction waits until all teardown is done, because releaseObject relies on the slot
    // numbers. With [A, null, C] left, C moves from slot 2 to slot 1.
    if (releasedObjects_ > 0) {
        std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return !o; });
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->storeIndex_ = i;
        releasedObjects_ = 0;
    }
}

// Works in stages: reduce the roots to the topmost ones, run the hooks of everything below them,
// unlink from parents that stay, and only then free the objects.
void World::teardown(std::vector<SceneObject*> roots) {
    // A root below another root goes with that one, in its place in the tree: collected twice, its hooks
    // would run twice and its slot in the store would be released twice.
    std::unordered_set<const SceneObject*> rootSet(roots.begin(), roots.end());
    std::erase_if(roots, [&](const SceneObject* r) {
        for (const Transform* p = r->transform_.parent(); p; p = p->parent())
            if (rootSet.count(&p->object())) return true;
        return false;
    });
    // Hooks may create or re-parent objects below a dying root, so collect again until nothing new turns up.
    std::vector<SceneObject*> objects;
    for (;;) {
        std::vector<SceneObject*> fresh;
        for (SceneObject* r : roots) {
            const size_t from = fresh.size();
            collectLiving(*r, fresh);
            // Marked at once, so a subtree reached again through a later root is not collected twice.
            for (size_t i = from; i < fresh.size(); ++i) fresh[i]->tornDown_ = true;
        }
        membershipChanged();
        if (fresh.empty()) break;
        std::vector<Component*> comps;
        for (SceneObject* o : fresh)
            for (auto& c : o->components_)
                if (!c->tornDown_) comps.push_back(c.get());
        teardownComponents(comps);
        objects.insert(objects.end(), fresh.begin(), fresh.end());
    }
    for (SceneObject* o : objects) {
        Transform* p = o->transform_.parent();
        // Only a parent that stays needs its child list corrected; one that is being torn down is
        // freed along with its list.
        if (p && !p->object().tornDown_) p->detachChild(&o->transform_);
    }
    // Freed only after all hooks have run and all links are cut, since both still follow pointers
    // between these objects.
    for (SceneObject* o : objects) releaseObject(o);
}

// Goes through the whole set one stage at a time, so every onDisable comes before the first
// onDestroy, and hooks can still reach the other components of the set. Marking all as dying first
// keeps wakeOne from waking them during those hooks.
void World::teardownComponents(std::vector<Component*>& comps) {
    RoutineScheduler& routines = engine_->routines();
    for (Component* c : comps) {
        c->dying_ = true;
        routines.stopAll(c);
        routines.cancelInvokes(c);
    }
    for (Component* c : comps)
        if (c->live_) disable(*c);
    // A component that never got onCreate, for instance on an object that was never active, gets
    // no onDestroy either.
    for (Component* c : comps)
        if (c->awake_) c->onDestroy();
    for (Component* c : comps) {
        // Catches a component that went live again during the hooks: it leaves the lists without a
        // further onDisable.
        if (c->live_) {
            c->live_ = false;
            listRemove(*c);
        }
        c->tornDown_ = true;
        // A second stop, for routines that the hooks above started.
        routines.stopAll(c);
    }
    membershipChanged();
}

void World::releaseObject(SceneObject* o) {
    size_t i = o->storeIndex_;
    // Empties the slot but keeps it, so the slot numbers of the other objects hold until
    // compaction.
    objects_[i].reset();
    ++releasedObjects_;
}

void World::unloadScene() {
    std::vector<SceneObject*> roots;
    // Only roots are tested for survival, so everything below a surviving root stays with it.
    for (auto& o : objects_)
        if (o && !o->tornDown_ && !o->transform_.parent() && !o->survives_) roots.push_back(o.get());
    teardown(std::move(roots));
    // With a time this far in the past no delayed destroy is due, so those of surviving objects
    // stay queued.
    processDestroys(-1e300);  // compacts; destroys requested by the teardown hooks run now
}

// Takes surviving roots as well. The queues are emptied after the teardown, so requests made by
// its hooks are dropped and processDestroys is left with compaction only.
void World::clearAll() {
    std::vector<SceneObject*> roots;
    for (auto& o : objects_)
        if (o && !o->tornDown_ && !o->transform_.parent()) roots.push_back(o.get());
    teardown(std::move(roots));
    pendingDestroy_.clear();
    pendingComponentDestroy_.clear();
    delayedDestroy_.clear();
    pendingCreate_.clear();
    pendingStart_.clear();
    processDestroys(-1e300);
    for (auto& l : lists_) {
        l.entries.clear();
        l.added.clear();
        l.removed = 0;
    }
}

}  // namespace eng
