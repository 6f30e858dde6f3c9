// Haptics: short vibration pulses. Callers check the player's haptics switch before calling.
#pragma once

#include <string_view>

namespace eng {

enum class HapticKind { Success, MediumImpact };

constexpr std::string_view hapticKindName(HapticKind kind) {
    return kind == HapticKind::Success ? "Success" : "MediumImpact";
}

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void pulse(HapticKind kind) = 0;
};

}  // namespace eng
