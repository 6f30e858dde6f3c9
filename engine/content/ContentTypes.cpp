/*
 * Lookups over the two lists of content classes, by content name when reading files and by C++
 * type when writing or reporting. Each is a linear search in listing order, so the first match
 * wins. The pointers returned point into the vectors, and listing another class may invalidate
 * them.
 */
#include "engine/content/ContentTypes.h"

#include <stdexcept>
#include <typeinfo>

namespace eng {

const ContentTypes::AssetType* ContentTypes::asset(std::string_view name) const {
    for (const AssetType& t : assets_)
        if (t.name == name) return &t;
    return nullptr;
}

const ContentTypes::AssetType* ContentTypes::assetOf(const Asset& asset) const {
    // typeid on a polymorphic reference gives the object's real class, so an unlisted subclass
    // finds nothing rather than its base.
    const std::type_index type = typeid(asset);
    for (const AssetType& t : assets_)
        if (t.type == type) return &t;
    return nullptr;
}

const ContentTypes::ComponentType* ContentTypes::component(std::string_view name) const {
    for (const ComponentType& t : components_)
        if (t.name == name) return &t;
    return nullptr;
}

const ContentTypes::ComponentType* ContentTypes::componentOf(const eng::Component& component) const {
    const std::type_index type = typeid(component);
    for (const ComponentType& t : components_)
        if (t.type == type) return &t;
    return nullptr;
}

const std::function<void(eng::Component&)>* ContentTypes::ComponentType::action(std::string_view name) const {
    for (const auto& [actionName, run] : actions)
        if (actionName == name) return &run;
    return nullptr;
}

// Lets addAction() attach to an existing entry; listing actions before their class is a
// programming error and throws.
ContentTypes::ComponentType& ContentTypes::listed(std::type_index type) {
    for (ComponentType& t : components_)
        if (t.type == type) return t;
    throw std::logic_error("ContentTypes: list the component class before its actions");
}

// Asset classes are searched before component classes.
std::string ContentTypes::nameOf(std::type_index type) const {
    for (const AssetType& t : assets_)
        if (t.type == type) return t.name;
    for (const ComponentType& t : components_)
        if (t.type == type) return t.name;
    return {};
}

}  // namespace eng
