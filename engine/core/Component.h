// Component: a behaviour attached to a SceneObject. Derive, override the hooks you need (as public members),
// and add it with object.addComponent<T>(args...). The lifecycle is listed once, in engine/core/Engine.h.
//
// Only components that override a frame hook (onFixedUpdate, onUpdate, onLateUpdate) sit on that hook's
// dispatch list: addComponent<T> compares &T::onUpdate with &Component::onUpdate at compile time, so a steady
// frame makes no empty virtual calls. Overrides must therefore be public.
//
// Per-class order of the creation and start passes and the frame lists (lower first, ties in creation order):
//   template <> inline constexpr int eng::executionOrder<ConsumableManager> = -100;
// declared next to the class, before any addComponent<ConsumableManager>.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class Collider;  // engine/physics
class SceneObject;
class Transform;
class World;

template <class T>
inline constexpr int executionOrder = 0;

enum Hook : uint32_t {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookTriggerEnter = 1u << 3,
    kHookTriggerStay = 1u << 4,
    kHookTriggerExit = 1u << 5,
    kHookPointerDown = 1u << 6,
    kHookPointerDrag = 1u << 7,
    kHookPointerUp = 1u << 8,
    kHookApplicationFocus = 1u << 9,
    kHookApplicationPause = 1u << 10,
    kHookApplicationQuit = 1u << 11,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // Valid from the creation hook on (not in the constructor).
    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;  // the object's name

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);  // onEnable / onDisable when the object is active; routines keep running
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    uint32_t hookMask() const { return hookMask_; }
    bool overrides(Hook h) const { return (hookMask_ & h) != 0; }
    int executionOrder() const { return order_; }

    // ---- hooks (no-op by default) -------------------------------------------------------------------------
    virtual void onCreate() {}  // once, when the object is first active in hierarchy
    virtual void onEnable() {}
    virtual void onStart() {}  // once, before the first frame or physics hook, while active and enabled
    virtual void onFixedUpdate() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}  // only for components whose onCreate ran
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerStay(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}
    virtual void onPointerDown() {}
    virtual void onPointerDrag() {}
    virtual void onPointerUp() {}
    virtual void onApplicationFocus(bool focused) {}
    virtual void onApplicationPause(bool paused) {}
    virtual void onApplicationQuit() {}

    // ---- routines hosted here ----------------------------------------------------------------------------
    // Refused (empty handle, warning line) while the object is inactive in hierarchy.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    // fn after gameSeconds of game time, unless this component is destroyed first.
    void invokeAfter(float gameSeconds, std::function<void()> fn);
    void cancelInvokes();

private:
    friend class SceneObject;
    friend class World;
    enum List { kFixedList, kUpdateList, kLateList, kListCount };

    SceneObject* object_ = nullptr;
    uint64_t seq_ = 0;  // creation order across the process
    uint32_t hookMask_ = 0;
    int order_ = 0;
    int32_t listIndex_[kListCount] = {-1, -1, -1};
    bool enabled_ = true;
    bool awake_ = false;  // onCreate ran
    bool live_ = false;   // onEnable ran, onDisable not since
    bool started_ = false;
    bool startQueued_ = false;
    bool createQueued_ = false;
    bool removeQueued_ = false;
    bool dying_ = false;     // teardown began: no new routines
    bool tornDown_ = false;  // gone from queries and lists
};

namespace detail {
template <class T>
constexpr uint32_t hookMaskOf() {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::onFixedUpdate), decltype(&Component::onFixedUpdate)>)
        m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onUpdate), decltype(&Component::onUpdate)>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), decltype(&Component::onLateUpdate)>)
        m |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), decltype(&Component::onTriggerEnter)>)
        m |= kHookTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerStay), decltype(&Component::onTriggerStay)>)
        m |= kHookTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerExit), decltype(&Component::onTriggerExit)>)
        m |= kHookTriggerExit;
    if constexpr (!std::is_same_v<decltype(&T::onPointerDown), decltype(&Component::onPointerDown)>)
        m |= kHookPointerDown;
    if constexpr (!std::is_same_v<decltype(&T::onPointerDrag), decltype(&Component::onPointerDrag)>)
        m |= kHookPointerDrag;
    if constexpr (!std::is_same_v<decltype(&T::onPointerUp), decltype(&Component::onPointerUp)>)
        m |= kHookPointerUp;
    if constexpr (!std::is_same_v<decltype(&T::onApplicationFocus), decltype(&Component::onApplicationFocus)>)
        m |= kHookApplicationFocus;
    if constexpr (!std::is_same_v<decltype(&T::onApplicationPause), decltype(&Component::onApplicationPause)>)
        m |= kHookApplicationPause;
    if constexpr (!std::is_same_v<decltype(&T::onApplicationQuit), decltype(&Component::onApplicationQuit)>)
        m |= kHookApplicationQuit;
    return m;
}
}  // namespace detail

}  // namespace eng
