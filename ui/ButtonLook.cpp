/*
 * Sets whether a button can be pressed and swaps its background to match; without a Library, an
 * Image or a sprite name, only the interactable flag changes.
 */
#include "ui/ButtonLook.h"

#include "core/Library.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void SetButtonLook(eng::Button& button, bool interactable) {
    button.interactable = interactable;
    const Library* library = Library::Instance();
    eng::Image* image = button.object().getComponent<eng::Image>();
    if (!library || !image) return;
    const std::string& sprite = interactable ? library->greenButton : library->greyButton;
    if (!sprite.empty()) image->sprite = sprite;
}

}  // namespace game
