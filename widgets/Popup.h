// Popup: the open and close animation every popup of the game shares. Opening switches the container on,
// dims the screen behind the panel and pops the panel in; closing shrinks it, clears the dim and switches the
// container off. Game time: a paused game holds popups still. The popups of the game own one of these.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {
class Image;
class Transform;
}  // namespace eng

namespace game {

class Popup : public eng::Component {
public:
    eng::Ref<eng::SceneObject> container;  // optional
    eng::Ref<eng::Transform> popup;        // the panel
    eng::Ref<eng::Image> background;       // dims the screen while open
    float backgroundAlpha = 180;           // on a 0..255 scale

    bool IsOpen() const { return isOpen; }
    virtual void Show();
    virtual void Hide();

    template <class V>
    void fields(V& v) {
        v("container", container);
        v("popup", popup);
        v("background", background);
        v("backgroundAlpha", backgroundAlpha);
    }

protected:
    bool isOpen = false;
};

}  // namespace game
