#include "engine/core/Object.h"

#include <cstdlib>
#include <new>
#include <vector>

namespace eng {

namespace detail {
ObjectSlot* g_objectSlots = nullptr;
uint32_t g_objectSlotCount = 0;
}  // namespace detail

namespace {
// Raw storage grown with realloc and never freed: the table must outlive every static Object.
uint32_t g_capacity = 0;
uint32_t g_freeHead = UINT32_MAX;  // free slots chain through their object field
uint32_t g_live = 0;

uint32_t acquireSlot() {
    using detail::g_objectSlotCount;
    using detail::g_objectSlots;
    if (g_freeHead != UINT32_MAX) {
        uint32_t s = g_freeHead;
        g_freeHead = uint32_t(reinterpret_cast<uintptr_t>(g_objectSlots[s].object));
        return s;
    }
    if (g_objectSlotCount == g_capacity) {
        uint32_t cap = g_capacity ? g_capacity * 2 : 1024;
        void* p = std::realloc(g_objectSlots, sizeof(detail::ObjectSlot) * cap);
        if (!p) throw std::bad_alloc();
        g_objectSlots = static_cast<detail::ObjectSlot*>(p);
        g_capacity = cap;
    }
    g_objectSlots[g_objectSlotCount] = {nullptr, 0};
    return g_objectSlotCount++;
}
}  // namespace

Object::Object() {
    slot_ = acquireSlot();
    detail::ObjectSlot& s = detail::g_objectSlots[slot_];
    // Generation 0 is what an unset Ref holds; skip it on wrap-around.
    if (++s.generation == 0) s.generation = 1;
    generation_ = s.generation;
    s.object = this;
    ++g_live;
}

Object::~Object() {
    detail::ObjectSlot& s = detail::g_objectSlots[slot_];
    // The generation moves on at once, so every Ref to this object reads empty from here.
    if (++s.generation == 0) ++s.generation;
    s.object = reinterpret_cast<Object*>(uintptr_t(g_freeHead));
    g_freeHead = slot_;
    --g_live;
}

uint32_t detail::liveObjectCount() {
    return g_live;
}

}  // namespace eng
