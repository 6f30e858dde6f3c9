/*
 * Runs a shop button that sells one kind of item for clean money. Setup ties it to a category and
 * an item, and UpdateButtonInfos then brings price, colours, clickability and tutorial offers up
 * to date after each money change and each purchase. OnClick reads the price again and checks it
 * before it pays and hands over the item, while a click the button refuses leads to Refuse. The
 * refusal shake and the purchase pop share feedback_, so each finishes the other before it starts.
 */
#include "merge/ItemButton.h"

#include "core/AnalyticsEvents.h"
#include <cmath>

#include "core/ConsumableManager.h"
#include "core/Cues.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/Library.h"
#include "core/NumberFormatter.h"
#include "core/TutorialHooks.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TextFormat.h"
#include "engine/services/Haptics.h"
#include "merge/ItemEvolutionSO.h"
#include "merge/ItemInfosPerType.h"
#include "merge/ItemTemplate.h"
#include "merge/ItemsManager.h"

namespace game {

void ItemButton::onCreate() {
    // The callbacks hold a bare this, so they must not outlive the button; the subscriptions are
    // kept in its members for that reason. A money change may arrive before Setup, and
    // UpdateButtonInfos then returns early.
    moneyChanged_ = ConsumableManager::OnValueChanged.subscribe([this] { UpdateButtonInfos(); });
    if (eng::Button* b = buyButton.get()) {
        clicked_ = b->onClick.subscribe([this] { OnClick(); });
        refused_ = b->onRefused.subscribe([this] { Refuse(); });
    }
}

ItemEvolutionSO* ItemButton::Chain() const {
    const ItemsManager* manager = ItemsManager::Instance();
    return manager ? manager->GetEvolutionSO(category) : nullptr;
}

// Finds the price entry through the item's template and the category's chain. It is null when
// either is missing, for example before Setup.
ItemInfosPerType* ItemButton::Type() const {
    ItemEvolutionSO* chain = Chain();
    const ItemTemplate* item = itemInfos ? itemInfos->item : nullptr;
    return chain && item ? chain->GetItemType(item->itemType) : nullptr;
}

void ItemButton::Setup(Category _category, const ItemInfos& _itemInfos, eng::Color _color,
                       eng::Color _gradientColor) {
    // Category and item are stored first, because the price and value lookups below go through
    // them. Only a pointer to _itemInfos is kept, so the caller's object has to outlive its use by
    // this button.
    category = _category;
    itemInfos = &_itemInfos;
    if (eng::Image* i = icon.get()) i->sprite = _itemInfos.uiIcon.name;
    WritePrice();
    if (eng::Text* t = nameTxt.get()) t->text = title;
    // The full colours are kept apart from the images because ShowAffordable dims from them at
    // each refresh. With a shade of 0.5 a channel of 0.8 becomes 0.4 every time, not 0.4 and then
    // 0.2.
    backgroundColor_ = _color;
    gradientColor_ = _gradientColor;
    if (eng::Image* i = background.get()) i->color = _color;
    if (eng::Image* i = gradientColor.get()) i->color = _gradientColor;
    WriteValue();
    // Affordability from the first frame, not from the first currency tick.
    UpdateButtonInfos();
}

// Refreshes the cached price that Affordable and OnClick work with. If the chain or type is not
// found, the earlier price and its text stay.
void ItemButton::WritePrice() {
    const ItemEvolutionSO* chain = Chain();
    const ItemInfosPerType* type = Type();
    if (!chain || !type) return;
    price = static_cast<float>(chain->GetPrice(*type));
    if (eng::Text* t = priceTxt.get())
        t->text = price != 0 ? "<sprite=1>" + NumberFormatter::Format(price, NumberFormat::Value) : "FREE";
}

void ItemButton::WriteValue() {
    const char* sprite = categorySpriteTag(category);
    eng::Text* t = upgradeValueTxt.get();
    if (!sprite || !t || !itemInfos) return;
    t->text = "+" + eng::defaultText(itemInfos->value) + sprite;
}

// Without a ConsumableManager only a free item counts as affordable.
bool ItemButton::Affordable() const {
    const ConsumableManager* money = ConsumableManager::Instance();
    return money ? money->cleanMoney.HasEnough(price) : price <= 0;
}

void ItemButton::UpdateButtonInfos() {
    if (!itemInfos) return;
    // Must come before Affordable, which compares the money with the cached price.
    WritePrice();
    const bool affordable = Affordable();
    const Library* library = Library::Instance();
    if (eng::Image* i = buyButtonImage.get(); i && library)
        i->sprite = affordable ? library->greenButton : library->greyButton;
    // A tutorial lock blocks the click but not the look: ShowAffordable is told only whether the
    // money is enough.
    if (eng::Button* b = buyButton.get()) b->interactable = affordable && !LockedByTutorial();
    OfferTutorial(affordable);
    ShowAffordable(affordable);
    WriteValue();
}

ItemType ItemButton::FirstType() const {
    return itemInfos && itemInfos->item ? itemInfos->item->itemType : ItemType::None;
}

// A Bolt or Ticket the player can pay for, once the second run is under way, gets its lesson; one they can
// no longer pay for loses it.
void ItemButton::OfferTutorial(bool affordable) {
    const ItemType type = FirstType();
    const TutorialStepName step = type == ItemType::Bolt     ? TutorialStepName::BuyEnginePart
                                  : type == ItemType::Ticket ? TutorialStepName::BuyTicket
                                                             : TutorialStepName::None;
    // Only Bolt and Ticket buttons go further; the others neither add nor remove a step.
    if (step == TutorialStepName::None) return;
    if (!affordable) {
        TutorialHooks::RemoveStep(step);
        return;
    }
    const GameManager* gm = GameManager::Instance();
    const DataManager* data = DataManager::Instance();
    // This runs at each refresh, so AddStep can be called again for a step that was already
    // offered.
    if (gm && !gm->buttonPlayHit && data && data->HasCompletedTutorial(TutorialStepName::SecondTry))
        TutorialHooks::AddStep(step);
}

// While a buying lesson runs, only the button it is about may be pressed.
bool ItemButton::LockedByTutorial() const {
    const ItemType type = FirstType();
    // During BuyTicket, for example, a Bolt button is locked and a Ticket button is not; with no
    // buying lesson on, nothing is locked.
    switch (TutorialHooks::currentStep) {
        case TutorialStepName::BuyCoal:
            return type != ItemType::Coal;
        case TutorialStepName::BuyEnginePart:
            return type != ItemType::Bolt;
        case TutorialStepName::BuyTicket:
            return type != ItemType::Ticket;
        default:
            return false;
    }
}

void ItemButton::ShowAffordable(bool affordable) {
    looksAffordable_ = affordable;
    const float k = affordable ? 1 : dimmedShade;
    // Scales the colour channels only; alpha stays, so a dimmed background is darker but no more
    // transparent.
    auto dim = [k](eng::Color c) { return eng::Color{c.r * k, c.g * k, c.b * k, c.a}; };
    if (eng::Image* i = background.get()) i->color = dim(backgroundColor_);
    if (eng::Image* i = gradientColor.get()) i->color = dim(gradientColor_);
    if (eng::Image* i = icon.get()) i->color = affordable ? eng::Color::white() : eng::Color{k, k, k, 0.75f};
    if (eng::Text* t = nameTxt.get()) t->color = affordable ? eng::Color::white() : eng::Color{0.8f, 0.8f, 0.8f, 1};
    if (eng::Text* t = priceTxt.get()) t->color = affordable ? priceColor : warningColor;
}

void ItemButton::Refuse() {
    Cues::Raise("Refuse");
    // Finishing the last cue first puts the button back where it belongs before the next shake starts.
    feedback_.kill(true);
    // Finishes what a purchase pop may have left of its scale, since the shake itself moves only
    // the position.
    transform().setLocalScale(eng::Vec3::one());
    // A short side-to-side shake, back where it was.
    const eng::Vec3 home = transform().localPosition();
    const eng::Ref<ItemButton> self(this);
    // As t runs from 0 to 1 the sine makes three full swings, and the factor 1 - t lets them die
    // away. At t = 1/12 the sine is 1, so the button stands 11/12 * 22, about 20 units, to one
    // side. The last step sets home exactly, so rounding leaves no drift.
    feedback_ = eng::tw::to([] { return 0.0f; },
                            [self, home](float t) {
                                if (ItemButton* b = self.get())
                                    b->transform().setLocalPosition(
                                        home + eng::Vec3{std::sin(t * 6 * eng::kPi) * (1 - t) * 22, 0, 0});
                            },
                            1.0f, 0.35f)
                    .onComplete([self, home] {
                        if (ItemButton* b = self.get()) b->transform().setLocalPosition(home);
                    });
}

// Checks first, then announces the click, takes the money and hands over the item, in that order.
// The price is read afresh because the one on show may date from an earlier refresh.
void ItemButton::OnClick() {
    if (!itemInfos || !itemInfos->item) return;
    WritePrice();
    // A refused spend must not hand out the item.
    if (!Affordable()) {
        UpdateButtonInfos();
        return;
    }
    const DataManager* data = DataManager::Instance();
    if (data && data->Player_Data.hapticsOn)
        if (const eng::Platform* platform = eng::Engine::current().findSystem<eng::Platform>())
            if (eng::Haptics* haptics = platform->services().haptics)
                haptics->pulse(eng::HapticKind::MediumImpact);
    OnBuyClicked();
    // When there is no manager to take the money, the check above has let through only a price of
    // zero or less, so nothing goes unpaid.
    if (ConsumableManager* money = ConsumableManager::Instance()) money->cleanMoney.Consume(price);
    if (ItemsManager* manager = ItemsManager::Instance()) manager->BuyItem(*itemInfos->item);
    Cues::Raise("Buy");
    // Completing a running shake puts the button back home, and resetting the scale keeps quick
    // clicks from building one pop upon another.
    feedback_.kill(true);
    transform().setLocalScale(eng::Vec3::one());
    feedback_ = eng::tw::punchScale(transform(), {0.12f, 0.12f, 0}, 0.3f, 6);
    // The spend can put the next purchase out of reach: with 15 in hand and a price of 10, the 5
    // left turn the button grey.
    UpdateButtonInfos();
    if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) {
        const std::string name(eng::enumName(category));
        analytics->FireDesignAnalyticsEvent("Item Bought:" + name, 1);
        analytics->FireProgressionAnalyticsEvent(ProgressionStatus::Complete, "Item Bought " + name, "", -1);
    }
}

}  // namespace game
