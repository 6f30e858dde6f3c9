/*
 * Flips the saved vibration setting through DataManager and redraws the icon from it, so the
 * button keeps no state of its own.
 */
#include "widgets/HapticsButton.h"

#include "core/DataManager.h"
#include "engine/platform/Platform.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Image.h"

namespace game {

void HapticsButton::onStart() {
    Refresh();
}

void HapticsButton::ToggleHaptics() {
    if (DataManager* data = DataManager::Instance()) data->ToggleHaptics();
    Refresh();
}

void HapticsButton::Refresh() {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    const bool on = data->Player_Data.hapticsOn;
    if (buttonIcon) buttonIcon->sprite = on ? hapticsOnSprite.name : hapticsOffSprite.name;
    // onStart comes through here too, so a button that appears with the setting on also pulses.
    if (on)
        if (eng::Haptics* haptics = eng::Platform::get().services().haptics)
            haptics->pulse(eng::HapticKind::MediumImpact);
}

}  // namespace game
