// SceneDump: the designer fields of every listed component in a world, as JSON, for the automation interface
// and for debugging; and the reference texts scene files use for objects and components.
#pragma once

#include <string>

#include "engine/content/ContentTypes.h"
#include "engine/core/World.h"
#include "engine/platform/Json.h"

namespace eng {

// "Pool.Spawn0": the names from the object's root down to it.
std::string objectPath(const eng::SceneObject& object);
// "@Pool:ItemsManager", "@Pool.Box:BoxCollider[1]" for the second of its class on that object.
std::string componentReference(const eng::Component& component, const ContentTypes& types);

// [{"object": "Pool", "type": "Pool", "enabled": true, "fields": {...}}, ...] in creation order.
eng::Json dumpComponents(const eng::World& world, const ContentTypes& types = ContentTypes::game());

}  // namespace eng
