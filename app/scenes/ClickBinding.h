// ClickBinding: ties a button's click to a game action for as long as the button lives. The scene builder
// adds one next to each button whose action is not the button's own component.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace game {

class ClickBinding : public eng::Component {
public:
    // Adds a binding on the button's object; action runs on every click.
    static ClickBinding& Bind(eng::Button& button, std::function<void()> action) {
        ClickBinding& binding = button.object().addComponent<ClickBinding>();
        binding.click_ = button.onClick.subscribe(std::move(action));
        return binding;
    }

private:
    eng::Subscription click_;
};

}  // namespace game
