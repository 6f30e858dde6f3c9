#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

void Button::click() {
    // A call may take the button down with it: run from a copy, and raise only while the button lives.
    const std::vector<ComponentCall> calls = onClickCalls;
    const Ref<Button> self(this);
    for (const ComponentCall& call : calls) call.invoke();
    if (self) onClick.raise();
}

bool Button::isInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::interactableAt(object());
}

}  // namespace eng
