// AreaManager: one purchasable area: locked, building (builders deliver its blocks) or unlocked. It holds the
// area's tap boost (each tap adds a step up to a ceiling; it falls a step every tapDelayTime once tapping
// stops), focus, and the purchase and restore operations. AreaBuilder is the builders' own area, active while
// it builds another.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "production/AreaData.h"
#include "progression/UpgradeType.h"

namespace eng {
class SceneObject;
}

namespace game {

class Area;
class AreaBuilder;
class AreaInfo;
class BuyAreaButton;

class AreaManager : public eng::Component {
public:
    std::string areaName;
    AreaInfo* areaInfo = nullptr;
    eng::SceneObject* areaSocket = nullptr;
    AreaBuilder* areaBuilder = nullptr;
    Area* area = nullptr;
    std::vector<eng::SceneObject*> effects;  // locked-state decorations
    BuyAreaButton* button = nullptr;
    bool underground = false;               // the floor the area lies on
    int blocksNeeded = 0;
    eng::SceneObject* pyramidLayers = nullptr;  // build progress: its children fill bottom up
    eng::SceneObject* unlockEffect = nullptr;
    eng::SceneObject* tapBoostFx = nullptr;
    int ind = 0;
    int blocksDelivered = 0;
    bool isUnlocked = false;
    bool isBuilding = false;
    bool isFocus = false;
    std::vector<AreaManager*> groupedAreaManagers;
    float currentTime = 0;
    float tapDelayTime = 0.75f;
    float tapBoost = 1;
    int tapCount = 0;
    int tapCountForTutorial = 3;
    AreaUpgradeInfo upgradesInfo;

    // ---- queries ------------------------------------------------------------------------------------------
    float maxTapBoost() const;
    float TapStep() const;
    bool CanBeUnlocked() const;
    bool CanStartBuilding() const;
    // Blocks delivered over blocks needed, 0..1; a need of 0 or less counts as 1.
    float BuildFill() const;
    int TabIndex() const;

    // ---- operations ---------------------------------------------------------------------------------------
    virtual void SetIndex(int value) { ind = value; }
    void SetupData(const AreaData* data);
    void LoadUpgrades(const AreaData* data);
    void QuickUnlock();
    void FullUnlock();
    void StartBuilding();
    void Focus(bool centerCam);
    void Tapping();
    void DeliverBlocks();
    virtual void CheckAreaCompletion();
    void OnFinishedUpgrade(UpgradeType upgradeType);
    void OnFinishedUnlock() {}
    // The area's state as a record: its facilities' unlocked spots and upgrade levels.
    AreaData TakeData() const;
    void UpdatePyramidFill();

    void onCreate() override;
    void onStart() override;
    void onFixedUpdate() override;
    void onPointerUp() override;

    template <class V>
    void fields(V& v) {
        v("areaName", areaName);
        v("areaInfo", areaInfo);
        v("areaSocket", areaSocket);
        v("areaBuilder", areaBuilder);
        v("area", area, eng::NotEmpty{});
        v("effects", effects);
        v("button", button);
        v("underground", underground);
        v("blocksNeeded", blocksNeeded);
        v("pyramidLayers", pyramidLayers);
        v("unlockEffect", unlockEffect);
        v("tapBoostFx", tapBoostFx);
        v("ind", ind, eng::AtLeast{0});
        v("blocksDelivered", blocksDelivered, eng::AtLeast{0});
        v("isUnlocked", isUnlocked);
        v("groupedAreaManagers", groupedAreaManagers);
        v("tapDelayTime", tapDelayTime, eng::AtLeast{0.001});
        v("tapCountForTutorial", tapCountForTutorial);
    }

protected:
    virtual void StartHook();
};

class AreaBuilder : public AreaManager {
public:
    int blocksPerDeliver = 1;
    AreaManager* deliverBlocksArea = nullptr;
    std::vector<eng::SceneObject*> visualObjects;
    eng::SceneObject* regionToBeReplacedWith = nullptr;
    eng::SceneObject* builderPivot = nullptr;
    int rock = 0;  // the builder animation's "Rock" value: unlocked builders
    static inline AreaBuilder* CurrentBuilder = nullptr;

    virtual void Activate();
    virtual void Disable();
    virtual void Deactivate();
    void UpdateVisualAnim();
    void CheckAreaCompletion() override;
    void onDestroy() override;

    template <class V>
    void fields(V& v) {
        AreaManager::fields(v);
        v("blocksPerDeliver", blocksPerDeliver, eng::AtLeast{0});
        v("deliverBlocksArea", deliverBlocksArea);
        v("visualObjects", visualObjects);
        v("regionToBeReplacedWith", regionToBeReplacedWith);
        v("builderPivot", builderPivot);
    }

protected:
    void StartHook() override {}
};

}  // namespace game
