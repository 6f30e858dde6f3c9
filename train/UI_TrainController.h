// UI_TrainController: starts a run once Play was pressed, by handing the HUD's countdown the event that sets
// the train moving at "GO!", and holds the scene's restart control.
#pragma once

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
    eng::Ref<eng::SceneObject> resetButton;

    // From the Play sequence: the camera may no longer go to the pool, and the countdown starts.
    void StartGame();
    // Saves the record, then shows or hides the restart control.
    void ShowRestartButton(bool active);

    template <class V>
    void fields(V& v) {
        v("resetButton", resetButton);
    }

private:
    static inline const bool resetRegistered = eng::StaticState::registerReset([] { OnClick.clear(); });
};

}  // namespace game
