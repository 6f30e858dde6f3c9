#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

bool Button::isInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::interactableAt(object());
}

}  // namespace eng
