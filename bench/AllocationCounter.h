// Counts every heap allocation of a benchmark executable by replacing the global operator new, so a benchmark
// can report the allocations of its frames. Include it from exactly one file per executable (each bench/*.cpp
// is its own executable).
#pragma once

#include <cstdlib>
#include <new>

// GCC pairs the replaced operator new with free() below and warns, though both sides are ours.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline long long g_allocations = 0;

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
