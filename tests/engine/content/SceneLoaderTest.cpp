/*
 * Builds scenes from JSON files into a headless engine's world and checks the objects, references,
 * dumps, reloads and error messages that result. Each test works on its own copy of the data
 * folder, so it can overwrite a scene file and build again. Two small component classes are
 * registered beside the game's own: one takes references of many kinds, the other records when it
 * woke and which calls reached it. The static records of the latter are shared by the tests and
 * cleared in SetUp. Tests that load through the scene list must run a frame before the new scene
 * can be looked at.
 */
#include "engine/content/SceneLoader.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CurveSO.h"
#include "engine/EngineSetup.h"
#include "engine/content/SceneDump.h"
#include "engine/core/Headless.h"
#include "engine/core/Layers.h"
#include "engine/core/StaticState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/content/ContentDir.h"

namespace game {
namespace {

using eng::Json;

// Records what its fields held when it woke.
class Probe : public eng::Component {
public:
    // Counts wake-ups, not constructions, so a component that is built on an inactive object
    // leaves it unchanged. Static, hence reset in SetUp.
    static inline int created = 0;
    static inline std::vector<std::string> calls;  // "<id>:<what>", in the order they ran
    int id = 0;
    // Stays -1 when onCreate has not run, which tells "did not wake" from "woke before its fields
    // were read" (that would leave 0).
    int idAtCreate = -1;

    void Ring() { calls.push_back(std::to_string(id) + ":ring"); }

    void onCreate() override {
        idAtCreate = id;
        ++created;
    }
    // The class describes its fields here and nowhere else, so the name given is both the key read
    // from the scene file and the key seen in the dump.
    template <class V>
    void fields(V& v) {
        v("id", id);
    }
};

// Covers the ways a field can point at something: transforms, objects and components, each as a
// plain pointer or a Ref, plus a list of references and an asset. The loader tells them apart by
// the C++ type, so the file's text must suit the type declared here.
class Spawner : public eng::Component {
public:
    eng::Ref<eng::Transform> focus;
    eng::SceneObject* wall = nullptr;
    std::vector<eng::Ref<eng::Transform>> points;
    Probe* firstProbe = nullptr;
    eng::Ref<Probe> secondProbe;
    eng::Ref<eng::SceneObject> hud;
    eng::BoxCollider* volume = nullptr;
    const CurveSO* curves = nullptr;
    float speed = 1;

    template <class V>
    void fields(V& v) {
        // Required makes an absent focus an error. The fields without it may be left out and then
        // keep the initial values above, as the HUD's spawner does with speed.
        v("focus", focus, eng::Required{});
        v("wall", wall);
        v("points", points);
        v("firstProbe", firstProbe);
        v("secondProbe", secondProbe);
        v("hud", hud);
        v("volume", volume);
        v("curves", curves);
        // The bound is inclusive and checked while loading: -1 fails with "must be at least 0".
        v("speed", speed, eng::AtLeast{0});
    }
};

const std::filesystem::path kData = std::filesystem::path(ASCENTIA_TESTS_DIR) / "engine/content/data";
// The order matters: roots come back in file order, with Pool first. The two files also refer to
// each other, so references have to be resolved across the whole list and not file by file.
const std::vector<std::string> kFiles = {"scenes/test/pool.json", "scenes/test/hud.json"};

eng::ContentTypes testTypes() {
    eng::ContentTypes types = eng::ContentTypes::game();
    types.addComponent<Spawner>("Spawner");
    types.addComponent<Probe>("Probe");
    // Only a method registered here can be named by a button's "call". The name is matched as
    // text, and the error for an unknown one lists what the class offers.
    types.addAction<Probe>("Ring", &Probe::Ring);
    return types;
}

// Gives each test a fresh engine, cleared statics and a private content folder. Tests read the
// original data through kData and write their changed versions through dir.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::StaticState::resetAll();
        Probe::created = 0;
        Probe::calls.clear();
        headless = std::make_unique<eng::Headless>();
        eng::installStandardSystems(headless->engine(), std::make_unique<eng::ScriptedInput>());
        dir.copyFrom(kData);
    }
    // The engine goes first, so that its world is torn down before the static state is reset
    // rather than after.
    void TearDown() override {
        headless.reset();
        eng::StaticState::resetAll();
    }

    eng::World& world() { return headless->world(); }
    // Makes a new loader for each call but hands it the same assets, so whatever is kept between
    // builds in a test is kept there. A ContentError passes through to the caller.
    std::vector<eng::SceneObject*> build() { return eng::SceneLoader(assets).build(world(), kFiles); }
    // Finds an object by its dotted path, starting at a root and going down one child name at a
    // time. A wrong path throws, which fails the test with a message instead of dereferencing
    // null.
    eng::SceneObject& object(std::string_view path) {
        eng::SceneObject* root = world().find(path.substr(0, path.find('.')));
        if (!root) throw std::runtime_error("no root");
        eng::Transform* t = &root->transform();
        for (size_t at = path.find('.'); at != std::string_view::npos; at = path.find('.', at + 1)) {
            // For "Pool.Box.Walls" the first round has at = 4 and end = 8 and takes 3 characters,
            // "Box". The second has at = 8 and no further dot, so npos as the count takes the
            // rest, "Walls".
            const size_t end = path.find('.', at + 1);
            t = t->find(path.substr(at + 1, end == std::string_view::npos ? end : end - at - 1));
            if (!t) throw std::runtime_error("no " + std::string(path));
        }
        return t->object();
    }

    // Members are built in the order written: assets needs the folder and the types, so both must
    // stay above it. The engine comes last and is therefore also destroyed before them.
    testing::ContentDir dir;
    eng::ContentTypes types = testTypes();
    eng::Assets assets{dir.root(), types};
    std::unique_ptr<eng::Headless> headless;
};

TEST_F(SceneLoaderTest, BuildsTheObjectTreeWithPosesTagsAndLayers) {
    const std::vector<eng::SceneObject*> roots = build();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->name(), "Pool");
    EXPECT_EQ(roots[1]->name(), "HUD");
    EXPECT_EQ(roots[2]->name(), "Hidden");
    EXPECT_FALSE(roots[2]->activeSelf());

    const eng::SceneObject& pool = object("Pool");
    ASSERT_EQ(pool.transform().childCount(), 5u);
    EXPECT_EQ(pool.transform().child(3).object().name(), "Spawn1");
    EXPECT_EQ(object("Pool.Spawn1").transform().position(), eng::Vec3(41, 3, -12));
    EXPECT_EQ(object("Pool.Spawn1").transform().localScale(), eng::Vec3(2, 2, 2));
    // The angle is compared with a tolerance because rotation goes through trigonometry and
    // rounding, while the positions and scales here can be matched exactly.
    EXPECT_NEAR(object("Pool.Box").transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_FALSE(object("Pool.Box.Walls").activeSelf());

    const eng::SceneObject& volume = object("Pool.Volume");
    EXPECT_EQ(volume.tag(), "Pool");
    // The file gives the layer by name, so the test asks for its number by the same name and does
    // not depend on how layers are numbered.
    EXPECT_EQ(volume.layer(), eng::Layers::nameToLayer("TestItems"));
    const auto* box = volume.getComponent<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size(), eng::Vec3(4, 2, 4));
}

TEST_F(SceneLoaderTest, FieldsAndReferencesAreSetBeforeAnythingWakes) {
    build();
    const Spawner& s = *object("Pool").getComponent<Spawner>();
    EXPECT_EQ(s.focus.get(), &object("Pool.Focus").transform());
    EXPECT_EQ(s.wall, &object("Pool.Box.Walls"));
    ASSERT_EQ(s.points.size(), 2u);
    EXPECT_EQ(s.points[1].get(), &object("Pool.Spawn1").transform());
    // Components of one class come back in file order. That order is what an index such as
    // "Probe[1]" counts, so changing it would silently redirect references.
    const std::vector<Probe*> probes = object("Pool").getComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(s.firstProbe, probes[0]);
    EXPECT_EQ(s.secondProbe.get(), probes[1]);
    EXPECT_EQ(s.hud.get(), &object("HUD"));  // a later file
    EXPECT_EQ(s.volume, object("Pool.Volume").getComponent<eng::BoxCollider>());
    // Compares addresses: the field must point at the very asset that the cache hands out, not at
    // an equal copy.
    EXPECT_EQ(s.curves, &assets.get<CurveSO>("asset:curves"));
    EXPECT_FLOAT_EQ(s.speed, 2.5f);

    const Spawner& hud = *object("HUD").getComponent<Spawner>();
    EXPECT_EQ(hud.focus.get(), &object("Pool").transform());  // an earlier file
    EXPECT_EQ(hud.firstProbe, object("Pool.Box.Walls").getComponent<Probe>());
    EXPECT_FLOAT_EQ(hud.speed, 1.0f);  // not in the file: the class default

    // Woken with their fields read; the inactive ones not at all.
    EXPECT_EQ(probes[0]->idAtCreate, 1);
    // Ids 1 and 2 seen inside onCreate prove that fields were filled first; a component woken
    // straight after construction would have recorded 0.
    EXPECT_EQ(probes[1]->idAtCreate, 2);
    // The probe on the inactive Walls exists and can be referred to, as the HUD's firstProbe
    // shows, yet its onCreate has not run.
    EXPECT_EQ(object("Pool.Box.Walls").getComponent<Probe>()->idAtCreate, -1);
    EXPECT_EQ(Probe::created, 2);
}

TEST_F(SceneLoaderTest, TheDumpNamesReferencesAsTheFileDoes) {
    build();
    const Json dump = eng::dumpComponents(world(), types);
    // Points into dump, which has to stay alive and unchanged for as long as spawner and f are
    // used.
    const Json* spawner = nullptr;
    for (const Json& c : dump)
        if (c["object"] == "Pool" && c["type"] == "Spawner") spawner = &c;
    ASSERT_NE(spawner, nullptr) << dump.dump(2);
    const Json& f = (*spawner)["fields"];
    EXPECT_EQ(f["focus"], "@Pool.Focus");
    EXPECT_EQ(f["wall"], "@Pool.Box.Walls");
    EXPECT_EQ(f["points"], Json::array({"@Pool.Spawn0", "@Pool.Spawn1"}));
    // The first component of a class is written without an index and the second as [1], so a
    // reference stays short where there is nothing to tell apart.
    EXPECT_EQ(f["firstProbe"], "@Pool:Probe");
    EXPECT_EQ(f["secondProbe"], "@Pool:Probe[1]");
    EXPECT_EQ(f["volume"], "@Pool.Volume:BoxCollider");
    EXPECT_EQ(f["curves"], "asset:curves");
    EXPECT_EQ(f["speed"], 2.5);

    // The dump reads back: a scene made of the dumped fields dumps the same.
    std::ifstream in(kData / "scenes/test/pool.json");
    Json file = Json::parse(in);
    // Component 0 of object 0 is the Spawner. Its fields are replaced by the dumped ones, while
    // the rest of the file stays as it was.
    file["objects"][0]["components"][0]["fields"] = f;
    dir.write("scenes/test/pool.json", file);
    // A second build in the old world would stand beside the first scene and both would be dumped.
    // The new engine starts with an empty world; f remains valid because it belongs to dump.
    headless = std::make_unique<eng::Headless>();
    eng::installStandardSystems(headless->engine(), std::make_unique<eng::ScriptedInput>());
    build();
    EXPECT_EQ(eng::dumpComponents(world(), types), dump);
}

TEST_F(SceneLoaderTest, AssetsOutliveSceneReloads) {
    headless->addScene("Test", sceneFromFiles(kFiles, assets));
    headless->start(0);
    const CurveSO* curves = object("Pool").getComponent<Spawner>()->curves;
    // A Ref, unlike a plain pointer, can still be asked whether its object lives after the scene
    // holding it has been unloaded.
    const eng::Ref<eng::SceneObject> first = &object("Pool");
    headless->engine().scenes().loadScene(0);
    // loadScene only requests the change. The old scene is unloaded and the new one built during
    // the next frame, so without this frame the old objects would still be found.
    headless->frames(1);
    EXPECT_FALSE(first.alive());
    EXPECT_NE(&object("Pool"), first.get());
    // The same address after the reload shows that the asset was neither dropped with the scene
    // nor loaded a second time.
    EXPECT_EQ(object("Pool").getComponent<Spawner>()->curves, curves);
}

// Builds keep a file's parse while its text is the same: an edit of the same length within the same second,
// a file made unreadable and a file mended must each show at the next build.
TEST_F(SceneLoaderTest, AnEditedSceneFileIsReadAnewAtTheNextBuild) {
    std::ifstream in(kData / "scenes/test/pool.json");
    Json file = Json::parse(in);
    // Component 0 is the Spawner, so component 1 is the first Probe, the one that firstProbeId
    // reads back.
    const Json::json_pointer firstId("/objects/0/components/1/fields/id");
    // Looks the probe up at each call, because a reload destroys the old one and a kept pointer
    // would dangle.
    const auto firstProbeId = [&] { return object("Pool").getComponents<Probe>().at(0)->id; };
    headless->addScene("Test", sceneFromFiles(kFiles, assets));
    headless->start(0);
    ASSERT_EQ(firstProbeId(), 1);

    file[firstId] = 7;
    dir.write("scenes/test/pool.json", file);
    headless->engine().scenes().loadScene(0);
    headless->frames(1);
    EXPECT_EQ(firstProbeId(), 7);

    // The closing brace of the file is its last character, so the first 40 characters cannot
    // parse. build() is called directly here so that the exception reaches the test.
    dir.write("scenes/test/pool.json", file.dump(2).substr(0, 40));
    EXPECT_THROW(build(), eng::ContentError);
    // 7 becomes 3, so this text is exactly as long as the last good one. Neither that parse nor
    // the failure in between may be taken for the present content.
    file[firstId] = 3;
    dir.write("scenes/test/pool.json", file);
    headless->engine().scenes().loadScene(0);
    headless->frames(1);
    EXPECT_EQ(firstProbeId(), 3);
}

// One way to spoil a valid pool.json: set the place at pointer to value, or remove it when there
// is no value. The text in expected need only be part of the message.
struct BrokenScene {
    const char* what;
    std::string pointer;  // into pool.json
    std::optional<Json> value;
    std::string expected;
};

TEST_F(SceneLoaderTest, BrokenScenesNameFileObjectComponentAndFieldAndMakeNothing) {
    const std::string spawner = "/objects/0/components/0/fields/";
    // Errors outside components give the JSON position, such as objects[0].children[3]. Those in
    // fields give the object's path and the class, counted within that class: components/2 is the
    // second Probe and so is reported as 'Probe[1]'. A dot is refused in an id because paths are
    // split at dots.
    const BrokenScene cases[] = {
        {"unknown component class", "/objects/0/components/1/type", "Prob",
         "scenes/test/pool.json: field 'objects[0].components[1].type' names no component class the game "
         "knows: 'Prob'"},
        {"misspelt field", spawner + "sped", 3,
         "scenes/test/pool.json: object 'Pool', component 'Spawner': field 'sped' is not a field of this "
         "object"},
        {"required field absent", spawner + "focus", std::nullopt,
         "object 'Pool', component 'Spawner': field 'focus' is missing"},
        {"rule broken", spawner + "speed", -1, "component 'Spawner': field 'speed' must be at least 0"},
        {"object not in the scene", spawner + "points/1", "@Pool.Spawn9",
         "object 'Pool', component 'Spawner': field 'points[1]' refers to '@Pool.Spawn9', which is not in "
         "the scene"},
        {"no such component", spawner + "secondProbe", "@Pool:Probe[2]",
         "field 'secondProbe' refers to \"@Pool:Probe[2]\", but '@Pool' has no such component"},
        {"component of another class", spawner + "firstProbe", "@Pool.Volume:BoxCollider",
         "field 'firstProbe' refers to \"@Pool.Volume:BoxCollider\", which is not a Probe"},
        {"object where a component goes", spawner + "firstProbe", "@Pool",
         "field 'firstProbe' must be a component reference \"@Object.Child:Type\", not \"@Pool\""},
        {"component where an object goes", spawner + "wall", "@Pool:Probe",
         "field 'wall' must be an object reference \"@Object.Child\", not \"@Pool:Probe\""},
        {"broken asset reference", spawner + "curves", "asset:nocurves",
         "object 'Pool', component 'Spawner': field 'curves' refers to 'asset:nocurves', which cannot be "
         "loaded"},
        {"second component of a class", "/objects/0/components/2/fields/id", "two",
         "object 'Pool', component 'Probe[1]': field 'id' must be a whole number"},
        {"engine component field", "/objects/0/children/4/components/0/fields/isTrigger", "yes",
         "object 'Pool.Volume', component 'BoxCollider': field 'isTrigger' must be true or false"},
        {"siblings with one id", "/objects/0/children/3/id", "Spawn0",
         "field 'objects[0].children[3].id' makes a second object 'Pool.Spawn0'"},
        {"id with a reference character", "/objects/0/children/0/id", "Fo.cus",
         "field 'objects[0].children[0].id' must not contain"},
        {"id absent", "/objects/0/children/2/id", std::nullopt,
         "field 'objects[0].children[2].id' is missing"},
        {"short position", "/objects/0/pos", Json::array({1, 2}),
         "field 'objects[0].pos' must be an array of 3 numbers"},
        {"misspelt object key", "/objects/0/compnents", Json::array(),
         "field 'objects[0].compnents' is not a field of this object"},
        {"not a scene file", "/type", "ItemEvolutionSO",
         "scenes/test/pool.json: field 'type' must be \"Scene\""},
    };
    std::ifstream in(kData / "scenes/test/pool.json");
    const Json valid = Json::parse(in);
    for (const BrokenScene& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from a copy of the valid file each time, so that a case shows its own mistake and
        // not the one before.
        Json file = valid;
        const Json::json_pointer at(c.pointer);
        // Assigning through the pointer creates a key that is absent, which is how "sped" gets in.
        // Removal needs the parent: for "/objects/0/children/2/id" the object is
        // "/objects/0/children/2" and the key to erase is "id".
        if (c.value)
            file[at] = *c.value;
        else
            file[at.parent_pointer()].erase(at.back());
        dir.write("scenes/test/pool.json", file);
        try {
            build();
            // Records the failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << "built without a complaint";
        } catch (const eng::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        EXPECT_EQ(world().find("Pool"), nullptr);
        // hud.json is valid in every case. Its root must be absent too, since one bad file stops
        // the whole list from being built.
        EXPECT_EQ(world().find("HUD"), nullptr);
        // The count is not reset between cases, so 0 here means that none so far has woken a
        // probe, not even before its error was found.
        EXPECT_EQ(Probe::created, 0);
    }
}

// A button whose clicks ring two probes, the second on another object.
Json buttonScene(Json calls) {
    // A braced list made up of pairs that begin with a string becomes a JSON object, so
    // Json::array is spelt out where a list is meant. Panel carries probe 1; its child Bell
    // carries probe 2 and the button.
    return {{"type", "Scene"},
            {"name", "buttons"},
            {"objects",
             Json::array(
                 {{{"id", "Panel"},
                   {"components", Json::array({{{"type", "Probe"}, {"fields", {{"id", 1}}}}})},
                   {"children",
                    Json::array({{{"id", "Bell"},
                                  {"components", Json::array({
                                                     {{"type", "Probe"}, {"fields", {{"id", 2}}}},
                                                     {{"type", "Button"}, {"fields", {{"onClick", calls}}}},
                                                 })}}})}}})}};
}

TEST_F(SceneLoaderTest, AButtonRunsTheCallsItsFileNamesThenItsCodeHandlers) {
    dir.write("scenes/test/buttons.json",
              buttonScene(Json::array({{{"target", "@Panel:Probe"}, {"call", "Ring"}},
                                       {{"target", "@Panel.Bell:Probe"}, {"call", "Ring"}}})));
    eng::SceneLoader(assets).build(world(), {"scenes/test/buttons.json"});
    eng::Button& button = *object("Panel.Bell").getComponent<eng::Button>();
    // The subscription is held until the test ends, so the handler is there for both clicks.
    const eng::Subscription code = button.onClick.subscribe([] { Probe::calls.push_back("code"); });
    button.click();
    // Calls from the file run in the order listed, and a handler added in code comes after them.
    EXPECT_EQ(Probe::calls, (std::vector<std::string>{"1:ring", "2:ring", "code"}));

    const Json* dumped = nullptr;
    const Json dump = eng::dumpComponents(world(), types);
    for (const Json& c : dump)
        if (c["type"] == "Button") dumped = &c;
    ASSERT_NE(dumped, nullptr) << dump.dump(2);
    EXPECT_EQ((*dumped)["fields"]["onClick"][1], Json({{"target", "@Panel.Bell:Probe"}, {"call", "Ring"}}));

    // A call whose component is gone does nothing; the others still run.
    Probe::calls.clear();
    world().destroy(*object("Panel").getComponent<Probe>());
    // destroy takes effect at the end of a frame, so the click must wait for one before the probe
    // is really gone.
    headless->frames(1);
    button.click();
    EXPECT_EQ(Probe::calls, (std::vector<std::string>{"2:ring", "code"}));
}

TEST_F(SceneLoaderTest, ABrokenButtonCallIsNamed) {
    struct Case {
        const char* what;
        Json call;
        std::string expected;
    };
    // Each call is the only entry in its list, so the errors speak of onClick[0]. A mistake in one
    // key is reported at that key; a missing or extra key is reported for the entry as a whole.
    const Case cases[] = {
        {"a call the class does not offer",
         {{"target", "@Panel:Probe"}, {"call", "Rign"}},
         "field 'onClick[0].call' names 'Rign', which \"@Panel:Probe\" does not offer (it offers Ring)"},
        {"a class that offers none",
         {{"target", "@Panel.Bell:Button"}, {"call", "Ring"}},
         "(it offers no calls)"},
        {"an object, not a component",
         {{"target", "@Panel"}, {"call", "Ring"}},
         "field 'onClick[0].target' must be a component reference"},
        {"no call", {{"target", "@Panel:Probe"}}, "field 'onClick[0]' must be {\"target\""},
        {"a stray key",
         {{"target", "@Panel:Probe"}, {"call", "Ring"}, {"args", 1}},
         "field 'onClick[0]' must be {\"target\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("scenes/test/buttons.json", buttonScene(Json::array({c.call})));
        try {
            eng::SceneLoader(assets).build(world(), {"scenes/test/buttons.json"});
            ADD_FAILURE() << "built without a complaint";
        } catch (const eng::ContentError& e) {
            const std::string what = e.what();
            // The start of the message, which says where the fault is, is the same for all cases
            // and is checked apart from the part that says what is wrong.
            EXPECT_NE(what.find("scenes/test/buttons.json: object 'Panel.Bell', component 'Button': "),
                      std::string::npos)
                << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
        EXPECT_EQ(world().find("Panel"), nullptr);
    }
}

// A panel whose layout the file chooses: a centred grid that fits as many columns as its width takes.
Json layoutScene(Json kind) {
    // With columns at 0 the grid works out the number itself from the width, and fitHeight lets it
    // change the panel's height to suit the rows.
    Json layout = {
        {"kind", kind},        {"padding", {{"left", 20}, {"right", 20}, {"top", 15}, {"bottom", 20}}},
        {"spacing", {20, 10}}, {"cellSize", {300, 100}},
        {"columns", 0},        {"childAlignment", {0.5, 1}},
        {"fitHeight", true}};
    // The cells ask for 10 by 10, far from cellSize, so a grid that failed to size them could not
    // pass by luck.
    Json cells = Json::array();
    for (const char* id : {"A", "B", "C"})
        cells.push_back({{"id", id},
                         {"components", Json::array({{{"type", "RectTransform"},
                                                      {"fields", {{"sizeDelta", {10, 10}}}}}})}});
    // The panel's anchors run from 0 to 1 across the canvas with no extra width, so it is as wide
    // as the screen. Its height of 500 is a value that the layout has to replace.
    return {{"type", "Scene"},
            {"name", "layout"},
            {"objects",
             Json::array({{{"id", "Hud"},
                           {"components", Json::array({{{"type", "Canvas"}, {"fields", {{"scaleFactor", 1}}}},
                                                       {{"type", "RectTransform"}}})},
                           {"children", Json::array({{{"id", "Panel"},
                                                      {"components", Json::array({{{"type", "RectTransform"},
                                                                                   {"fields",
                                                                                    {{"anchorMin", {0, 0}},
                                                                                     {"anchorMax", {1, 0}},
                                                                                     {"sizeDelta", {0, 500}},
                                                                                     {"pivot", {0.5, 0}}}}},
                                                                                  {{"type", "LayoutGroup"},
                                                                                   {"fields", layout}}})},
                                                      {"children", cells}}})}}})}};
}

TEST_F(SceneLoaderTest, ALayoutGroupTakesItsKindAndMeasuresFromTheFile) {
    dir.write("scenes/test/layout.json", layoutScene("Grid"));
    eng::SceneLoader(assets).build(world(), {"scenes/test/layout.json"});
    const auto* g = object("Hud.Panel").getComponent<eng::LayoutGroup>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->kind, eng::LayoutGroup::Kind::Grid);
    EXPECT_FLOAT_EQ(g->padding.left, 20);
    EXPECT_FLOAT_EQ(g->padding.top, 15);
    EXPECT_FLOAT_EQ(g->padding.bottom, 20);
    EXPECT_EQ(g->spacing, eng::Vec2(20, 10));
    EXPECT_EQ(g->cellSize, eng::Vec2(300, 100));
    EXPECT_EQ(g->childAlignment, eng::Vec2(0.5f, 1));
    EXPECT_TRUE(g->fitHeight);

    // The file's layout is the one drawn: the cells sit side by side on a wide screen and the panel keeps
    // only the height of their row.
    eng::Screen::setSize(1280, 720);
    // The layout is measured during a frame, so the new screen size shows in the rectangles only
    // after this one.
    headless->frames(1);
    const auto* panel = object("Hud.Panel").getComponent<eng::RectTransform>();
    // One row: top padding 15, cell height 100 and bottom padding 20 make 135. Three cells need 3
    // * 300 + 2 * 20 = 940, which fits in the 1280 - 40 = 1240 between the side paddings.
    EXPECT_NEAR(panel->screenRect().height, 135, 1e-3f);
    const eng::Rect a = object("Hud.Panel.A").getComponent<eng::RectTransform>()->screenRect(),
                    c = object("Hud.Panel.C").getComponent<eng::RectTransform>()->screenRect();
    EXPECT_NEAR(a.y, c.y, 1e-3f);
    // The spare width is halved by the centred alignment: (1280 - 940) / 2 = 170. The side
    // paddings are equal, so they do not shift the row.
    EXPECT_NEAR(a.x - panel->screenRect().x, (1280 - 940) / 2.0f, 1e-3f);

    // A misspelt kind must be refused; falling back to some default layout would hide the mistake.
    dir.write("scenes/test/layout.json", layoutScene("Gird"));
    try {
        eng::SceneLoader(assets).build(world(), {"scenes/test/layout.json"});
        ADD_FAILURE() << "built a layout of no kind";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("component 'LayoutGroup': field 'kind'"), std::string::npos)
            << e.what();
    }
}

TEST_F(SceneLoaderTest, AMissingSceneFileIsNamed) {
    try {
        eng::SceneLoader(assets).build(world(), {"scenes/test/nope.json"});
        ADD_FAILURE() << "built";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("scenes/test/nope.json: cannot be read"), std::string::npos);
    }
}

}  // namespace
}  // namespace game
