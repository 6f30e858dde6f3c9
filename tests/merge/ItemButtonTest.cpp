// The buy panel: rows built from the unlocked types, the button texts, affordability and the click.
#include <vector>

#include <gtest/gtest.h>

#include <cmath>

#include "core/Cues.h"
#include "core/PlayerDataJson.h"
#include "tests/merge/PoolFixture.h"

namespace game::testing {
namespace {

// There is no start in a SetUp here: the record and the chain states that a test prepares must be
// in place before the scene starts, so each test calls start() itself.
class ItemButtonTest : public PoolFixture {
protected:
    // The rows follow the order of the types, with Coal (1) at index 0. The type must be one that
    // has a row, as the index is not checked.
    ItemButton& button(ItemType t) { return *buttons[size_t(int(t) - 1)]; }
    // The picture and the interactable flag must agree. A button with a green picture that cannot
    // be clicked counts as neither green nor grey.
    bool green(ItemButton& b) {
        return b.buyButtonImage->sprite == "button_green" && b.buyButton->interactable;
    }
    bool grey(ItemButton& b) {
        return b.buyButtonImage->sprite == "button_grey" && !b.buyButton->interactable;
    }
};

TEST_F(ItemButtonTest, TheShopShowsOnlyTheUnlockedTypes) {
    PlayerData record;
    record.itemTypeData = {{1, int(ItemType::Coal), true, 0}, {1, int(ItemType::Oil), true, 0}};
    prefs.setString("Save_Data", PlayerDataJson::Write(record));
    // The record has no entry for Nut, so its lock is set in the chain itself, also before the
    // start.
    chains.power.GetItemType(ItemType::Nut)->isUnlocked = false;
    start();
    // Coal and Oil show because of the record. The true entries at 3 and 6 are the first types of
    // the other two chains, which show although the record does not name them.
    const bool shown[] = {true, true, false, true, false, false, true, false, false};
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(buttons[i]->object().activeSelf(), shown[i]) << buttons[i]->title;
    EXPECT_EQ(button(ItemType::Oil).nameTxt->text, "Oil");
    EXPECT_EQ(button(ItemType::Oil).icon->sprite, "icon_1");
    EXPECT_EQ(button(ItemType::Oil).background->color, (eng::Color{1, 0.5f, 0, 1}));
}

TEST_F(ItemButtonTest, AnUnaffordableButtonIsGreyFromTheFirstFrame) {
    PlayerData record;
    // The last number is the count already bought. Coal with 1 is at the second step of the price
    // ladder, Oil with 0 at the free first one.
    record.itemTypeData = {{1, int(ItemType::Coal), true, 1}, {1, int(ItemType::Oil), true, 0}};
    prefs.setString("Save_Data", PlayerDataJson::Write(record));
    start();
    // No money yet and no currency tick so far: the second Coal (10) is refused, a first Oil is free.
    EXPECT_TRUE(grey(button(ItemType::Coal)));
    EXPECT_TRUE(green(button(ItemType::Oil)));
}

TEST_F(ItemButtonTest, PriceAndValueTexts) {
    start();
    struct Case {
        ItemType type;
        int bought;
        float value;  // of the type's first level; 0 keeps the chain's
        const char* price;
        const char* gain;
    };
    // The count picks the step of the ladder: 0 is free, 1 costs 10, 2 costs 15, 3 costs 25.
    // Counts 4 and 99 give the same 1.5K, as the price stays at the last step.
    const Case cases[] = {
        {ItemType::Coal, 0, 0, "FREE", "+0.5<sprite=2>"},
        {ItemType::Coal, 1, 0, "<sprite=1>10", "+0.5<sprite=2>"},
        {ItemType::Coal, 4, 2.5f, "<sprite=1>1.5K", "+2.5<sprite=2>"},
        {ItemType::Coal, 99, 0, "<sprite=1>1.5K", "+0.5<sprite=2>"},
        {ItemType::Bolt, 2, 0, "<sprite=1>15", "+1<sprite=0>"},
        {ItemType::Ticket, 3, 0, "<sprite=1>25", "+5<sprite=1>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(eng::enumName(c.type)) + " bought " + std::to_string(c.bought));
        const ItemTemplate& first = *buttons[size_t(int(c.type) - 1)]->itemInfos->item;
        ItemEvolutionSO& chain = chains.of(first.category);
        chain.GetItemType(c.type)->buyAmount = c.bought;
        ItemInfos& info = chain.GetItemType(c.type)->itemInfos[0];
        // The chain is shared by all rows, so a changed value is put back afterwards; the row
        // after the one with 2.5 expects 0.5 again.
        const float keep = info.value;
        if (c.value != 0) info.value = c.value;
        ItemButton& b = button(c.type);
        // Writing buyAmount straight into the chain does not redraw the row, so the test asks for
        // it.
        b.UpdateButtonInfos();
        EXPECT_EQ(b.priceTxt->text, c.price);
        EXPECT_EQ(b.upgradeValueTxt->text, c.gain);
        info.value = keep;
    }
}

TEST_F(ItemButtonTest, GreenExactlyWhileCleanMoneyCoversThePrice) {
    start();
    ItemButton& coal = button(ItemType::Coal);
    ItemButton& bolt = button(ItemType::Bolt);
    chains.power.GetItemType(ItemType::Bolt)->buyAmount = 1;
    // Adding 0 leaves the balance alone but announces a change, which makes the buttons compare
    // their prices again. Bolt now costs 10 and turns grey.
    money().cleanMoney.Increment(0);
    EXPECT_TRUE(green(coal)) << "FREE needs no money";
    EXPECT_TRUE(grey(bolt));

    money().cleanMoney.Increment(10);
    EXPECT_TRUE(green(bolt)) << "exactly the price";
    bolt.buyButton->click();
    EXPECT_FLOAT_EQ(money().cleanMoney.value, 0);
    EXPECT_EQ(count(ItemType::Bolt, 1), 1);
    // The purchase raises the count from 1 to 2 and the price from 10 to 15 while the balance
    // drops to 0, so the button goes grey at once.
    EXPECT_EQ(bolt.priceTxt->text, "<sprite=1>15");
    EXPECT_TRUE(grey(bolt));
}

TEST_F(ItemButtonTest, AClickPaysBuysAndPulsesOnlyWithHapticsOn) {
    start();
    ItemButton& coal = button(ItemType::Coal);
    money().cleanMoney.value = 100;
    // The camera is asked to the pool before the item drops, so the player sees it land.
    std::vector<int> poolSizeAtCall;
    eng::Subscription camera = ItemButton::OnBuyClicked.subscribe(
        [&] { poolSizeAtCall.push_back(int(items().itemsInScene.size())); });
    coal.buyButton->click();
    coal.buyButton->click();
    EXPECT_EQ(count(ItemType::Coal, 1), 2);
    // The sizes 0 and 1 are those before each item arrived. Had the event come after the drop,
    // they would be 1 and 2.
    EXPECT_EQ(poolSizeAtCall, (std::vector<int>{0, 1}));
    // The first Coal is free and the second costs 10, which leaves 90 of 100.
    EXPECT_FLOAT_EQ(money().cleanMoney.value, 90);
    EXPECT_EQ(pulses("MediumImpact"), 2);
    data().Player_Data.hapticsOn = false;
    coal.buyButton->click();
    EXPECT_EQ(count(ItemType::Coal, 1), 3);
    EXPECT_EQ(pulses("MediumImpact"), 2);
}

TEST_F(ItemButtonTest, AClickTheBalanceCannotCoverHandsOutNothing) {
    start();
    ItemButton& coal = button(ItemType::Coal);
    chains.fuel.GetItemType(ItemType::Coal)->buyAmount = 1;
    // The price is 10 after one purchase, so the balance is one short.
    money().cleanMoney.value = 9;
    // Still green from before the price rose: the click itself must check.
    coal.buyButton->interactable = true;
    const int flushes = prefs.flushCount();
    int cameraCalls = 0;
    eng::Subscription camera = ItemButton::OnBuyClicked.subscribe([&] { ++cameraCalls; });
    // OnClick is called directly, past the button's own interactable check, so the refusal has to
    // come from the handler. Event, pool, balance, count, pulse and save must all stay untouched.
    coal.OnClick();
    EXPECT_EQ(cameraCalls, 0);
    EXPECT_TRUE(items().itemsInScene.empty());
    EXPECT_FLOAT_EQ(money().cleanMoney.value, 9);
    EXPECT_EQ(chains.fuel.GetItemType(ItemType::Coal)->buyAmount, 1);
    EXPECT_EQ(pulses("MediumImpact"), 0);
    EXPECT_EQ(prefs.flushCount(), flushes);
    EXPECT_TRUE(grey(coal));
}

TEST_F(ItemButtonTest, AnUnaffordableButtonLooksItAndAClickOnItShakesItBackHome) {
    start();
    ItemButton& coal = button(ItemType::Coal);
    chains.fuel.GetItemType(ItemType::Coal)->buyAmount = 1;
    money().cleanMoney.value = 9;
    coal.UpdateButtonInfos();
    ASSERT_TRUE(grey(coal));
    EXPECT_FALSE(coal.LooksAffordable());
    EXPECT_EQ(coal.priceTxt->color, coal.warningColor);
    EXPECT_LT(coal.background->color.r, 1.0f) << "dimmed from its category colour";

    const eng::Vec3 home = coal.transform().localPosition();
    // The refusal is raised directly, as it would be by a click on a button that is not
    // interactable.
    coal.buyButton->onRefused.raise();
    coal.buyButton->onRefused.raise();  // a second click mid-shake must not move home
    EXPECT_EQ(Cues::Count("Refuse"), 2);
    headless->seconds(0.1f);
    EXPECT_GT(std::fabs(coal.transform().localPosition().x - home.x), 1.0f) << "it shakes";
    // The comparison below is exact: the shake must end on the stored home position, not just near
    // it, or repeated refusals would let the row drift.
    headless->seconds(0.5f);
    EXPECT_EQ(coal.transform().localPosition(), home);
    EXPECT_TRUE(items().itemsInScene.empty());

    // Both the price colour and the background must come back once the price is covered, so the
    // dimming may not be lost into the stored category colour.
    money().cleanMoney.value = 100;
    coal.UpdateButtonInfos();
    EXPECT_TRUE(coal.LooksAffordable());
    EXPECT_EQ(coal.priceTxt->color, coal.priceColor);
    EXPECT_EQ(coal.background->color, (eng::Color{1, 0.5f, 0, 1}));
    coal.buyButton->click();
    EXPECT_EQ(Cues::Count("Buy"), 1);
}

}  // namespace
}  // namespace game::testing
