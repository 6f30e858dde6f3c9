// Object: base of everything the engine hands out references to (scene objects, transforms, components,
// assets). Each object owns one slot of a process-wide table; Ref<T> remembers slot and generation, so a
// reference to a destroyed object reads empty instead of dangling. Single-threaded: the table belongs to the
// main thread.
#pragma once

#include <cstdint>

namespace eng {

using ObjectId = uint64_t;  // generation << 32 | slot; never reused within a process

class Object {
public:
    Object();
    virtual ~Object();
    // A copy is a new object with its own id (a per-renderer material instance, for example).
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }

    ObjectId id() const { return (uint64_t(generation_) << 32) | slot_; }
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

private:
    uint32_t slot_;
    uint32_t generation_;
};

namespace detail {
struct ObjectSlot {
    Object* object;
    uint32_t generation;  // bumped when the object dies; 0 is never a live generation
};
// Plain globals, zero-initialised before any constructor runs and never freed, so objects living in statics
// may be created and destroyed at any point of the process.
extern ObjectSlot* g_objectSlots;
extern uint32_t g_objectSlotCount;

inline Object* resolveObject(uint32_t slot, uint32_t generation) {
    if (slot >= g_objectSlotCount) return nullptr;
    const ObjectSlot& s = g_objectSlots[slot];
    return s.generation == generation ? s.object : nullptr;
}
uint32_t liveObjectCount();
}  // namespace detail

}  // namespace eng
