// The stored text of the saved record: one compact JSON object, keys in field order, enumerations as numbers,
// 32-bit floats as their shortest decimal. Reading is forgiving: a missing or wrong-typed key keeps the
// new-record default (with a log line), unknown keys are ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/PlayerData.h"

namespace game {

class PlayerDataJson {
public:
    // Never writes NaN or infinity: such a value is written as 0 and logged once per call.
    static std::string Write(const PlayerData& data);
    // nullopt when the text is not a JSON object at all; the caller treats that as a damaged record.
    static std::optional<PlayerData> Read(std::string_view text);
    // The same; valuesReset counts the values that could not be used and kept their defaults (each one
    // logged), so the caller can keep the original text before a save writes the defaults over it.
    static std::optional<PlayerData> Read(std::string_view text, int& valuesReset);
};

}  // namespace game
