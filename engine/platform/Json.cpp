#include "engine/platform/Json.h"

#include <atomic>
#include <charconv>
#include <cmath>

#include "engine/platform/Log.h"

namespace eng {

namespace {

std::atomic<bool> warnedNonFinite{false};

}  // namespace

Json jsonFloat(float value) {
    if (!std::isfinite(value)) {
        if (!warnedNonFinite.exchange(true))
            Log::warning("A NaN or infinite float was written to JSON as 0 (further ones are not reported)");
        return Json(0.0);
    }
    // The double nearest to the float's shortest decimal prints back as that same decimal.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    double widened = 0;
    std::from_chars(buf, res.ptr, widened);
    return Json(widened);
}

void putFloat(Json& object, std::string_view key, float value) {
    object[std::string(key)] = jsonFloat(value);
}

std::string dumpCompact(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> parseJson(std::string_view text, std::string* error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // Not only syntax: a number beyond a double's range is an out_of_range error of the same text.
        if (error) *error = e.what();
        return std::nullopt;
    }
}

namespace detail {

const Json* findMember(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace detail

}  // namespace eng
