// StaticState: class-level state (singleton slots, static events, class-wide counters) outlives scenes by
// design and so would leak from one test into the next. Each owner registers a reset; tests call resetAll()
// between cases.
#pragma once

#include <functional>

namespace eng {

class StaticState {
public:
    // Returns true so it can initialise a static: `static const bool reg = StaticState::registerReset(...);`
    static bool registerReset(std::function<void()> reset);
    static void resetAll();  // in registration order
    static int count();
};

}  // namespace eng
