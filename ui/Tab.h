// Tab: one button of the area tab strip (a pyramid with its number, or a padlock while the area is not
// bought), or the global tab of the upgrades that apply everywhere.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class TabManager;

class Tab : public eng::Component {
public:
    static constexpr float kSelectedScale = 1.3f;
    static constexpr float kScaleSeconds = 0.3f;

    eng::Ref<eng::Image> pyramidIcon;
    eng::Ref<eng::Image> tabBG;
    eng::Ref<eng::Text> numberText;
    bool unlocked = false;
    eng::Ref<eng::SceneObject> content;
    TabManager* manager = nullptr;
    bool isGlobal = false;
    int index = 0;
    bool canSelectTab = true;

    void Setup(int _index, TabManager* _manager, bool _unlocked);
    void Unlock();
    void Select();
    void Unselect();
    void OnClick();
    void OnClickGlobal();

    template <class V>
    void fields(V& v) {
        v("pyramidIcon", pyramidIcon);
        v("tabBG", tabBG);
        v("numberText", numberText);
        v("content", content);
        v("isGlobal", isGlobal);
        v("canSelectTab", canSelectTab);
    }

private:
    void ScaleContent(float to);
};

}  // namespace game
