// TrainSkinChanger: the train's three looks (basic, medium, electric), one group of scene objects each, of
// which one is shown. The saved record's trainSkin picks the look when the scene starts; the first oil and
// the first electric item made by a merge switch it for good.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class TrainSkinChanger : public Singleton<TrainSkinChanger> {
public:
    static constexpr int kBasic = 0;
    static constexpr int kMedium = 1;
    static constexpr int kElectric = 2;

    std::vector<eng::Ref<eng::SceneObject>> basicTrain;
    std::vector<eng::Ref<eng::SceneObject>> mediumTrain;
    std::vector<eng::Ref<eng::SceneObject>> eletricTrain;

    // 0 basic, 1 medium, 2 electric; any other index leaves the look as it is. The groups are switched in
    // that order, so an object listed twice ends as the later group says.
    void ChangeTrainSkin(int skinIndex);

    void onCreate() override;
    void onStart() override;

    template <class V>
    void fields(V& v) {
        v("basicTrain", basicTrain);
        v("mediumTrain", mediumTrain);
        v("eletricTrain", eletricTrain);
    }

private:
    eng::Subscription discovered_;
};

}  // namespace game
