// Lookups, checked references and layers.
#include <gtest/gtest.h>

#include "engine/core/Headless.h"
#include "engine/core/Layers.h"
#include "tests/engine/core/Recorder.h"

namespace eng::test {
namespace {

// Checks how a World finds objects and components, how checked references behave once their target
// is gone, and how layers are named and assigned. The Queries fixture starts an empty scene, so
// the lists hold just what a test creates. Two timings run through the tests: a change of activity
// or parent shows in the next lookup, while a destroyed object or component is still found until
// the frame ends. Touchable does not derive from Component, which lets the tests look components
// up by a plain interface.
struct Touchable {
    virtual ~Touchable() = default;
    virtual int touchId() const = 0;
};
// Touchable is the second base, so a Touchable pointer to a Button need not equal its Component
// pointer. A lookup has to convert the pointer properly instead of reinterpreting it.
class Button : public Component, public Touchable {
public:
    explicit Button(int id) : id(id) {}
    int touchId() const override { return id; }
    int id;
};
class Manager : public Component {};

class Queries : public ::testing::Test {
protected:
    void SetUp() override {
        hookLog().clear();
        h.addScene("Main", [](World&) {});
        h.start();
    }
    World& w() { return h.world(); }
    Headless h;
};

TEST_F(Queries, FindObjectsOfTypeSeesOnlyActiveObjectsInComponentCreationOrder) {
    auto& late = w().createObject("Late");
    auto& early = w().createObject("Early");
    // Components are added in the opposite order to their objects, so the expected list tells
    // component creation order from object creation order.
    Manager& first = early.addComponent<Manager>();
    Manager& second = late.addComponent<Manager>();
    auto& hidden = w().createObject("Hidden", nullptr, false);
    hidden.addComponent<Manager>();
    Manager& disabled = w().createObject("Disabled").addComponent<Manager>();
    // Disabling a component does not hide it from lookups; only the activity of its object does,
    // as Hidden shows.
    disabled.setEnabled(false);

    EXPECT_EQ(w().findObjectsOfType<Manager>(), (std::vector<Manager*>{&first, &second, &disabled}));
    EXPECT_EQ(w().findObjectOfType<Manager>(), &first);
    // The earlier answer was the first match, so this shows that a remembered one is dropped when
    // its object goes inactive.
    early.setActive(false);
    EXPECT_EQ(w().findObjectOfType<Manager>(), &second);

    // By an interface that is not the component's first base: the kept match must come back at its offset.
    Button& button = late.addComponent<Button>(7);
    const std::vector<Touchable*> touchable = w().findObjectsOfType<Touchable>();
    ASSERT_EQ(touchable.size(), 1u);
    EXPECT_EQ(touchable[0], static_cast<Touchable*>(&button));
    EXPECT_EQ(w().findObjectOfType<Touchable>()->touchId(), 7);
}

// The window walks the kept list every frame, and lookups by type keep their matches: both have to follow
// every change since they were last asked, those made in the middle of a frame included, in creation order.
TEST_F(Queries, KeptCreationOrderFollowsWhatComesGoesAndChangesActivity) {
    // Picks the Managers out of the kept list and, for active ones, demands the same answer from
    // both lookups by type. Each call is thus a check of its own as well as a snapshot.
    auto managers = [&](bool activeOnly) {
        std::vector<Manager*> out;
        for (Component* c : w().cachedComponentsInCreationOrder(activeOnly))
            if (auto* m = dynamic_cast<Manager*>(c)) out.push_back(m);
        // Lookups by type skip inactive objects, so they can only be compared with the active
        // list.
        if (activeOnly) {
            EXPECT_EQ(w().findObjectsOfType<Manager>(), out);
            EXPECT_EQ(w().findObjectOfType<Manager>(), out.empty() ? nullptr : out.front());
        }
        return out;
    };
    auto& parent = w().createObject("Parent");
    auto& child = w().createObject("Child", &parent.transform());
    auto& other = w().createObject("Other");
    // The creation order child, other, parent matches neither the tree nor the order of the
    // objects, so a list sorted by either would fail.
    Manager& inChild = child.addComponent<Manager>();
    Manager& inOther = other.addComponent<Manager>();
    Manager& inParent = parent.addComponent<Manager>();
    EXPECT_EQ(managers(true), (std::vector<Manager*>{&inChild, &inOther, &inParent}));

    // Changes made by a component during its update, with the list walked between them.
    Manager* added = nullptr;
    std::vector<std::vector<Manager*>> seen;
    Recorder& changer = w().createObject("Changer").addComponent<Recorder>("changer", true);
    changer.onUpdateDo = [&](Recorder&) {
        // The update hook can run again in later frames; once added is set, the changes must not
        // be repeated.
        if (added) return;
        // Walking the list before the first change makes sure there is a kept version that the
        // next walks have to bring up to date.
        seen.push_back(managers(true));
        added = &parent.addComponent<Manager>();
        seen.push_back(managers(true));
        parent.setActive(false);  // takes the child along
        seen.push_back(managers(true));
        inOther.setEnabled(false);  // still listed: the passes ask each one whether it is enabled
        seen.push_back(managers(true));
        // Only queued here, so Other is still in the four snapshots and leaves the list when this
        // frame ends.
        w().destroy(other);
    };
    h.frames(1);
    ASSERT_TRUE(added);
    // Fails hard, because the lines below index into seen.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], (std::vector<Manager*>{&inChild, &inOther, &inParent}));
    EXPECT_EQ(seen[1], (std::vector<Manager*>{&inChild, &inOther, &inParent, added}));
    // Parent's inactivity removes its own two Managers and the one in Child, which leaves only
    // Other's.
    EXPECT_EQ(seen[2], (std::vector<Manager*>{&inOther}));
    EXPECT_EQ(seen[3], (std::vector<Manager*>{&inOther}));
    EXPECT_EQ(managers(true), (std::vector<Manager*>{})) << "Other went at the end of the frame";
    // Inactive objects are included here, so Parent's tree reappears in creation order; Other's
    // Manager is really gone.
    EXPECT_EQ(managers(false), (std::vector<Manager*>{&inChild, &inParent, added}));

    // Back under an active parent, and a component removed on its own.
    parent.setActive(true);
    // Destroys one component, not its object: the other Manager on Parent stays in the list after
    // the frame.
    w().destroy(inParent);
    EXPECT_EQ(managers(true), (std::vector<Manager*>{&inChild, &inParent, added})) << "until the frame ends";
    h.frames(1);
    EXPECT_EQ(managers(true), (std::vector<Manager*>{&inChild, added}));
    auto& moved = w().createObject("Moved", nullptr, true);
    Manager& inMoved = moved.addComponent<Manager>();
    parent.setActive(false);
    // Moved is active itself, but its new grandparent is not, so re-parenting alone must take it
    // off the active list. Detaching it two lines later puts it back.
    moved.transform().setParent(&child.transform());
    EXPECT_EQ(managers(true), (std::vector<Manager*>{}));
    moved.transform().setParent(nullptr);
    EXPECT_EQ(managers(true), (std::vector<Manager*>{&inMoved}));
    // Compares the complete lists, with components of other types, and not just the Managers.
    EXPECT_EQ(w().componentsInCreationOrder(true), w().cachedComponentsInCreationOrder(true));

    // Lists sorted out of it are kept while the membership stays: it must move with every change, and a
    // fresh world must never start where another one stands.
    const uint64_t settled = w().membership();
    h.frames(1);
    inMoved.setEnabled(false);
    EXPECT_EQ(w().membership(), settled) << "frames and enabling change nothing the list holds";
    moved.setActive(false);
    // Deactivating takes a component off the active list, so anyone holding a list made at the
    // settled value must notice it is out of date.
    EXPECT_NE(w().membership(), settled);
    Headless second;
    EXPECT_NE(second.world().membership(), w().membership());
}

TEST_F(Queries, ObjectsPendingDestroyAreFoundUntilTheEndOfTheFrame) {
    Manager& m = w().createObject("M").addComponent<Manager>();
    w().destroy(m.object());
    // The pending object must still be a normal result in this frame; only after the next frame
    // does the lookup return null.
    EXPECT_EQ(w().findObjectOfType<Manager>(), &m);
    h.frames(1);
    EXPECT_EQ(w().findObjectOfType<Manager>(), nullptr);
}

TEST_F(Queries, ChildrenLookupsRunDepthFirstInChildOrder) {
    auto& floor = w().createObject("Floor");
    auto& a = w().createObject("A", &floor.transform());
    auto& a1 = w().createObject("A1", &a.transform(), false);
    auto& b = w().createObject("B", &floor.transform());
    // The components are added with Floor last, yet Floor comes first in the results: the order
    // follows the tree (Floor, A, A1, B), not creation.
    Button& bA = a.addComponent<Button>(1);
    Button& bA1 = a1.addComponent<Button>(2);
    Button& bB = b.addComponent<Button>(3);
    Button& bFloor = floor.addComponent<Button>(0);

    EXPECT_EQ(floor.getComponentsInChildren<Button>(true), (std::vector<Button*>{&bFloor, &bA, &bA1, &bB}));
    // Without the argument the inactive A1 is left out, while its active siblings and parents
    // stay.
    EXPECT_EQ(floor.getComponentsInChildren<Button>(), (std::vector<Button*>{&bFloor, &bA, &bB}));
    std::vector<Touchable*> touch = floor.getComponentsInChildren<Touchable>(true);
    ASSERT_EQ(touch.size(), 4u);
    // Position 2 is A1, whose id is also 2, so the call proves that the interface pointer reaches
    // the right Button.
    EXPECT_EQ(touch[2]->touchId(), 2);
    EXPECT_EQ(b.getComponentInParent<Button>(), &bB);
    EXPECT_EQ(b.getComponentInParent<Touchable>(), static_cast<Touchable*>(&bB));
    EXPECT_EQ(a1.getComponentInParent<Button>(), &bA) << "the inactive object itself is skipped by default";
    EXPECT_EQ(a1.getComponentInParent<Button>(true), &bA1);
    EXPECT_EQ(b.getComponentInParent<Manager>(), nullptr);
    // Looks at the object alone; the Buttons further down the tree are not counted.
    EXPECT_EQ(floor.getComponents<Button>().size(), 1u);
}

TEST_F(Queries, FindWithTagAndName) {
    auto& end = w().createObject("End");
    end.setTag("EndTrigger");
    EXPECT_EQ(w().findWithTag("EndTrigger"), &end);
    EXPECT_TRUE(end.compareTag("EndTrigger"));
    EXPECT_EQ(w().find("End"), &end);
    // Tag lookups follow activity as well: the object keeps its tag but is no longer found, just
    // as if no object had it.
    end.setActive(false);
    EXPECT_EQ(w().findWithTag("EndTrigger"), nullptr);
    EXPECT_EQ(w().findWithTag("Missing"), nullptr);
}

TEST_F(Queries, RefsReadEmptyAfterTeardownAndCompareByIdentity) {
    SceneObject& o = w().createObject("O");
    Manager& m = o.addComponent<Manager>();
    Ref<Manager> rm = &m;
    // A Ref to a derived type converts to one of its base and still follows the same object.
    Ref<Component> rc = rm;
    Ref<SceneObject> ro = &o;
    Ref<Transform> rt = &o.transform();
    EXPECT_EQ(rc.get(), &m);
    EXPECT_EQ(rm, Ref<Manager>(m));
    EXPECT_FALSE(Ref<Manager>().alive());
    EXPECT_TRUE(Ref<Manager>().isNull());
    // Destroying the object also ends its component and its transform, so all four references must
    // turn empty together.
    w().destroy(o);
    h.frames(1);
    for (bool alive : {bool(rm), bool(rc), bool(ro), bool(rt)}) EXPECT_FALSE(alive);
    EXPECT_FALSE(rm.isNull()) << "a dead Ref is not an unset one";
    // A new object in the reused slot is not mistaken for the old one.
    SceneObject& fresh = w().createObject("Fresh");
    EXPECT_FALSE(ro);
    // Even a dead Ref keeps its identity, so it compares unequal to whatever was created later.
    EXPECT_NE(Ref<SceneObject>(fresh), ro);
}

TEST(Refs, WorkForObjectsOutsideTheScene) {
    struct Material : Object {
        float alpha = 1;
    };
    // Declared outside the inner block so that it outlives the Material it points to. When shared
    // goes out of scope the Ref must read empty, with no World involved.
    Ref<Material> r;
    {
        Material shared;
        r = &shared;
        EXPECT_EQ(r->alpha, 1.0f);
        Material instance = shared;  // a copy is its own object
        EXPECT_NE(instance.id(), shared.id());
    }
    EXPECT_FALSE(r);
}

TEST(LayerRegistry, NamesAndMasks) {
    EXPECT_EQ(Layers::nameToLayer("Default"), 0);
    EXPECT_EQ(Layers::nameToLayer("IgnoreRaycast"), 2);
    EXPECT_EQ(Layers::nameToLayer("NoSuchLayer"), -1);
    int floor0 = Layers::add("Floor0");
    int floor1 = Layers::add("Floor1");
    // Only a lower bound is checked, because the registry is shared by the whole test process and
    // another test adds a layer too.
    EXPECT_GE(floor0, 8);
    EXPECT_NE(floor0, floor1);
    // Adding a known name returns its existing index and takes up no second one.
    EXPECT_EQ(Layers::add("Floor0"), floor0);
    EXPECT_EQ(Layers::layerToName(floor1), "Floor1");
    // Default is layer 0 and gives bit 1, and the unknown name adds no bit. If floor1 were 9, the
    // mask would be 1 + 512 = 513.
    EXPECT_EQ(Layers::mask({"Default", "Floor1", "Unknown"}), 1u | (1u << floor1));
}

TEST_F(Queries, SetLayerRecursiveReachesEveryDescendant) {
    auto& worker = w().createObject("Worker");
    auto& hat = w().createObject("Hat", &worker.transform());
    // Feather is created inactive and two levels down, so the recursion may neither skip inactive
    // objects nor stop at direct children.
    auto& feather = w().createObject("Feather", &hat.transform(), false);
    int layer = Layers::add("Floor1");
    worker.setLayerRecursive(layer);
    EXPECT_EQ(hat.layer(), layer);
    EXPECT_EQ(feather.layer(), layer);
    worker.setLayer(99);
    EXPECT_EQ(worker.layer(), layer) << "out of range is ignored";
}

}  // namespace
}  // namespace eng::test
