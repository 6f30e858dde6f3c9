// JSON helpers on nlohmann's ordered_json: keys keep the order they were written in, 32-bit floats are
// written as their shortest decimal ("0.1", not the widened double), and readers keep a field's value when
// its key is missing.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::ordered_json;

// A number that dumps as the float's shortest round-trip decimal. NaN and infinities become 0 (one warning
// per process), because JSON has no form for them and a null would break readers.
Json jsonFloat(float value);
void putFloat(Json& object, std::string_view key, float value);

// Compact text (no whitespace); invalid UTF-8 in strings is replaced instead of throwing.
std::string dumpCompact(const Json& value);
// nullopt (and the parser's message in *error) when the text is not one JSON value.
std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr);

// Reads object[key] into field when the key exists and its JSON type fits T; otherwise the field keeps its
// value. Numbers must fit T's range (a float field also takes integers). Returns whether it read.
template <class T>
bool readIfPresent(const Json& object, std::string_view key, T& field);

namespace detail {
const Json* findMember(const Json& object, std::string_view key);
}

template <class T>
bool readIfPresent(const Json& object, std::string_view key, T& field) {
    const Json* v = detail::findMember(object, key);
    if (!v) return false;
    if constexpr (std::is_same_v<T, bool>) {
        if (!v->is_boolean()) return false;
        field = v->get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        U raw{};
        if (!readIfPresent(object, key, raw)) return false;
        field = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (v->is_number_unsigned()) {
            const auto u = v->get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
            field = static_cast<T>(u);
            return true;
        }
        if (!v->is_number_integer()) return false;
        const auto i = v->get<int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                i > static_cast<int64_t>(std::numeric_limits<T>::max()))
                return false;
        } else {
            if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                return false;
        }
        field = static_cast<T>(i);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v->is_number()) return false;
        const double d = v->get<double>();
        if (d > static_cast<double>(std::numeric_limits<T>::max()) ||
            d < -static_cast<double>(std::numeric_limits<T>::max()))
            return false;
        field = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v->is_string()) return false;
        field = v->get<std::string>();
        return true;
    } else {
        // Records and containers go through their own from_json; a mismatch anywhere inside keeps the old
        // value.
        try {
            T parsed = v->get<T>();
            field = std::move(parsed);
            return true;
        } catch (const nlohmann::json::exception&) {
            return false;
        }
    }
}

}  // namespace eng
