// Upgradable: a scene component the player improves level by level with currency: the train, and the
// production layer's spots and workers. Its levels, prices and values live in its UpgradesSO; a kind the
// table does not offer reads as 1 everywhere, a neutral multiplier. Subclasses buy through DoUpgrade, usually
// with StandardPurchase plus their own effects.
#pragma once

#include <string>

#include "engine/content/Fields.h"
#include "core/ConsumableType.h"
#include "engine/core/Component.h"
#include "progression/UpgradeType.h"
#include "progression/UpgradesSO.h"

namespace game {

class Upgradable : public eng::Component {
public:
    UpgradesSO* upgradesSO = nullptr;

    // ---- queries -----------------------------------------------------------------------------------------
    Upgrade* GetUpgrade(UpgradeType _type) const;
    int GetUpgradeLevel(UpgradeType _type) const;
    float GetUpgradeValue(UpgradeType _type) const;
    int GetUpgradeMaxLevel(UpgradeType _type) const;
    // The next three expect a kind the table offers.
    bool CheckMaxLevel(UpgradeType _type) const;
    float GetCompletionRatio(UpgradeType _type) const;  // percent: 0 at level 0, 100 at the top
    eng::SpriteName GetIcon(UpgradeType _type) const;
    // The table's currency covers the price; the top level is not looked at.
    bool HasUpgradeAvailable(UpgradeType _type) const;
    const std::string& upgradeName() const;
    const std::string& description() const;
    ConsumableType consumableType() const;
    // Readies the upgradable again; the level is not used.
    void Load(int _loadedLevel);

    // ---- operations subclasses refine --------------------------------------------------------------------
    virtual void Setup() {}
    virtual float GetUpgradePrice(UpgradeType _type) const;
    // Buys the next level of _type. The base only logs the request.
    virtual void DoUpgrade(UpgradeType _type);
    virtual bool IsUpgradableUnlocked() const { return true; }
    virtual int UpgradablePrice() const { return 0; }
    virtual void Check() {}

    template <class V>
    void fields(V& v) {
        v("upgradesSO", upgradesSO, eng::NotEmpty{});
    }

protected:
    // Top level reached or not enough currency: false and nothing changes. Otherwise the price is consumed
    // and the level raised by one.
    bool StandardPurchase(UpgradeType _type);
};

}  // namespace game
