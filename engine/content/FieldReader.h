// FieldReader: reads a designer object from JSON through its field list (Fields.h) and collects every
// problem as a line naming the file, the object (scene files) and the field. A key missing from the file
// keeps the field's default unless the field is Required; a key the class does not declare is a problem
// (typos).
//
// JSON forms: bool, int (whole numbers only), float, string; enumerations by name ("Exponential2"); Vec2/Vec3
// as [x, y(, z)]; colours "#RRGGBBAA" (or "#RRGGBB"); curves as keys [[time, value, in, out], ...]; sprites
// "sprite:name"; assets "asset:items/fuel" (or the class's own kind, "prefab:items/coal_1"); scene objects
// and transforms "@Pool.Focus"; components "@Pool:ItemsManager", "@Pool:Magnet[1]" for the second of a type;
// null for no reference; a component's method as {"target": "@HUD:CanvasManager", "call": "PlayButton"}.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/core/ComponentCall.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Json.h"
#include "engine/tween/Curve.h"

namespace eng {

class Assets;
class ContentTypes;

// Resolves "@Object.Path" and "@Object.Path:Type[k]" while a scene is being built.
class SceneRefs {
public:
    virtual eng::SceneObject* object(std::string_view path) const = 0;
    virtual eng::Component* component(const eng::SceneObject& object, std::string_view type,
                                      int index) const = 0;

protected:
    ~SceneRefs() = default;
};

// What the reading of one file shares: where problems go and what references resolve against.
struct ReadContext {
    std::string file;                     // as messages name it: "assets/items/fuel.json"
    std::string location;                 // "object 'Pool', component 'Pool': " in scene files
    Assets* assets = nullptr;             // "asset:" and "prefab:" references
    const SceneRefs* scene = nullptr;     // "@" references; none outside scene files
    const ContentTypes* types = nullptr;  // class names in messages
    std::vector<std::string> problems;
};

class FieldReader final : public FieldProblems {
public:
    // path: where this object sits in the file ("itemInfosPerType[0]"); empty at the top.
    FieldReader(ReadContext& context, const eng::Json& object, std::string path = {});

    template <class T, class... Rules>
    void operator()(std::string_view key, T& field, Rules... rules);
    template <class Get, class Set>
    void property(std::string_view key, Get get, Set set);

    // The record's fields, then its checks (when the fields read cleanly), then keys it does not declare.
    template <class T>
    void readRecord(T& record);

    void accept(std::string_view key);  // a key the caller handles itself
    void rejectUnknownKeys();
    void fail(std::string_view field, std::string_view message) override;
    ReadContext& context() { return context_; }
    std::string pathOf(std::string_view key) const;

private:
    template <class T>
    void read(const eng::Json& j, T& out, const std::string& path);
    template <class T>
    void apply(Required, const T& field, bool present, const std::string& path);
    template <class T>
    void apply(AtLeast rule, const T& field, bool present, const std::string& path);
    template <class T>
    void apply(NotEmpty, const T& field, bool present, const std::string& path);

    void problem(const std::string& path, std::string_view message);
    const eng::Json* take(std::string_view key);
    void readInt(const eng::Json& j, int& out, const std::string& path);
    void readFloat(const eng::Json& j, float& out, const std::string& path);
    void readString(const eng::Json& j, std::string& out, const std::string& path);
    void readEnum(const eng::Json& j, std::span<const std::string_view> names, int& out,
                  const std::string& path);
    void readFloats(const eng::Json& j, float* out, size_t count, const std::string& path);
    void readColor(const eng::Json& j, eng::Color& out, const std::string& path);
    void readCurve(const eng::Json& j, eng::Curve& out, const std::string& path);
    void readName(const eng::Json& j, std::string_view prefix, std::string& out, const std::string& path);
    void readCall(const eng::Json& j, eng::ComponentCall& out, const std::string& path);
    Asset* resolveAsset(const eng::Json& j, std::string_view kind, const std::string& path);
    eng::SceneObject* resolveObject(const eng::Json& j, const std::string& path);
    eng::Component* resolveComponent(const eng::Json& j, const std::string& path);
    void wrongClass(const std::string& path, const eng::Json& j, std::type_index wanted);

    ReadContext& context_;
    const eng::Json& object_;
    std::string path_;
    std::vector<std::string> accepted_;
};

// ---- templates --------------------------------------------------------------------------------------------

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<eng::Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
concept NamedResource = requires(T t) {
    { T::kPrefix } -> std::convertible_to<std::string_view>;
    { t.name } -> std::convertible_to<std::string>;
};
template <class>
inline constexpr bool kNoJsonForm = false;
}  // namespace detail

template <class T, class... Rules>
void FieldReader::operator()(std::string_view key, T& field, Rules... rules) {
    const eng::Json* j = take(key);
    const std::string path = pathOf(key);
    const size_t before = context_.problems.size();
    if (j) read(*j, field, path);
    if (context_.problems.size() == before) (apply(rules, field, j != nullptr, path), ...);
}

template <class Get, class Set>
void FieldReader::property(std::string_view key, Get get, Set set) {
    const eng::Json* j = take(key);
    if (!j) return;
    std::decay_t<decltype(get())> value = get();
    const size_t before = context_.problems.size();
    read(*j, value, pathOf(key));
    if (context_.problems.size() == before) set(value);
}

template <class T>
void FieldReader::readRecord(T& record) {
    if (!object_.is_object()) return;  // reported when this reader was made
    const size_t before = context_.problems.size();
    visitFields(*this, record);
    if constexpr (ChecksFields<T>)
        if (context_.problems.size() == before) record.check(*this);
    rejectUnknownKeys();
}

template <class T>
void FieldReader::read(const eng::Json& j, T& out, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean())
            out = j.get<bool>();
        else
            problem(path, "must be true or false");
    } else if constexpr (std::is_same_v<T, int>) {
        readInt(j, out, path);
    } else if constexpr (std::is_same_v<T, float>) {
        readFloat(j, out, path);
    } else if constexpr (std::is_same_v<T, std::string>) {
        readString(j, out, path);
    } else if constexpr (NamedEnum<T>) {
        int index = static_cast<int>(out);
        readEnum(j, enumNames(out), index, path);
        out = static_cast<T>(index);
    } else if constexpr (std::is_same_v<T, eng::Vec2>) {
        float v[2] = {out.x, out.y};
        readFloats(j, v, 2, path);
        out = {v[0], v[1]};
    } else if constexpr (std::is_same_v<T, eng::Vec3>) {
        float v[3] = {out.x, out.y, out.z};
        readFloats(j, v, 3, path);
        out = {v[0], v[1], v[2]};
    } else if constexpr (std::is_same_v<T, eng::Color>) {
        readColor(j, out, path);
    } else if constexpr (std::is_same_v<T, eng::Curve>) {
        readCurve(j, out, path);
    } else if constexpr (detail::NamedResource<T>) {
        readName(j, T::kPrefix, out.name, path);
    } else if constexpr (std::is_same_v<T, eng::ComponentCall>) {
        readCall(j, out, path);
    } else if constexpr (detail::IsVector<T>::value) {
        if (!j.is_array()) {
            problem(path, "must be an array");
            return;
        }
        T values(j.size());
        for (size_t i = 0; i < j.size(); ++i) read(j[i], values[i], path + "[" + std::to_string(i) + "]");
        out = std::move(values);
    } else if constexpr (std::is_pointer_v<T>) {
        using P = std::remove_const_t<std::remove_pointer_t<T>>;
        if (j.is_null()) {
            out = nullptr;
        } else if constexpr (std::is_base_of_v<Asset, P>) {
            Asset* asset = resolveAsset(j, P::kReferenceKind, path);
            if (!asset) return;
            if (P* p = dynamic_cast<P*>(asset))
                out = p;
            else
                wrongClass(path, j, typeid(P));
        } else if constexpr (std::is_same_v<P, eng::SceneObject>) {
            if (eng::SceneObject* o = resolveObject(j, path)) out = o;
        } else if constexpr (std::is_same_v<P, eng::Transform>) {
            if (eng::SceneObject* o = resolveObject(j, path)) out = &o->transform();
        } else if constexpr (std::is_base_of_v<eng::Component, P>) {
            eng::Component* c = resolveComponent(j, path);
            if (!c) return;
            if (P* p = dynamic_cast<P*>(c))
                out = p;
            else
                wrongClass(path, j, typeid(P));
        } else {
            static_assert(detail::kNoJsonForm<T>, "FieldReader: pointers name assets, objects or components");
        }
    } else if constexpr (detail::IsRef<T>::value) {
        typename detail::IsRef<T>::Target* target = out.get();
        read(j, target, path);
        out = target;
    } else if constexpr (DeclaresFields<T>) {
        FieldReader child(context_, j, path);
        child.readRecord(out);
    } else {
        static_assert(detail::kNoJsonForm<T>, "FieldReader: this field type has no JSON form");
    }
}

template <class T>
void FieldReader::apply(Required, const T&, bool present, const std::string& path) {
    if (!present) problem(path, "is missing");
}

template <class T>
void FieldReader::apply(AtLeast rule, const T& field, bool, const std::string& path) {
    static_assert(std::is_arithmetic_v<T>, "AtLeast applies to numbers");
    if (double(field) < rule.min) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", rule.min);
        problem(path, std::string("must be at least ") + text);
    }
}

template <class T>
void FieldReader::apply(NotEmpty, const T& field, bool, const std::string& path) {
    bool empty = false;
    if constexpr (std::is_pointer_v<T>)
        empty = field == nullptr;
    else if constexpr (detail::IsRef<T>::value)
        empty = !field;
    else if constexpr (detail::NamedResource<T>)
        empty = field.name.empty();
    else
        empty = field.empty();
    if (empty) problem(path, "must not be empty");
}

}  // namespace eng
