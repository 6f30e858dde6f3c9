/*
 * Checks the floating labels that rise from an object in the world and show a value with a
 * category icon. The fixture builds a world canvas with one FeedbackTextManager and one label
 * prepared by hand. ShowFeedbackText takes a label from the free stack or, when the stack is
 * empty, gets a new one built through makeLabel; the label rises, fades and goes back on the stack
 * through its manager. The tests move time on with frames() and seconds(), so each expected value
 * depends on how long ago the label was shown.
 */
#include <string>

#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "merge/Category.h"
#include "tests/widgets/UiScene.h"
#include "widgets/FeedbackText.h"
#include "widgets/FeedbackTextManager.h"

namespace game {
namespace {

const char* const kFuelIcon = categorySpriteTag(Category::Fuel);

// A label as the scene's template makes it: a text with a coin icon, on the labels' world canvas.
FeedbackText& makeLabel(eng::World& w, eng::Transform* parent) {
    eng::SceneObject& o = w.createObject("FeedbackText", parent);
    auto& rect = o.addComponent<eng::RectTransform>();
    auto& text = o.addComponent<eng::Text>("previous");
    eng::SceneObject& coinObject = w.createObject("Coin", &o.transform());
    coinObject.addComponent<eng::RectTransform>();
    auto& coin = coinObject.addComponent<eng::Image>();
    // The manager field stays unset here. SetUp fills it in for the prepared label, and
    // FeedbackTextManager has to do so for the copies it makes.
    auto& label = o.addComponent<FeedbackText>();
    label.text = &text;
    label.rect = &rect;
    label.coin = &coin;
    // With the item at {1, 2, 3}, these two values start the label at y 2 + 0.5 = 2.5 and end its
    // rise at 2.5 + 2 = 4.5.
    label.distanceY = 2;
    label.offset = {0, 0.5f, 0};
    label.world = true;
    return label;
}

class FeedbackScene : public testing::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        startScene([this](eng::World& w) {
            eng::SceneObject& camera = w.createObject("MainCamera");
            camera.setTag(eng::Camera::kMainCameraTag);
            camera.addComponent<eng::Camera>();
            camera.transform().setPosition({0, 10, -10});
            camera.transform().setLocalEulerAngles({45, 0, 0});

            eng::SceneObject& labels = w.createObject("Labels");
            labels.addComponent<eng::RectTransform>();
            labels.addComponent<eng::Canvas>().mode = eng::Canvas::Mode::World;
            manager = &labels.addComponent<FeedbackTextManager>();
            manager->feedbackTextTemplate = eng::Template<FeedbackText>("FeedbackText", makeLabel);
            prepared = &makeLabel(w, &labels.transform());
            prepared->manager = manager;
            // Once the first frame has run, this label is the single entry of the free stack.
            manager->feedbackTexts.push_back(prepared);

            item = &w.createObject("Coal");
            item->transform().setPosition({1, 2, 3});
        });
        frames(1);
    }
    size_t freeLabels() const { return manager->feedbackTextStack.size(); }

    eng::Ref<FeedbackTextManager> manager;
    eng::Ref<FeedbackText> prepared;
    eng::Ref<eng::SceneObject> item;
};

TEST_F(FeedbackScene, TextIsTheValueWithItsCategoryIcon) {
    struct Case {
        Category category;
        float value;
        std::string text;
    };
    // Short forms keep at most one decimal and drop a zero one: 12345 is 12.345 thousands and
    // shows as 12.3K, while 1001 shows as 1K.
    const Case cases[] = {
        {Category::Earnings, 2.5f, "2.5<sprite=1>"},
        {Category::Power, 1000, "1000<sprite=0>"},  // the short form starts above 1000
        {Category::Fuel, 1001, "1K<sprite=2>"},
        {Category::Fuel, 12345, "12.3K<sprite=2>"},
        {Category::None, 40, "previous"},  // no category: the label keeps its old text
    };
    for (const Case& c : cases) {
        // Reset for each case; otherwise the last one, which leaves the text untouched, would
        // still read 12.3K from the case before it.
        prepared->text->text = "previous";
        prepared->SetFeedbackText(item->transform(), c.value, categorySpriteTag(c.category));
        EXPECT_EQ(prepared->text->text, c.text) << "value " << c.value;
    }
}

TEST_F(FeedbackScene, AWaitingLabelShowsNeitherTextNorIcon) {
    EXPECT_EQ(prepared->text->alpha(), 0);
    EXPECT_EQ(prepared->coin->alpha(), 0);
    manager->ShowFeedbackText(item->transform(), 3, kFuelIcon);
    EXPECT_EQ(prepared->coin->alpha(), 1);
    // A copy made while every label is busy starts after its rise has begun and keeps showing.
    manager->ShowFeedbackText(item->transform(), 4, kFuelIcon);
    frames(1);
    for (FeedbackText* label : world().findObjectsOfType<FeedbackText>()) {
        EXPECT_GT(label->text->alpha(), 0);
        EXPECT_GT(label->coin->alpha(), 0);
    }
}

TEST_F(FeedbackScene, RisesFadesAndReturnsToTheStack) {
    ASSERT_EQ(freeLabels(), 1u);
    manager->ShowFeedbackText(item->transform(), 3, kFuelIcon);
    EXPECT_EQ(freeLabels(), 0u);
    FeedbackText& label = *prepared;
    EXPECT_EQ(label.target.get(), &item->transform());
    EXPECT_EQ(label.originalPos, (eng::Vec3{1, 2.5f, 3}));
    EXPECT_EQ(label.text->alpha(), 1);

    // Times from here on count from the ShowFeedbackText call. At 0.5 s the label is still between
    // its start at 2.5 and its end at 4.5.
    seconds(0.5f);
    const float halfway = label.rect->worldPosition().y;
    EXPECT_GT(halfway, 2.5f);
    EXPECT_LT(halfway, 4.5f);
    EXPECT_EQ(label.text->alpha(), 1);                        // the fade waits 0.56 s
    EXPECT_NEAR(label.transform().localScale().x, 1, 1e-5f);  // the punch is over after 0.4 s

    // Now at 0.7 s, which is 0.14 s into the fade, so the alpha lies strictly between its ends.
    seconds(0.2f);
    EXPECT_GT(label.text->alpha(), 0);
    EXPECT_LT(label.text->alpha(), 1);
    EXPECT_EQ(label.coin->alpha(), label.text->alpha());

    // Now at 0.82 s, when the rise and the fade are both over and the label is back on the stack.
    seconds(0.12f);
    EXPECT_NEAR(label.rect->worldPosition().y, 4.5f, 1e-5f);
    EXPECT_EQ(label.text->alpha(), 0);
    EXPECT_EQ(freeLabels(), 1u);
}

TEST_F(FeedbackScene, BusyLabelsMakeNewCopiesThatComeBack) {
    manager->ShowFeedbackText(item->transform(), 1, kFuelIcon);
    manager->ShowFeedbackText(item->transform(), 2, kFuelIcon);
    manager->ShowFeedbackText(item->transform(), 3, kFuelIcon);
    const auto labels = world().findObjectsOfType<FeedbackText>();
    ASSERT_EQ(labels.size(), 3u);
    // One label was free, so two of the three are copies. Each needs the manager set, or it could
    // not return to the stack when its fade ends.
    for (FeedbackText* l : labels) {
        EXPECT_EQ(l->manager.get(), manager.get());
        EXPECT_EQ(&l->transform().parent()->object(), &manager->object());
    }
    seconds(0.9f);
    EXPECT_EQ(freeLabels(), 3u);
    // Reuses a returned label, so the number of objects stays at three.
    manager->ShowFeedbackText(item->transform(), 4, kFuelIcon);
    EXPECT_EQ(world().findObjectsOfType<FeedbackText>().size(), 3u);
}

TEST_F(FeedbackScene, ALabelWithoutAManagerNeverComesBack) {
    // The way back to the stack goes through this reference. With it cleared the stack stays
    // empty, and the second call has to build another label.
    prepared->manager.reset();
    manager->ShowFeedbackText(item->transform(), 1, kFuelIcon);
    seconds(0.9f);
    EXPECT_EQ(freeLabels(), 0u);
    manager->ShowFeedbackText(item->transform(), 2, kFuelIcon);
    EXPECT_EQ(world().findObjectsOfType<FeedbackText>().size(), 2u);
}

TEST_F(FeedbackScene, AWorldLabelFacesTheWayTheCameraLooks) {
    const eng::Vec3 look = eng::Camera::main()->transform().forward();
    const eng::Vec3 facing = prepared->transform().forward();
    // Both vectors have length 1, so a dot product above 0.999 means that they differ by less than
    // about 2.6 degrees.
    EXPECT_GT(dot(look, facing), 0.999f);
}

}  // namespace
}  // namespace game
