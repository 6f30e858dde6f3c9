// ContentTypes: the classes content files may name, by their content name ("ItemEvolutionSO", "BoxCollider"):
// how to make one and how to read and dump its designer fields. Asset classes derive from Asset; component
// classes from eng::Component. The game's list is ContentTypes::game(), declared here and defined by the
// application (app/GameContent.cpp); tests make their own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/FieldReader.h"
#include "engine/content/FieldWriter.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Json.h"

namespace eng {

class ContentTypes {
public:
    struct AssetType {
        std::string name;
        std::type_index type;
        std::function<std::unique_ptr<Asset>()> create;
        std::function<void(Asset&, FieldReader&)> read;
        std::function<eng::Json(const Asset&, const ContentTypes&)> write;
    };
    struct ComponentType {
        std::string name;
        std::type_index type;
        std::function<eng::Component&(eng::SceneObject&)> add;
        std::function<void(eng::Component&, FieldReader&)> read;
        std::function<eng::Json(const eng::Component&, const ContentTypes&)> write;
        // What a scene file may tie to an event ("PlayButton"), in listing order.
        std::vector<std::pair<std::string, std::function<void(eng::Component&)>>> actions;

        const std::function<void(eng::Component&)>* action(std::string_view name) const;
    };

    template <class T>
    void addAsset(std::string name);
    template <class T>
    void addComponent(std::string name);
    // A method of an already listed component class that content may call ({"call": name}).
    template <class T>
    void addAction(std::string name, void (T::*method)());

    const AssetType* asset(std::string_view name) const;
    const AssetType* assetOf(const Asset& asset) const;  // by its exact class
    const ComponentType* component(std::string_view name) const;
    const ComponentType* componentOf(const eng::Component& component) const;  // by its exact class
    std::string nameOf(std::type_index type) const;                           // empty when not listed

    // The application's list, defined by the application: the engine names no game class. No engine source
    // calls it; only callers that take the default arguments below the engine need the definition.
    static const ContentTypes& game();

private:
    std::vector<AssetType> assets_;
    ComponentType& listed(std::type_index type);

    std::vector<ComponentType> components_;
};

template <class T>
void ContentTypes::addAsset(std::string name) {
    static_assert(std::is_base_of_v<Asset, T> && DeclaresFields<T>,
                  "an asset class derives from Asset and has fields");
    assets_.push_back({std::move(name), typeid(T), [] { return std::make_unique<T>(); },
                       [](Asset& a, FieldReader& r) { r.readRecord(static_cast<T&>(a)); },
                       [](const Asset& a, const ContentTypes& types) {
                           return FieldWriter::write(static_cast<const T&>(a), &types);
                       }});
}

template <class T>
void ContentTypes::addComponent(std::string name) {
    static_assert(std::is_base_of_v<eng::Component, T> && DeclaresFields<T>,
                  "a component class derives from eng::Component and has fields");
    components_.push_back({std::move(name),
                           typeid(T),
                           [](eng::SceneObject& o) -> eng::Component& { return o.addComponent<T>(); },
                           [](eng::Component& c, FieldReader& r) { r.readRecord(static_cast<T&>(c)); },
                           [](const eng::Component& c, const ContentTypes& types) {
                               return FieldWriter::write(static_cast<const T&>(c), &types);
                           },
                           {}});
}

template <class T>
void ContentTypes::addAction(std::string name, void (T::*method)()) {
    listed(typeid(T)).actions.emplace_back(std::move(name),
                                           [method](eng::Component& c) { (static_cast<T&>(c).*method)(); });
}

}  // namespace eng
