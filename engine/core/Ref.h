// Ref<T>: a weak, checked handle to an engine object. get() is nullptr once the object is gone, so game code
// can keep Refs in fields and statics across frames and scene loads. Cheap to copy (8 bytes) and to compare.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace eng {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) {
            const Object* o = p;
            slot_ = o->slot();
            generation_ = o->generation();
        }
    }
    Ref(T& r) : Ref(&r) {}
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        Object* o = detail::resolveObject(slot_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    // True for a Ref that was never set, or reset; a Ref to a destroyed object is not null but reads empty.
    bool isNull() const { return generation_ == 0; }
    void reset() {
        slot_ = 0;
        generation_ = 0;
    }

    // Identity, not liveness: two Refs to the same (possibly dead) object are equal.
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }
    friend bool operator==(const Ref& a, const T* p) { return a == Ref(const_cast<T*>(p)); }

    ObjectId id() const { return (uint64_t(generation_) << 32) | slot_; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace eng

template <class T>
struct std::hash<eng::Ref<T>> {
    size_t operator()(const eng::Ref<T>& r) const noexcept { return std::hash<uint64_t>{}(r.id()); }
};
