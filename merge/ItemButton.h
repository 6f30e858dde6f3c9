// ItemButton: the buy button of one item type: icon, name, price and what one item adds to the train. Green
// and clickable while clean money covers the price; otherwise grey, dimmed, its price in a warning colour, and
// a click on it shakes it instead. A click that pays pops the button and drops a first-level item of the
// type into the pool.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "merge/Category.h"
#include "merge/ItemInfos.h"
#include "merge/ItemType.h"

namespace game {

class ItemEvolutionSO;
struct ItemInfosPerType;

class ItemButton : public eng::Component {
public:
    Category category = Category::None;
    const ItemInfos* itemInfos = nullptr;  // the type's first level; set by the row
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Image> background;
    eng::Ref<eng::Image> gradientColor;
    eng::Ref<eng::Image> buyButtonImage;
    eng::Ref<eng::Button> buyButton;  // clicks call OnClick (bound here; the scene must not bind it again)
    eng::Ref<eng::Text> priceTxt;
    eng::Ref<eng::Text> nameTxt;
    eng::Ref<eng::Text> upgradeValueTxt;
    float price = 0;
    std::string title;
    // A paid click, before the item drops: the interface above brings the camera to the pool to see it land.
    static inline eng::Event<> OnBuyClicked;
    eng::Color priceColor = eng::Color::white();
    eng::Color warningColor = eng::Color::bytes(255, 92, 72);
    float dimmedShade = 0.5f;  // how much of its colour an unaffordable button keeps

    void Setup(Category _category, const ItemInfos& _itemInfos, eng::Color _color, eng::Color _gradientColor);
    void UpdateButtonInfos();
    void OnClick();
    void Refuse();  // the short cue of a click the money did not cover
    bool LooksAffordable() const { return looksAffordable_; }

    void onCreate() override;

    template <class V>
    void fields(V& v) {
        v("icon", icon);
        v("background", background);
        v("gradientColor", gradientColor);
        v("buyButtonImage", buyButtonImage);
        v("buyButton", buyButton);
        v("priceTxt", priceTxt);
        v("nameTxt", nameTxt);
        v("upgradeValueTxt", upgradeValueTxt);
        v("title", title);
        v("priceColor", priceColor);
        v("warningColor", warningColor);
        v("dimmedShade", dimmedShade, eng::AtLeast{0});
    }

private:
    static inline const bool resetRegistered = eng::StaticState::registerReset([] { OnBuyClicked.clear(); });
    ItemEvolutionSO* Chain() const;
    ItemInfosPerType* Type() const;
    void WritePrice();
    void WriteValue();
    bool Affordable() const;
    ItemType FirstType() const;
    void OfferTutorial(bool affordable);
    bool LockedByTutorial() const;

    void ShowAffordable(bool affordable);

    eng::Subscription moneyChanged_;
    eng::Subscription clicked_;
    eng::Subscription refused_;
    eng::Color backgroundColor_, gradientColor_;
    bool looksAffordable_ = true;
    eng::TweenHandle feedback_;
};

}  // namespace game
