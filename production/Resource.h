// Resource: the good that travels down a chain, a plain token handed from holder to holder (spots and
// workers); what the player sees being carried is the holders' business. It collects the quality bonus the
// processing spots add on the way, paid by the final station. A final form (FinalResourceForm) is the scene's
// sarcophagus that ends a resource's cycle when tapped (ClickResource is its touch target).
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace eng {
class Animator;
class Material;
class Renderer;
class Transform;
}  // namespace eng

namespace game {

class FinalResourceForm;
class ResourceHolder;

class Resource {
public:
    enum class BodyState {
        Layed = 0,
        CarryIdle = 1,
        CarryMove = 2,
        Wrapped = 3,
        Mummy = 4,
        InsideSarcophagus = 5,
        AltarIdle = 6
    };

    FinalResourceForm* sarcophagus = nullptr;
    BodyState currentState = BodyState::Layed;
    bool inCarriage = true;
    float finalBonusAdder = 0;

    // What the holders ask of the body as they take it: the looks belong to the holders, so nothing changes.
    void ChangeState(BodyState, eng::Transform*, ResourceHolder*, float) {}
    void FinishWorkWithAnim() {}
    void TriggerFinalForm() {}
};

// Holders share the token as it passes; it lives as long as one of them holds it.
using ResourcePtr = std::shared_ptr<Resource>;

inline constexpr std::array<std::string_view, 7> kBodyStateNames{
    "Layed", "CarryIdle", "CarryMove", "Wrapped", "Mummy", "InsideSarcophagus", "AltarIdle"};
constexpr std::span<const std::string_view> enumNames(Resource::BodyState) {
    return kBodyStateNames;
}

class FinalResourceForm : public eng::Component {
public:
    ResourcePtr resource;
    eng::Animator* anim = nullptr;  // trigger "Click"
    std::vector<eng::Renderer*> finalFormRenderers;

    bool hasTriggered() const { return triggered; }
    // Once only.
    void TriggerEndCycle();
    // Raised by the form's animation when it ends.
    void EndCycle();
    void SetupMaterial(eng::Material* mat);

    template <class V>
    void fields(V& v) {
        v("anim", anim);
        v("finalFormRenderers", finalFormRenderers);
    }

private:
    bool triggered = false;
};

// The touch target of a final form: a released tap ends the cycle, unless the tutorial keeps touches on the
// interface or the form has already gone.
class ClickResource : public eng::Component {
public:
    FinalResourceForm* resourceForm = nullptr;
    void onPointerUp() override;

    template <class V>
    void fields(V& v) {
        v("resourceForm", resourceForm, eng::NotEmpty{});
    }
};

}  // namespace game
