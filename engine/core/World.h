// World: every live scene object, i.e. the loaded scene plus the survivors of earlier loads. Objects are made
// with createObject or instantiate and leave with destroy, which is deferred to the end of the frame (or a
// delay in game time). Lookups by type see only objects active in hierarchy, in component creation order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace eng {

class Engine;

class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return *engine_; }

    SceneObject& createObject(std::string name = "Object", Transform* parent = nullptr, bool active = true);
    // The object, its children and their components go at the end of this frame (after delayGameSeconds of
    // game time when positive): onDisable, then onDestroy, then every Ref to them reads empty.
    void destroy(SceneObject& object, float delayGameSeconds = 0);
    void destroy(Component& component);  // end of frame as well

    template <class Root>
    Root& instantiate(const Template<Root>& tmpl, Transform* parent = nullptr) {
        Root* root = nullptr;
        {
            DeferHooks defer(*this);
            root = &tmpl.build(*this, parent);
            adoptInstance(root->transform(), parent);
        }
        return *root;
    }

    // Game code and the automation ask these many times a frame: the matches of each type are kept, in
    // creation order, until a component or an object comes, goes or changes its activity in the hierarchy.
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        const std::vector<void*>& found = matchesOf<T>();
        std::vector<T*> out;
        out.reserve(found.size());
        for (void* p : found) out.push_back(static_cast<T*>(p));
        return out;
    }
    template <class T>
    T* findObjectOfType() const {
        const std::vector<void*>& found = matchesOf<T>();
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }
    SceneObject* findWithTag(std::string_view tag) const;  // first active, creation order
    std::vector<SceneObject*> findObjectsWithTag(std::string_view tag) const;
    SceneObject* find(std::string_view name) const;  // first active object of that name
    void markSurvivesSceneLoads(SceneObject& object) { object.markSurvivesSceneLoads(); }

    std::vector<SceneObject*> rootObjects() const;  // creation order
    size_t objectCount() const;
    // Every component not yet torn down, in creation order; activeOnly keeps those active in hierarchy.
    std::vector<Component*> componentsInCreationOrder(bool activeOnly) const;
    // The same, without the copy: kept between calls and sorted again only once a component or an object has
    // come, gone or changed its activity in the hierarchy since. For the window's walk every frame.
    // Warning: the next call may rewrite it; walk it only where nothing can change the world meanwhile.
    const std::vector<Component*>& cachedComponentsInCreationOrder(bool activeOnly) const;
    // Changes whenever that list may have: never the same for two different memberships of any two worlds,
    // so a list sorted out of it can be kept while this stays.
    uint64_t membership() const { return membership_; }

    // While one lives, no lifecycle hook runs: components that would wake are queued, and wake (in execution
    // order, ties in creation order) when the outermost scope closes. Scene builders run inside one.
    class DeferHooks {
    public:
        explicit DeferHooks(World& world);
        ~DeferHooks();
        DeferHooks(const DeferHooks&) = delete;
        DeferHooks& operator=(const DeferHooks&) = delete;

    private:
        World& world_;
    };
    bool hooksDeferred() const { return deferDepth_ > 0; }

private:
    friend class Engine;
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    struct ListEntry {
        Component* component;  // null once removed
        int order;
        uint64_t seq;
    };
    struct DispatchList {
        std::vector<ListEntry> entries;  // sorted by (order, seq)
        std::vector<ListEntry> added;    // merged before the next dispatch
        int removed = 0;
        int dispatching = 0;
    };
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double due;
    };

    void adoptInstance(Transform& root, Transform* parent);
    void closeDeferred();
    void wake(std::vector<Component*>& components);  // onCreate + onEnable, in execution order
    void wakeOne(Component& c);
    void enable(Component& c);
    void disable(Component& c);
    void activateSubtree(SceneObject& object);
    void deactivateSubtree(SceneObject& object, bool wasActive);
    void componentAttached(Component& c);
    void listAdd(Component& c);
    void listRemove(Component& c);
    void prepareList(int list);
    template <void (Component::*Hook)()>
    void dispatch(int list);

    // Every component not yet torn down, in the order objects and their components are stored.
    template <class F>
    void eachLiveComponent(bool activeOnly, F&& f) const {
        for (const auto& o : objects_) {
            if (!o || o->tornDown_ || (activeOnly && !o->activeInHierarchy_)) continue;
            for (const auto& c : o->components_)
                if (!c->tornDown_) f(c.get());
        }
    }

    // Engine phases.
    void runPendingStarts();
    void dispatchFixedUpdate();
    void dispatchUpdate();
    void dispatchLateUpdate();
    void processDestroys(double gameTime);
    void teardown(std::vector<SceneObject*> roots);
    void teardownComponents(std::vector<Component*>& components);
    void releaseObject(SceneObject* object);
    void unloadScene();  // every non-surviving root
    void clearAll();

    Engine* engine_;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order; released slots compacted lazily
    size_t releasedObjects_ = 0;
    int deferDepth_ = 0;
    std::vector<Ref<Component>> pendingCreate_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<SceneObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<DelayedDestroy> delayedDestroy_;
    DispatchList lists_[Component::kListCount];
    uint64_t nextObjectSeq_ = 0;
    // Bumped whenever the set of live components or their objects' activity may have changed; drawn from
    // one count for every world.
    uint64_t membership_ = nextMembership();
    void membershipChanged() { membership_ = nextMembership(); }
    static uint64_t nextMembership();
    struct CreationOrder {
        std::vector<Component*> components;
        uint64_t membership = ~uint64_t(0);
    };
    mutable CreationOrder creationOrder_[2];  // all, active only
    struct Matches {
        std::vector<void*> found;  // each the dynamic_cast to the type, so interfaces cast back exactly
        uint64_t membership = ~uint64_t(0);
    };
    mutable std::unordered_map<std::type_index, Matches> matches_;
    template <class T>
    const std::vector<void*>& matchesOf() const {
        Matches& m = matches_[std::type_index(typeid(T))];
        if (m.membership == membership_) return m.found;
        std::vector<std::pair<uint64_t, void*>> found;
        eachLiveComponent(true, [&](Component* c) {
            if (T* p = dynamic_cast<T*>(c)) found.emplace_back(c->seq_, static_cast<void*>(p));
        });
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        m.found.clear();
        for (const auto& f : found) m.found.push_back(f.second);
        m.membership = membership_;
        return m.found;
    }
};

}  // namespace eng
