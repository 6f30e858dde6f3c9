// SetButtonLook: a button is interactable and looks it (the shared green background), or is not and shows
// the grey one, so a player can tell at a glance what can be pressed.
#pragma once

namespace eng {
class Button;
}

namespace game {

void SetButtonLook(eng::Button& button, bool interactable);

}  // namespace game
