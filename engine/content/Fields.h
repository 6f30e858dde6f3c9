// Fields: how a designer-data class lists its fields, once, for every tool that walks them:
//
//   template <class V> void fields(V& v) {
//       v("minValue", minValue);
//       v("divisions", divisions, AtLeast{2});
//   }
//
// FieldReader loads and validates through that list, FieldWriter dumps through it. Classes we cannot edit
// (engine components) declare a free `contentFields(V& v, T& object)` instead, and use v.property(key, get,
// set) for values behind setters. Checks spanning several fields go in `void check(FieldProblems&) const`.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

// ---- rules a field declaration may carry ------------------------------------------------------------------
struct AtLeast {
    double min;
};
struct Required {};  // the key must be in the file
struct NotEmpty {};  // an array, a string or a reference that must not be empty or null

// ---- cross-field checks -----------------------------------------------------------------------------------
class FieldProblems {
public:
    // field: a key of the object being checked, "itemInfos[2].item" for deeper ones.
    virtual void fail(std::string_view field, std::string_view message) = 0;

protected:
    ~FieldProblems() = default;
};

// ---- names the renderer maps (sprites); a headless build only keeps them ----------------------------------
struct SpriteName {
    static constexpr std::string_view kPrefix = "sprite:";
    std::string name;
    bool operator==(const SpriteName&) const = default;
};

// ---- enumerations are written by name ---------------------------------------------------------------------
// Declare `constexpr std::span<const std::string_view> enumNames(E)` next to E; value i is named names[i].
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { enumNames(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

template <NamedEnum E>
std::string_view enumName(E value) {
    const auto names = enumNames(value);
    const auto i = static_cast<size_t>(value);
    return i < names.size() ? names[i] : std::string_view("?");
}

// ---- dispatch ---------------------------------------------------------------------------------------------
// Stands in for a visitor when asking whether a type declares fields. It lives in this namespace so that a
// free contentFields declared here is found for it as for the real visitors.
struct FieldProbe {
    template <class... A>
    void operator()(A&&...) {}
    template <class G, class S>
    void property(std::string_view, G, S) {}
};

template <class T>
concept MemberFields = requires(T& t, FieldProbe& v) {
    t.fields(v);
};
template <class T>
concept FreeFields = requires(T& t, FieldProbe& v) {
    contentFields(v, t);
};
template <class T>
concept DeclaresFields = MemberFields<T> || FreeFields<T>;
template <class T>
concept ChecksFields = requires(const T& t, FieldProblems& p) {
    t.check(p);
};

template <class V, class T>
void visitFields(V& v, T& object) {
    if constexpr (MemberFields<T>)
        object.fields(v);
    else
        contentFields(v, object);
}

}  // namespace eng
