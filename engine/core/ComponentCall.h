// ComponentCall: a method of a scene component that content ties to an event, as a scene file names it:
// {"target": "@HUD:CanvasManager", "call": "PlayButton"}. The calls a class offers are listed with its
// content type (ContentTypes::addAction). The target is a checked reference, so a call whose component is
// gone does nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

struct ComponentCall {
    Ref<Component> target;
    std::string call;
    std::function<void(Component&)> action;  // bound by the loader to the target's class

    void invoke() const {
        if (Component* c = target.get(); c && action) action(*c);
    }
};

}  // namespace eng
