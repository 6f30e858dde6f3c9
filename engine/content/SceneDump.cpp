/*
 * Names live objects and components in the reference text of scene files, and dumps a world's
 * components as JSON. objectPath() is the base of both: componentReference() adds class and index
 * to it, and dumpComponents() labels its entries with it.
 */
#include "engine/content/SceneDump.h"

namespace eng {

// Walks up the parents and puts each name in front, so the root's name ends up first.
std::string objectPath(const eng::SceneObject& object) {
    std::string path = object.name();
    for (const eng::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->object().name() + "." + path;
    return path;
}

std::string componentReference(const eng::Component& component, const ContentTypes& types) {
    const ContentTypes::ComponentType* type = types.componentOf(component);
    std::string text = "@" + objectPath(component.object()) + ":" + (type ? type->name : std::string("?"));
    if (!type) return text;
    // Counts the components of the same class that stand before this one; the first gets no
    // suffix.
    int index = 0;
    const eng::SceneObject& object = component.object();
    for (size_t i = 0; i < object.componentCount() && &object.component(i) != &component; ++i)
        if (types.componentOf(object.component(i)) == type) ++index;
    if (index > 0) text += "[" + std::to_string(index) + "]";
    return text;
}

eng::Json dumpComponents(const eng::World& world, const ContentTypes& types) {
    eng::Json out = eng::Json::array();
    for (const eng::Component* c : world.componentsInCreationOrder(false)) {
        const ContentTypes::ComponentType* type = types.componentOf(*c);
        // A class that types does not list has no write() to call, so it is left out.
        if (!type) continue;
        out.push_back({{"object", objectPath(c->object())},
                       {"type", type->name},
                       {"enabled", c->enabled()},
                       {"fields", type->write(*c, types)}});
    }
    return out;
}

}  // namespace eng
