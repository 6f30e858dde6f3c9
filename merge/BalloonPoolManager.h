// BalloonPoolManager: recycles the item balloons. Free balloons wait switched off in a first-in, first-out
// queue; when every balloon is in use a new one is made from the template.
#pragma once

#include <deque>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace game {

class Balloon;
class Item;

class BalloonPoolManager : public Singleton<BalloonPoolManager> {
public:
    eng::Template<Balloon> balloonTemplate;
    std::vector<eng::Ref<Balloon>> balloonsInPool;  // made with the scene
    std::deque<eng::Ref<Balloon>> balloonStack;     // the free ones

    Balloon* ShowAvailableBalloon(Item& item);
    // Queued at most once; its lifetime and scale animation stop.
    void ReturnBalloonToStack(Balloon* balloonToReturn);

    void onStart() override;

    template <class V>
    void fields(V& v) {
        v("balloonsInPool", balloonsInPool);
    }
};

}  // namespace game
