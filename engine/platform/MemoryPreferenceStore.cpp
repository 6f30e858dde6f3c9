/*
 * Keeps preferences in an ordered map from key to a variant of string, float, int or foreign JSON
 * text. The typed getters share one template that answers only when the stored kind matches, and
 * the typed setters all end in set(). Nothing here locks, so callers on several threads must
 * synchronise themselves.
 */
#include "engine/platform/MemoryPreferenceStore.h"

#include <charconv>

namespace eng {

// There is no conversion between kinds: with the int 3 stored, getFloat() returns its default and
// not 3.0.
template <class T>
T MemoryPreferenceStore::get(std::string_view key, T def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : def;
}

bool MemoryPreferenceStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

PreferenceKind MemoryPreferenceStore::kindOf(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return PreferenceKind::Absent;
    // The order must follow the alternatives of PreferenceValue, since the variant's index picks
    // the entry: a float has index 1 and gives kinds[1], Float. Change both together.
    constexpr PreferenceKind kinds[] = {PreferenceKind::String, PreferenceKind::Float, PreferenceKind::Int,
                                        PreferenceKind::Other};
    return kinds[it->second.index()];
}

std::string MemoryPreferenceStore::textOf(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return {};
    const PreferenceValue& v = it->second;
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* f = std::get_if<ForeignValue>(&v)) return f->json;
    char buf[32];
    // Only float and int are left here. to_chars ignores the locale and writes a float's shortest
    // round-trip form, so 0.1f gives "0.1".
    const auto res = std::holds_alternative<float>(v)
                         ? std::to_chars(buf, buf + sizeof buf, std::get<float>(v))
                         : std::to_chars(buf, buf + sizeof buf, std::get<int>(v));
    return std::string(buf, res.ptr);
}

std::string MemoryPreferenceStore::getString(std::string_view key, std::string def) const {
    return get<std::string>(key, std::move(def));
}
float MemoryPreferenceStore::getFloat(std::string_view key, float def) const {
    return get<float>(key, def);
}
int MemoryPreferenceStore::getInt(std::string_view key, int def) const {
    return get<int>(key, def);
}

void MemoryPreferenceStore::setString(std::string_view key, std::string value) {
    set(key, std::move(value));
}
void MemoryPreferenceStore::setFloat(std::string_view key, float value) {
    set(key, value);
}
void MemoryPreferenceStore::setInt(std::string_view key, int value) {
    set(key, value);
}

// Replaces the value whatever its kind was, so writing an int over a ForeignValue drops the JSON
// text kept there.
void MemoryPreferenceStore::set(std::string_view key, PreferenceValue value) {
    const auto it = values_.find(key);
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

void MemoryPreferenceStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemoryPreferenceStore::deleteAll() {
    values_.clear();
}

}  // namespace eng
