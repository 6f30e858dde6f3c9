// PlayHaptic: one pulse, only while the saved record has haptics on and the platform has a haptics device.
#pragma once

#include "engine/services/Haptics.h"

namespace game {

void PlayHaptic(eng::HapticKind kind);

}  // namespace game
