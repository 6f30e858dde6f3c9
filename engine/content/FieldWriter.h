// FieldWriter: the JSON of a designer object through its field list (Fields.h), in the forms
// FieldReader reads, so a dump loads back as the same object. References are written as the text that names
// them ("asset:items/fuel", "@Pool.Focus", "@Pool:ItemsManager").
#pragma once

#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/FieldReader.h"
#include "engine/content/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Json.h"
#include "engine/tween/Curve.h"

namespace eng {

class ContentTypes;

// Works as a visitor: visitFields() calls operator() or property() for the listed fields, and each
// call stores one key in out_. A nested record gets a writer of its own through write(), so out_
// only ever gathers the keys of one record.
class FieldWriter {
public:
    // With null types, component() writes null for component references, because their class names
    // come from there.
    explicit FieldWriter(const ContentTypes* types = nullptr) : types_(types) {}

    template <class T>
    static eng::Json write(const T& record, const ContentTypes* types = nullptr) {
        FieldWriter w(types);
        visitFields(w, const_cast<T&>(record));  // the writer only reads
        // out_ is a member, so without the move the whole JSON tree would be copied on return.
        return std::move(w.out_);
    }

    // The rules are taken so that one field list serves reader and writer, but nothing is checked
    // here: a value below its AtLeast is still dumped.
    template <class T, class... Rules>
    void operator()(std::string_view key, const T& field, Rules...) {
        out_[std::string(key)] = value(field);
    }
    template <class Get, class Set>
    void property(std::string_view key, Get get, Set) {
        out_[std::string(key)] = value(get());
    }

    template <class T>
    eng::Json value(const T& v) const;

private:
    eng::Json color(const eng::Color& c) const;
    eng::Json curve(const eng::Curve& c) const;
    eng::Json object(const eng::SceneObject* o) const;
    eng::Json component(const eng::Component* c) const;

    // Not owned; has to stay alive while the writer is in use.
    const ContentTypes* types_;
    eng::Json out_ = eng::Json::object();
};

template <class T>
eng::Json FieldWriter::value(const T& v) const {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::string>) {
        return eng::Json(v);
    } else if constexpr (std::is_same_v<T, float>) {
        return eng::jsonFloat(v);
    } else if constexpr (NamedEnum<T>) {
        // A value beyond the end of its enumNames() list comes out as "?".
        return eng::Json(std::string(enumName(v)));
    } else if constexpr (std::is_same_v<T, eng::Vec2>) {
        return eng::Json::array({eng::jsonFloat(v.x), eng::jsonFloat(v.y)});
    } else if constexpr (std::is_same_v<T, eng::Vec3>) {
        return eng::Json::array({eng::jsonFloat(v.x), eng::jsonFloat(v.y), eng::jsonFloat(v.z)});
    } else if constexpr (std::is_same_v<T, eng::Color>) {
        return color(v);
    } else if constexpr (std::is_same_v<T, eng::Curve>) {
        return curve(v);
    } else if constexpr (detail::NamedResource<T>) {
        // The prefix is added only to a name that is set: with kPrefix "sprite:", the name "ball"
        // gives "sprite:ball", while an empty name gives "" and not a bare prefix.
        return eng::Json(v.name.empty() ? std::string() : std::string(T::kPrefix) + v.name);
    } else if constexpr (std::is_same_v<T, eng::ComponentCall>) {
        // component() dereferences its argument, so a call without a target has to become null
        // here.
        const eng::Component* target = v.target.get();
        return {{"target", target ? component(target) : eng::Json(nullptr)}, {"call", v.call}};
    } else if constexpr (detail::IsVector<T>::value) {
        eng::Json a = eng::Json::array();
        for (const auto& e : v) a.push_back(value(e));
        return a;
    } else if constexpr (std::is_pointer_v<T>) {
        using P = std::remove_const_t<std::remove_pointer_t<T>>;
        // Has to come before the branches below, which all dereference v.
        if (!v) return nullptr;
        if constexpr (std::is_base_of_v<Asset, P>)
            return v->reference().empty() ? eng::Json(nullptr) : eng::Json(v->reference());
        else if constexpr (std::is_same_v<P, eng::SceneObject>)
            return object(v);
        else if constexpr (std::is_same_v<P, eng::Transform>)
            return object(&v->object());
        else if constexpr (std::is_base_of_v<eng::Component, P>)
            return component(v);
        else
            static_assert(detail::kNoJsonForm<T>, "FieldWriter: pointers name assets, objects or components");
    } else if constexpr (detail::IsRef<T>::value) {
        // Goes through value() again with the pointer, so an empty reference ends as null in the
        // branch above.
        return value(v.get());
    } else if constexpr (DeclaresFields<T>) {
        // Passing types_ on keeps component references inside nested records from turning into
        // null.
        return write(v, types_);
    } else {
        // The condition depends on T, so it stops the build only when a field of an unsupported
        // type is really written.
        static_assert(detail::kNoJsonForm<T>, "FieldWriter: this field type has no JSON form");
    }
}

}  // namespace eng
