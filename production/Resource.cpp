/*
 * A tap on the form's touch target starts the "Click" animation through TriggerEndCycle, and
 * EndCycle then passes the finish on to the resource the form holds, if it has one.
 */
#include "production/Resource.h"

#include "core/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/services/Haptics.h"
#include "production/ProductionTypes.h"

namespace game {

void FinalResourceForm::TriggerEndCycle() {
    // The flag is set even with no animator, so a second tap finds the form already used.
    if (triggered) return;
    triggered = true;
    if (anim) anim->setTrigger("Click");
}

void FinalResourceForm::EndCycle() {
    if (resource) resource->FinishWorkWithAnim();
}

void FinalResourceForm::SetupMaterial(eng::Material* mat) {
    for (eng::Renderer* r : finalFormRenderers)
        if (r) r->setMaterial(mat);
}

void ClickResource::onPointerUp() {
    // Dropped taps leave before the haptic code, so the pulse accompanies only a tap that ends a
    // cycle.
    if (ProductionHooks::preventClickThroughUI || !resourceForm || resourceForm->hasTriggered()) return;
    resourceForm->TriggerEndCycle();
    const DataManager* data = DataManager::Instance();
    if (!data || !data->Player_Data.hapticsOn) return;
    if (const eng::Platform* platform = eng::Engine::current().findSystem<eng::Platform>())
        if (eng::Haptics* haptics = platform->services().haptics)
            haptics->pulse(eng::HapticKind::MediumImpact);
}

}  // namespace game
