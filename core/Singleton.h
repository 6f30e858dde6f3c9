// Singleton<T>: base of every scene-wide manager. Instance() finds the scene's one T on first use and keeps a
// weak Ref to it, so after a scene reload (the old manager destroyed) the next call finds the new one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace game {

namespace detail {
// "game::GameManager" -> "GameManager", from the compiler's own spelling of T.
template <class T>
constexpr std::string_view shortTypeName() {
    std::string_view f = __PRETTY_FUNCTION__;
    const size_t start = f.find("T = ") + 4;
    const size_t end = f.find_first_of(";]", start);
    std::string_view full = f.substr(start, end - start);
    const size_t colons = full.rfind("::");
    return colons == std::string_view::npos ? full : full.substr(colons + 2);
}
}  // namespace detail

// Base is the component class the manager derives from through the singleton: eng::Component unless the
// manager also answers to a narrow interface a lower floor calls (PoolRecord).
template <class T, class Base = eng::Component>
class Singleton : public Base {
public:
    // The scene's live T, or null when it holds none. Two or more: the first found wins and an error is
    // logged.
    static T* Instance() {
        (void)resetRegistered;
        if (T* stored = instance.get()) return stored;
        eng::Engine* engine = eng::Engine::currentOrNull();
        if (!engine) return nullptr;
        const std::vector<T*> found = engine->world().template findObjectsOfType<T>();
        if (found.empty()) return nullptr;
        instance = found.front();
        if (found.size() > 1)
            eng::Log::error("There is more than one " + std::string(detail::shortTypeName<T>()) +
                            " in the scene.");
        return found.front();
    }

    // Managers overriding onDestroy may skip this: the stored Ref then reads empty on its own.
    void onDestroy() override {
        if (instance.get() == static_cast<T*>(this)) instance.reset();
    }

protected:
    // For managers with their own keep-one rule (the loading screen survives reloads): the stored instance
    // without a scene lookup.
    static T* StoredInstance() { return instance.get(); }
    static void StoreInstance(T* self) { instance = self; }

private:
    static inline eng::Ref<T> instance;
    static inline const bool resetRegistered = eng::StaticState::registerReset([] { instance.reset(); });
};

}  // namespace game
