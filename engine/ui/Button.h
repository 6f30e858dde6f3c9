// Button: raises onClick when a touch that went down on it is released over it while it is interactable.
// The touch may land on any graphic inside the button (its label, its icon): the nearest button above the
// topmost graphic gets it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {

class Button : public Component {
public:
    bool interactable = true;
    Event<> onClick;

    // Raises onClick whatever the state: for content bindings and code that press a button themselves.
    void click() { onClick.raise(); }
    // Interactable, active and enabled, and inside no group that is not interactable.
    bool isInteractable() const;
};

}  // namespace eng
