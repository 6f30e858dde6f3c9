/*
 * Picks recorded calls by SDK name and returns copies, which a later clear() leaves intact.
 */
#include "engine/services/CallRecorder.h"

namespace eng {

std::vector<Json> CallRecorder::callsOf(std::string_view sdk) const {
    std::vector<Json> out;
    for (const Json& c : calls_)
        if (c.is_object() && c.value("sdk", std::string()) == sdk) out.push_back(c);
    return out;
}

}  // namespace eng
