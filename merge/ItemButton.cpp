#include "merge/ItemButton.h"

#include "core/AnalyticsEvents.h"
#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/Library.h"
#include "core/NumberFormatter.h"
#include "engine/core/Engine.h"
#include "engine/core/NamedEvents.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TextFormat.h"
#include "engine/services/Haptics.h"
#include "merge/ItemEvolutionSO.h"
#include "merge/ItemInfosPerType.h"
#include "merge/ItemTemplate.h"
#include "merge/ItemsManager.h"

namespace game {

void ItemButton::onCreate() {
    moneyChanged_ = ConsumableManager::OnValueChanged.subscribe([this] { UpdateButtonInfos(); });
    if (eng::Button* b = buyButton.get()) clicked_ = b->onClick.subscribe([this] { OnClick(); });
}

ItemEvolutionSO* ItemButton::Chain() const {
    const ItemsManager* manager = ItemsManager::Instance();
    return manager ? manager->GetEvolutionSO(category) : nullptr;
}

ItemInfosPerType* ItemButton::Type() const {
    ItemEvolutionSO* chain = Chain();
    const ItemTemplate* item = itemInfos ? itemInfos->item : nullptr;
    return chain && item ? chain->GetItemType(item->itemType) : nullptr;
}

void ItemButton::Setup(Category _category, const ItemInfos& _itemInfos, eng::Color _color,
                       eng::Color _gradientColor) {
    category = _category;
    itemInfos = &_itemInfos;
    if (eng::Image* i = icon.get()) i->sprite = _itemInfos.uiIcon.name;
    WritePrice();
    if (eng::Text* t = nameTxt.get()) t->text = title;
    if (eng::Image* i = background.get()) i->color = _color;
    if (eng::Image* i = gradientColor.get()) i->color = _gradientColor;
    WriteValue();
    // Affordability from the first frame, not from the first currency tick.
    UpdateButtonInfos();
}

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

bool ItemButton::Affordable() const {
    const ConsumableManager* money = ConsumableManager::Instance();
    return money ? money->cleanMoney.HasEnough(price) : price <= 0;
}

void ItemButton::UpdateButtonInfos() {
    if (!itemInfos) return;
    WritePrice();
    const bool affordable = Affordable();
    const Library* library = Library::Instance();
    if (eng::Image* i = buyButtonImage.get(); i && library)
        i->sprite = affordable ? library->greenButton : library->greyButton;
    if (eng::Button* b = buyButton.get()) b->interactable = affordable;
    WriteValue();
}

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
    if (ConsumableManager* money = ConsumableManager::Instance()) money->cleanMoney.Consume(price);
    if (ItemsManager* manager = ItemsManager::Instance()) manager->BuyItem(*itemInfos->item);
    eng::NamedEvents::raise("Buy");
    UpdateButtonInfos();
    if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) {
        const std::string name(eng::enumName(category));
        analytics->FireDesignAnalyticsEvent("Item Bought:" + name, 1);
        analytics->FireProgressionAnalyticsEvent(ProgressionStatus::Complete, "Item Bought " + name, "", -1);
    }
}

}  // namespace game
