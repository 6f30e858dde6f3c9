// Picking items up, dragging them and letting go, driven by scripted touches over the pool.
#include <gtest/gtest.h>

#include "tests/merge/PoolFixture.h"
#include "widgets/FeedbackText.h"
#include "widgets/FeedbackTextManager.h"

namespace game::testing {
namespace {

// Each test works on a running scene: it places items, gives them half a second to come to rest,
// picks one up, drags it and lets go, then reads the flags on the items and the manager's list.
class DragMergeTest : public PoolFixture {
protected:
    // The base fixture must be set up before the scene starts. Starting here means a test body can
    // no longer put a saved record in place first.
    void SetUp() override {
        PoolFixture::SetUp();
        start();
    }
    // Drags the held item over the other one and lets go there.
    void dropOn(const Item& target) {
        // The position is copied before the drag begins. The two frames between drag and release
        // let the overlap register, since the release merges with a partner that is being touched.
        const eng::Vec3 at = target.transform().position();
        dragTo(at.x, at.z);
        frames(2);
        release();
    }
};

TEST_F(DragMergeTest, DroppedOnAnEqualItemTheTwoMergeAtThePartnersPlace) {
    Item& dragged = placeCoal(1, -1.5f, 0);
    Item& partner = placeCoal(1, 1.5f, 0);
    // Both items are destroyed before the test ends, so their end is checked through refs, which
    // turn false; the plain references must not be used by then.
    const eng::Ref<Item> draggedRef(&dragged), partnerRef(&partner);
    seconds(0.5f);
    const eng::Vec3 partnerAt = partner.transform().position();
    // Two Coal of level 1 are worth 0.5 each. The product of level 2 is worth 1 as well, so the
    // sum reads 1, then 0 during the flight, then 1 again.
    EXPECT_FLOAT_EQ(items().Fuel(), 1.0f);

    pickUp(dragged);
    EXPECT_TRUE(dragged.isHoldingMe);
    EXPECT_TRUE(partner.canMerge);
    EXPECT_TRUE(partner.outline->highlighted());
    dragTo(partnerAt.x, partnerAt.z);
    frames(2);
    EXPECT_TRUE(dragged.isTouching);
    release();

    EXPECT_TRUE(dragged.isMerging);
    EXPECT_FLOAT_EQ(items().Fuel(), 0.0f) << "both leave the sums while they fly";
    // A quarter of a second is past the end of the flight but before the checks on destruction
    // below, so the product is already listed.
    seconds(0.25f);
    ASSERT_EQ(items().itemsInScene.size(), 1u);
    const Item& product = *items().itemsInScene.front();
    EXPECT_EQ(product.itemType, ItemType::Coal);
    EXPECT_EQ(product.level, 2);
    EXPECT_FLOAT_EQ(items().Fuel(), 1.0f);
    EXPECT_NEAR(product.transform().position().x, partnerAt.x, 0.05f);
    EXPECT_NEAR(product.transform().position().z, partnerAt.z, 0.05f);
    EXPECT_EQ(pulses("Success"), 1);
    EXPECT_TRUE(product.simpleMergeVfx->isPlaying());
    // The special effect belongs to a product of a new type. Coal 1 + Coal 1 stays Coal, so its
    // object is not even active.
    EXPECT_FALSE(product.specialMergeVxf->object().activeSelf());

    seconds(0.3f);
    EXPECT_FALSE(draggedRef) << "merged items are destroyed 0.2 s after the flight";
    EXPECT_FALSE(partnerRef);
}

// Level 3 is the top of the test chains, so Coal 3 + Coal 3 has no Coal 4 to become and yields Oil
// 1. The same merge records the discovery and moves the train skin to 1.
TEST_F(DragMergeTest, TwoTopLevelItemsBecomeTheFirstLevelOfTheNextType) {
    Item& dragged = placeCoal(3, -1.5f, 0);
    Item& partner = placeCoal(3, 1.5f, 0);
    seconds(0.5f);
    pickUp(dragged);
    dropOn(partner);
    seconds(0.3f);

    ASSERT_EQ(items().itemsInScene.size(), 1u);
    const Item& product = *items().itemsInScene.front();
    EXPECT_EQ(product.itemType, ItemType::Oil);
    EXPECT_EQ(product.level, 1);
    EXPECT_TRUE(product.specialMergeVxf->isPlaying());
    EXPECT_TRUE(data().Player_Data.oilDiscovered);
    EXPECT_EQ(data().Player_Data.trainSkin, 1);
}

// The label rises from the dragged item with the product's value and the icon of its category.
TEST_F(DragMergeTest, AMergeRaisesTheNewValueWithItsCategoryIcon) {
    // The label is wired by hand: the manager sits on a world canvas, the label is its child, and
    // each knows the other. It is entered in the manager's list before the first frame runs.
    eng::SceneObject& labels = world().createObject("Labels");
    labels.addComponent<eng::RectTransform>();
    labels.addComponent<eng::Canvas>().mode = eng::Canvas::Mode::World;
    FeedbackTextManager& manager = labels.addComponent<FeedbackTextManager>();
    eng::SceneObject& labelObject = world().createObject("Label", &labels.transform());
    FeedbackText& label = labelObject.addComponent<FeedbackText>();
    label.rect = &labelObject.addComponent<eng::RectTransform>();
    label.text = &labelObject.addComponent<eng::Text>("");
    label.manager = &manager;
    manager.feedbackTexts.push_back(&label);
    frames(1);

    struct Case {
        Category category;
        ItemType type;
        std::string text;  // level 2 of the test chains
    };
    // The text is the value of the product, not of the ingredients, followed by the sprite of the
    // category: two Coal of 0.5 raise "1" with sprite 2.
    const Case cases[] = {
        {Category::Fuel, ItemType::Coal, "1<sprite=2>"},
        {Category::Power, ItemType::Bolt, "2<sprite=0>"},
        {Category::Earnings, ItemType::Ticket, "10<sprite=1>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(eng::enumName(c.type)));
        // Clearing the text proves that this round wrote it. Products of earlier rounds stay in
        // the pool, but each round uses another type, so they are no equal partner.
        label.text->text = "";
        Item& dragged = place(c.category, c.type, 1, -1.5f, 0);
        Item& partner = place(c.category, c.type, 1, 1.5f, 0);
        seconds(0.5f);
        pickUp(dragged);
        // The ref is taken before the drop, so the later comparison does not have to reach through
        // an item that the merge is about to destroy.
        const eng::Ref<eng::Transform> from(&dragged.transform());
        dropOn(partner);
        seconds(0.25f);
        EXPECT_EQ(label.text->text, c.text);
        EXPECT_EQ(label.target, from);
        EXPECT_TRUE(manager.feedbackTextStack.empty()) << "the label is rising";
        // After another second the label has finished and is back on the stack, which the next
        // round needs in order to show its own text.
        seconds(1);
        EXPECT_EQ(manager.feedbackTextStack.size(), 1u);
    }
}

TEST_F(DragMergeTest, DroppedOnAnItemOfAnotherLevelItFallsOntoThePile) {
    Item& dragged = placeCoal(1, -1.5f, 0);
    Item& other = placeCoal(2, 1.5f, 0);
    seconds(0.5f);

    pickUp(dragged);
    // Picking up marks the items that equal the held one in type and level. Coal 2 is no partner
    // for Coal 1, so it stays unmarked.
    EXPECT_FALSE(other.canMerge);
    const eng::Vec3 at = other.transform().position();
    dragTo(at.x, at.z);
    frames(2);
    const float heldY = dragged.transform().position().y;
    release();
    EXPECT_FALSE(dragged.isMerging);
    // A held item's collider is a trigger and passes through others. It must be solid again after
    // the release, or the item could not come to rest on the pile.
    EXPECT_FALSE(dragged.myCollider->isTrigger());
    seconds(1.0f);

    EXPECT_EQ(items().itemsInScene.size(), 2u);
    EXPECT_EQ(count(ItemType::Coal, 1), 1);
    EXPECT_LT(dragged.transform().position().y, heldY - 0.05f) << "it fell";
    // Centres 0.9 apart in height mean that one item rests on the other; side by side on the floor
    // the difference would be near 0.
    EXPECT_NEAR(dragged.transform().position().y, other.transform().position().y + 0.9f, 0.05f)
        << "onto the other";
}

TEST_F(DragMergeTest, DraggedOutOfThePoolItSnapsBackWithinATenthOfASecondAndClearsTheMarks) {
    Item& dragged = placeCoal(1, -1.5f, 0);
    // The equal item lies 1.5 away from the line z = 0 along which the other is dragged, so it
    // gets marked without becoming the item that is touched at the release.
    Item& equal = placeCoal(1, 1.5f, 1.5f);
    seconds(0.5f);
    const eng::Vec3 lay = dragged.transform().localPosition();

    pickUp(dragged);
    EXPECT_TRUE(equal.canMerge);
    // The target is 1.5 past the side of the pool, which clears insidePool and makes the release a
    // return instead of a drop.
    dragTo(kHalfWidth + 1.5f, 0);
    frames(2);
    EXPECT_FALSE(dragged.insidePool);
    release();
    seconds(0.1f);

    EXPECT_LT(eng::distance(dragged.transform().localPosition(), lay), 0.02f);
    EXPECT_FALSE(dragged.myCollider->isTrigger());
    EXPECT_FALSE(equal.canMerge);
    EXPECT_FALSE(equal.outline->highlighted());
    EXPECT_FALSE(dragged.outline->highlighted());
    EXPECT_EQ(items().itemsInScene.size(), 2u);
}

TEST_F(DragMergeTest, AfterPlayATouchDoesNothingNotEvenTheBounce) {
    Item& item = placeCoal(1, 0, 0);
    seconds(0.5f);
    const eng::Vec3 lay = item.transform().position();
    // Once play has been hit, a touch must not begin a hold. The ten frames below would give a
    // pick-up bounce time to show in the scale, which has to stay 1.
    gameManager().buttonPlayHit = true;

    pickUp(item);
    dragTo(2, 2);
    frames(10);
    EXPECT_FALSE(item.isHoldingMe);
    EXPECT_FLOAT_EQ(item.transform().localScale().x, 1.0f);
    EXPECT_FALSE(item.isShowingBalloon);
    EXPECT_LT(eng::distance(item.transform().position(), lay), 0.01f);
    release();
    EXPECT_FALSE(item.myCollider->isTrigger());
}

TEST_F(DragMergeTest, FinalEvolutionsAreNeverMarkedAndNeverMerge) {
    Item& dragged = place(Category::Fuel, ItemType::Electric, 3, -1.5f, 0);
    Item& other = place(Category::Fuel, ItemType::Electric, 3, 1.5f, 0);
    // This item is the counterpart: it is at level 3 like the other two, but Coal is followed by
    // Oil, so it can still be marked.
    Item& topCoal = placeCoal(3, 0, 2);
    seconds(0.5f);
    // CanMerge is called directly, without the matching done by a pick-up, to show that the item
    // itself turns the mark down when it is a final evolution.
    topCoal.CanMerge(true);
    EXPECT_TRUE(topCoal.canMerge) << "the top level of a type that merges on is not final";
    other.CanMerge(true);
    EXPECT_FALSE(other.canMerge);
    topCoal.CanMerge(false);

    pickUp(dragged);
    EXPECT_FALSE(other.canMerge);
    dropOn(other);
    // Half a second is twice the time in which an ordinary merge has made its product, so two
    // remaining items mean that no merge began.
    seconds(0.5f);
    EXPECT_EQ(count(ItemType::Electric, 3), 2);
    EXPECT_FALSE(dragged.isMerging);
}

// The partner leaves while the held item still counts it as touched: taken by the pit, or by another merge
// (its collider switched off ends the overlap without an exit).
TEST_F(DragMergeTest, AReleaseWhosePartnerHasGoneIsAPlainDrop) {
    for (const bool pit : {true, false}) {
        SCOPED_TRACE(pit ? "partner in the pit" : "partner merging");
        // The loop walks a copy of the list, because RemoveItem takes entries out of the list
        // itself. Each item is also destroyed, so the second round starts with an empty pool.
        for (const eng::Ref<Item>& r : std::vector<eng::Ref<Item>>(items().itemsInScene)) {
            items().RemoveItem(*r);
            world().destroy(r->object());
        }
        Item& dragged = placeCoal(1, -1.5f, 0);
        Item& partner = placeCoal(1, 1.5f, 0);
        seconds(0.5f);
        pickUp(dragged);
        const eng::Vec3 at = partner.transform().position();
        dragTo(at.x, at.z);
        frames(2);
        ASSERT_TRUE(dragged.isTouching);

        if (pit) {
            // The height of -6 is down in the pit. Two frames later doOnce shows that the pit has
            // dealt with the partner.
            partner.transform().setPosition({at.x, -6, at.z});
            frames(2);
            ASSERT_TRUE(partner.doOnce);
        } else {
            // These two lines put the partner in the state of an item taken by another merge,
            // without needing a third item or a flight.
            items().RemoveItem(partner);
            partner.isMerging = true;
        }
        // The frames since the touch may have changed these fields, so the stale contact is set
        // again by hand. The release must judge the partner's state and not rely on isTouching
        // alone.
        dragged.isTouching = true;
        dragged.currentCollision = &partner;
        release();

        EXPECT_FALSE(dragged.isMerging);
        EXPECT_TRUE(dragged.canDrag);
        // A merge would have taken the dragged item out of the list. Still being listed, draggable
        // and solid, it can be picked up again.
        EXPECT_TRUE(items().Contains(dragged));
        EXPECT_FALSE(dragged.myCollider->isTrigger());
        seconds(0.5f);
        EXPECT_EQ(count(ItemType::Coal, 2), 0);
    }
}

TEST_F(DragMergeTest, AnItemInThePitIsReplacedAtASpawnPointWithoutBalloonOrPush) {
    Item& fallen = placeCoal(2, 0, 0);
    const eng::Ref<Item> fallenRef(&fallen);
    seconds(0.5f);
    // previousValue is the index of the spawn point drawn last, kept here to show that the
    // replacement drew again.
    const int before = pool().previousValue;
    fallen.transform().setPosition({0, -6, 0});
    frames(2);

    // The fallen item leaves the list as soon as it is replaced, before its object is destroyed,
    // so there is no moment in which both are counted.
    ASSERT_EQ(items().itemsInScene.size(), 1u);
    Item& copy = *items().itemsInScene.front();
    EXPECT_NE(&copy, &fallen);
    EXPECT_EQ(copy.itemType, ItemType::Coal);
    EXPECT_EQ(copy.level, 2);
    EXPECT_FALSE(copy.isShowingBalloon);
    // The pit asks for an entry point and the copy takes another one: two draws.
    EXPECT_NE(pool().previousValue, before);
    EXPECT_EQ(copy.transform().parent(), spawnPoints[size_t(pool().previousValue)].get());
    // A bought item gets a random push when it enters; a replacement has to arrive almost at rest.
    EXPECT_LT(copy.rb->velocity().magnitude(), 1.0f);
    frames(3);
    EXPECT_FALSE(fallenRef) << "destroyed 0.05 s later";
}

}  // namespace
}  // namespace game::testing
