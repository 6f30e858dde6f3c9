// UI_TrainController: starts a run once Play was pressed, by handing the HUD's countdown the event that sets
// the train moving at "GO!", and holds the scene's restart control.
#pragma once

#include <functional>

#include "engine/content/Fields.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"

namespace game {

class UI_TrainController : public Singleton<UI_TrainController> {
public:
    static inline eng::Event<> OnClick;  // "GO!": the run starts
    // The HUD above listens and runs its countdown with the action it is handed (raising OnClick).
    static inline eng::Event<std::function<void()>> OnStartCountdown;
    eng::Ref<eng::SceneObject> resetButton;

    // From the Play sequence: the camera may no longer go to the pool, then the countdown is asked for.
    void StartGame();
    // Saves the record, then shows or hides the restart control.
    void ShowRestartButton(bool active);

    template <class V>
    void fields(V& v) {
        v("resetButton", resetButton);
    }

private:
    static inline const bool resetRegistered = eng::StaticState::registerReset([] {
        OnClick.clear();
        OnStartCountdown.clear();
    });
};

}  // namespace game
