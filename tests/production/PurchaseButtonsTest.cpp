// The world's purchase buttons of the shipped game: a spot button walks from spot to spot and switches off
// when its facility is full, refuses taps it cannot honour, and an area button lights with the balance and
// writes its progress markers once.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/NumberFormatter.h"
#include "engine/core/Transform.h"
#include "production/AddNewSpotButton.h"
#include "production/BuyAreaButton.h"
#include "production/WorkSpot.h"
#include "tests/ui/ShippedScreens.h"
#include "widgets/CameraController.h"

namespace game {
namespace {

class PurchaseButtons : public testing::ShippedScreens {
protected:
    AddNewSpotButton& spotButton(const std::string& holder) {
        return *headless->world().findObjectsOfType<AddNewSpotButton>()[index(holder)];
    }
    size_t index(const std::string& holder) {
        const auto all = headless->world().findObjectsOfType<AddNewSpotButton>();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->object().name() == holder) return i;
        ADD_FAILURE() << holder;
        return 0;
    }
    eng::PreferenceStore& store() { return prefs; }
};

TEST_F(PurchaseButtons, ASpotButtonWalksToTheNextSpotAndSwitchesOffWhenFull) {
    frames(2);
    Facility& salt = facility(0, "Salt");
    AddNewSpotButton& b = spotButton("SpotP1_Salt");
    ASSERT_EQ(salt.Worker_Amount, 1);
    ASSERT_TRUE(shown("Spot_P1_Salt"));
    EXPECT_EQ(b.workerIndex, 1);
    EXPECT_EQ(b.text->text, "250");
    // Too poor, then a camera drag: nothing bought.
    EXPECT_FALSE(b.On_Click());
    money().cleanMoney.Increment(5000);
    CameraController::IsMoving = true;
    EXPECT_FALSE(b.On_Click());
    CameraController::IsMoving = false;
    EXPECT_EQ(salt.Worker_Amount, 1);

    const eng::Vec3 first = b.transform().position();
    const float before = money().cleanMoney.value;
    ASSERT_TRUE(press("Spot_P1_Salt"));
    EXPECT_EQ(salt.Worker_Amount, 2);
    EXPECT_FLOAT_EQ(money().cleanMoney.value, before - 250);
    EXPECT_EQ(b.workerIndex, 2);
    EXPECT_EQ(b.text->text, "500");
    EXPECT_GT(distance(b.transform().position(), first), 1.0f);
    ASSERT_TRUE(press("Spot_P1_Salt"));
    EXPECT_EQ(salt.Worker_Amount, 3);
    EXPECT_TRUE(b.isFull);
    EXPECT_FALSE(shown("Spot_P1_Salt"));
    // A spot bought from its page moves the world button too.
    Facility& wrap = facility(0, "Wrap");
    wrap.workSpots[1]->DoUpgrade(UpgradeType::Speed);
    ASSERT_EQ(wrap.Worker_Amount, 2);
    frames(2);
    AddNewSpotButton& wrapButton = spotButton("SpotP1_Wrap");
    EXPECT_EQ(wrapButton.workerIndex, 2);
    // Its label follows the new price, and a label written over by anything else is put right.
    const std::string price = NumberFormatter::Format(wrapButton.Price(), NumberFormat::Value);
    EXPECT_EQ(wrapButton.text->text, price);
    EXPECT_NE(price, "250");
    wrapButton.text->text = "?";
    frames(3);
    EXPECT_EQ(wrapButton.text->text, price);
    // The second pyramid is not bought: its buttons sell nothing.
    EXPECT_FALSE(shown("Spot_P2_Salt"));
}

TEST_F(PurchaseButtons, TheAreaButtonLightsWithTheBalanceAndWritesEachMarkerOnce) {
    BuyAreaButton& p2 = *area(1).button;
    BuyAreaButton& p3 = *area(2).button;
    struct Case {
        float balance;
        bool lit;
        bool half, enough;
    };
    const std::vector<Case> cases = {{2499, false, false, false},
                                     {2500, false, true, false},
                                     {4999, false, true, false},
                                     {5000, true, true, true},
                                     {100, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        money().cleanMoney.value = c.balance;
        p2.CheckButtons();
        EXPECT_EQ(p2.bouncing, c.lit);
        EXPECT_EQ(p2.button->interactable, c.lit);
        EXPECT_EQ(store().hasKey("L2_HalfMoneyToBuy"), c.half);
        EXPECT_EQ(store().hasKey("L2_EnoughMoneyToBuy"), c.enough);
    }
    // The third area's marker waits for the second area, whatever the balance.
    p3.areaManager = &area(2);
    money().cleanMoney.value = 1e7f;
    p3.CheckButtons();
    EXPECT_FALSE(store().hasKey("L3_HalfMoneyToBuy"));
    area(1).isUnlocked = true;
    p3.CheckButtons();
    EXPECT_EQ(store().getString("L3_HalfMoneyToBuy", ""), "true");
}

TEST_F(PurchaseButtons, TheAreaButtonOpensItsTabsPopup) {
    frames(1);
    EXPECT_FALSE(press("Area_P2"));  // dim while the balance is short
    money().cleanMoney.Increment(5000);
    frames(2);
    ASSERT_TRUE(press("Area_P2"));
    seconds(0.3f);
    EXPECT_TRUE(shown("PyramidPopup"));
    EXPECT_TRUE(area(1).isFocus);
    EXPECT_FALSE(area(1).isUnlocked);
}

}  // namespace
}  // namespace game
