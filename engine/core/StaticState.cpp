#include "engine/core/StaticState.h"

#include <vector>

namespace eng {

namespace {
std::vector<std::function<void()>>& resets() {
    static auto* list = new std::vector<std::function<void()>>();  // never destroyed: statics register late
    return *list;
}
}  // namespace

bool StaticState::registerReset(std::function<void()> reset) {
    resets().push_back(std::move(reset));
    return true;
}

void StaticState::resetAll() {
    // Index loop: a reset may register another.
    for (size_t i = 0; i < resets().size(); ++i) resets()[i]();
}

int StaticState::count() {
    return int(resets().size());
}

}  // namespace eng
