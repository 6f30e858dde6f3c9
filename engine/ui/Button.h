// Button: raises onClick when a touch that went down on it is released over it while it is interactable.
// The touch may land on any graphic inside the button (its label, its icon): the nearest button above the
// topmost graphic gets it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCall.h"
#include "engine/core/Event.h"

namespace eng {

class Button : public Component {
public:
    bool interactable = true;
    Event<> onClick;
    std::vector<ComponentCall> onClickCalls;  // from the scene file; run before onClick's handlers
    Event<> onRefused;  // a full click on the button while it is not interactable (for a refusal cue)

    // Runs the click whatever the state: for code and scripts that press a button themselves.
    void click();
    // Interactable, active and enabled, and inside no group that is not interactable.
    bool isInteractable() const;
};

}  // namespace eng
