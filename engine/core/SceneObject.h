// SceneObject: a named node of the scene carrying a Transform and an ordered list of components. Created and
// destroyed only through World (createObject / destroy); reach it across frames with Ref<SceneObject>.
// Queries take any type, including interfaces that are not components themselves (dynamic_cast).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class World;

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);  // 0..31
    void setLayerRecursive(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation wakes the subtree: onCreate for components never created, then onEnable (per component, in
    // execution order, ties in hierarchy order). Deactivation ends the subtree's routines and calls
    // onDisable.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }

    // Survives scene loads together with its whole hierarchy; on a child object this marks its root.
    void markSurvivesSceneLoads();
    bool survivesSceneLoads() const;
    bool destroyRequested() const { return destroyRequested_; }
    bool destroyed() const { return tornDown_; }  // teardown began: gone from queries, no more hooks

    // ---- components ---------------------------------------------------------------------------------------
    // Active object: onCreate and onEnable run before this returns (unless hooks are deferred, see World).
    template <class T, class... A>
    T& addComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "addComponent<T>: T must derive from eng::Component");
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& result = *c;
        attach(std::move(c), detail::hookMaskOf<T>(), eng::executionOrder<T>);
        return result;
    }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (!c->tornDown_)
                if (T* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        appendComponents(out);
        return out;
    }
    // Self first, then the ancestors; inactive objects are skipped unless asked for.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            const SceneObject& o = t->object();
            if (!includeInactive && !o.activeInHierarchy()) continue;
            if (T* p = o.getComponent<T>()) return p;
        }
        return nullptr;
    }
    // Self and descendants, depth first in child order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        std::vector<const SceneObject*> objects;
        collectSubtree(objects, includeInactive);
        for (const SceneObject* o : objects)
            if (T* p = o->getComponent<T>()) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<const SceneObject*> objects;
        collectSubtree(objects, includeInactive);
        std::vector<T*> out;
        for (const SceneObject* o : objects) o->appendComponents(out);
        return out;
    }

    size_t componentCount() const { return components_.size(); }
    Component& component(size_t i) const { return *components_[i]; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    SceneObject(World& world, std::string name);

    void attach(std::unique_ptr<Component> c, uint32_t hookMask, int order);
    void collectSubtree(std::vector<const SceneObject*>& out, bool includeInactive) const;
    template <class T>
    void appendComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->tornDown_)
                if (T* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    }
    void refreshActiveInHierarchy();
    void hierarchyChanged(bool wasActiveInHierarchy);  // after a re-parent

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survives_ = false;
    bool destroyRequested_ = false;
    bool tornDown_ = false;
    uint64_t seq_ = 0;
    size_t storeIndex_ = 0;  // position in World's object list
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
