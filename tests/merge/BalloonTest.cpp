// Item balloons: their texts, life, following, and how the pool recycles them.
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/merge/PoolFixture.h"

namespace game::testing {
namespace {

// Shows balloons through items and checks which balloon each item gets, how long it stays and
// whether it goes back to the queue. balloonStack holds the free balloons, two at the start, and
// hands them out oldest first. Showing takes one out; the end of its shrink or a call of
// ReturnBalloonToStack puts it back. Tests step time with frames and seconds to reach either side
// of a balloon's expiry.
class BalloonTest : public PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        start();
    }
    // Counts entries instead of looking for one, so a balloon queued twice shows up as 2.
    size_t queued(const Balloon& b) {
        return size_t(std::count(balloons().balloonStack.begin(), balloons().balloonStack.end(),
                                 eng::Ref<Balloon>(const_cast<Balloon*>(&b))));
    }
};

TEST_F(BalloonTest, TextsAndIconFollowTheItem) {
    struct Case {
        Category category;
        ItemType type;
        float value;
        const char* text;
        const char* icon;
    };
    const Case cases[] = {
        {Category::Fuel, ItemType::Coal, 2.5f, "+ 2.5", "icon_fire"},
        {Category::Power, ItemType::Bolt, 999, "+ 999", "icon_finger"},
        {Category::Earnings, ItemType::Ticket, 1500, "+ 1.5K", "icon_coin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Item& item = place(c.category, c.type, 2, 0, 0);
        // Set before ShowBalloon so that the text is made from it: 999 stays as it is, 1500 is
        // shortened to 1.5K.
        item.value = c.value;
        item.ShowBalloon();
        const Balloon& b = *item.balloon;
        EXPECT_EQ(b.levelText->text, "LVL " + std::to_string(item.visualLevel));
        EXPECT_EQ(b.valueText->text, c.text);
        EXPECT_EQ(b.icon->sprite, c.icon);
        EXPECT_TRUE(item.isShowingBalloon);
        item.HideBalloon();
    }
}

TEST_F(BalloonTest, ItFollowsItsItemAndGoesBackToThePoolWhenItsLifeIsOver) {
    Item& item = placeCoal(1, 0, 0);
    item.ShowBalloon();
    // The checks go on after the balloon is back in the pool, which deactivates its object and
    // keeps it for reuse.
    Balloon& b = *item.balloon;
    EXPECT_EQ(queued(b), 0u);
    frames(1);
    EXPECT_LT(
        eng::distance(b.transform().position(), item.transform().position() + eng::Vec3{0, b.OriginalY, 0}),
        1e-4f);
    seconds(b.secondsAlive - 0.1f);
    EXPECT_TRUE(b.showing);
    seconds(0.4f);  // the rest of its life and the 0.2 s shrink
    EXPECT_FALSE(b.showing);
    EXPECT_FALSE(item.isShowingBalloon);
    EXPECT_EQ(queued(b), 1u);
    EXPECT_FALSE(b.object().activeSelf());
}

TEST_F(BalloonTest, PickingUpKeepsTheBalloonRaisesItAndDoesNotExtendItsLife) {
    Item& item = placeCoal(1, 0, 0);
    seconds(0.3f);
    item.ShowBalloon();
    Balloon* shown = item.balloon.get();
    seconds(1.5f);
    pickUp(item);
    frames(1);
    EXPECT_EQ(item.balloon.get(), shown);
    EXPECT_FLOAT_EQ(shown->transform().position().y, item.transform().position().y + shown->holdingY);
    // This ends 0.3 s and a frame after the first expiry, enough for the 0.2 s shrink. Had picking
    // up restarted the life, about 1.2 s of it would be left and the balloon would still show.
    seconds(shown->secondsAlive - 1.5f + 0.3f);
    EXPECT_FALSE(shown->showing) << "hidden on its first schedule";
    release();
}

TEST_F(BalloonTest, WithEveryBalloonInUseANewOneIsMadeFromTheTemplate) {
    std::vector<Balloon*> shown;
    for (int i = 0; i < 3; ++i) {
        Item& item = placeCoal(1, float(i) - 1, 0);
        item.ShowBalloon();
        shown.push_back(item.balloon.get());
    }
    // The first two items use up the queue in pool order, so the third has to get a new balloon.
    EXPECT_EQ(shown[0], balloons().balloonsInPool[0].get());
    EXPECT_EQ(shown[1], balloons().balloonsInPool[1].get());
    ASSERT_NE(shown[2], nullptr);
    EXPECT_NE(shown[2], shown[0]);
    EXPECT_NE(shown[2], shown[1]);
    EXPECT_EQ(shown[2]->transform().parent(), &balloons().transform());
    EXPECT_TRUE(balloons().balloonStack.empty());
}

TEST_F(BalloonTest, AReturnedBalloonIsQueuedOnceAndForgetsItsTimers) {
    // Returning null must be ignored: the queue keeps its two balloons and gains no empty entry.
    balloons().ReturnBalloonToStack(nullptr);
    EXPECT_EQ(balloons().balloonStack.size(), 2u);

    Item& first = placeCoal(1, -1, 0);
    first.ShowBalloon();
    Balloon& b = *first.balloon;
    seconds(1);
    b.Hide();  // shrinking; it would go back to the queue in 0.2 s
    balloons().ReturnBalloonToStack(&b);
    balloons().ReturnBalloonToStack(&b);
    EXPECT_EQ(queued(b), 1u);
    EXPECT_FALSE(first.isShowingBalloon);

    // Handed to other items: neither the old shrink nor the old lifetime may take it back.
    Item& second = placeCoal(1, 1, 0);
    Item& third = placeCoal(2, 0, 1);
    // The queue now holds the other balloon and then b, so second takes the other one and third
    // gets b.
    second.ShowBalloon();
    third.ShowBalloon();
    ASSERT_EQ(third.balloon.get(), &b);
    // The old shrink would end after 0.2 s and the old life at secondsAlive - 1. The wait has to
    // pass both and still be shorter than secondsAlive, or b's new life would end as well.
    seconds(2.5f);
    EXPECT_TRUE(b.showing);
    EXPECT_EQ(queued(b), 0u);
    // Full size shows that the interrupted shrink left no trace on the reused balloon.
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 1);
}

}  // namespace
}  // namespace game::testing
