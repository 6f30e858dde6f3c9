/*
 * Writes small content folders to disk and loads them through Assets, checking both what is
 * refused and what a successful load yields. validFiles() supplies a set that loads; the table of
 * broken inputs changes one value in a fresh copy per case and looks for the file and field in the
 * error text. The remaining tests cover files that are not assets at all, the sharing of loaded
 * instances, the clearing up after a failed load, and writing an asset out and reading it back.
 * The parts depend on each other: the chain names the curve set and all six templates, so loading
 * the chain loads them too.
 */
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/AssetFile.h"
#include "engine/content/Assets.h"
#include "core/GainsSO.h"
#include "merge/ItemEvolutionSO.h"
#include "tests/engine/content/ContentDir.h"

namespace game {
namespace {

using eng::Json;
using testing::ContentDir;

// A small valid content folder: a one-curve set, a chain of Coal, Oil and Electric with two levels each, and
// their six templates. Each test breaks one thing in it.
std::map<std::string, Json> validFiles() {
    // Keyed by path inside the content folder. The map is returned by value, so a test can change
    // its copy without touching another's.
    std::map<std::string, Json> files;
    // The extra braces around the single curve make curvesArray an array of one object. The first
    // number of each key has to ascend: the unsorted case turns the first key's 0 into 2, past the
    // 1 of the next.
    files["assets/curves.json"] = {
        {"type", "CurveSO"},
        {"name", "curves"},
        {"fields",
         {{"curvesArray",
           {{{"curveName", "Linear"}, {"curveType", "Linear"}, {"curve", {{0, 0, 1, 1}, {1, 1, 1, 1}}}}}}}}};
    // The chain does not refer to this file, so its own broken case has to load "asset:gains"
    // directly.
    files["assets/gains.json"] = {
        {"type", "GainsSO"},
        {"name", "gains"},
        {"fields",
         {{"areas", {{{"name", "P1"}, {"steps", {{{"type", "ResourceDelivery"}, {"value", 2.5}}}}}}}}}};
    Json types = Json::array();
    // In merge order, which the loader enforces: Oil merges into Electric, so Electric has to
    // follow it. The stems below must stay in step with these names, as both are indexed by t.
    const char* names[] = {"Coal", "Oil", "Electric"};
    const char* stems[] = {"coal", "oil", "electric"};
    for (int t = 0; t < 3; ++t) {
        Json infos = Json::array();
        for (int level = 1; level <= 2; ++level) {
            const std::string name = std::string(stems[t]) + "_" + std::to_string(level);
            // Category, type and level must agree with the place in the chain that refers to this
            // template, otherwise the chain is refused.
            files["prefabs/items/" + name + ".json"] = {{"type", "ItemTemplate"},
                                                        {"name", name},
                                                        {"fields",
                                                         {{"category", "Fuel"},
                                                          {"itemType", names[t]},
                                                          {"level", level},
                                                          {"visualLevel", t * 2 + level}}}};
            // The index counts from 0 while the level counts from 1. The value runs on through the
            // types: oil_2 has t = 1 and level 2, so its index is 1 and its value is 1 * 2 + 2 =
            // 4.
            infos.push_back({{"index", level - 1},
                             {"uiIcon", "sprite:icon_" + name},
                             {"item", "prefab:items/" + name},
                             {"value", t * 2 + level}});
        }
        // buyAmount starts at 0, which the sharing test relies on to tell an untouched instance
        // from a changed one. The two colours differ, and the second has an alpha below FF, so a
        // dump that lost the alpha would show.
        types.push_back({{"itemType", names[t]},
                         {"isUnlocked", t == 0},
                         {"buyAmount", 0},
                         {"color", "#E8743BFF"},
                         {"gradientColor", "#F6B26B80"},
                         {"itemInfos", infos}});
    }
    // Used for both value and price. The curve type has to exist in the curve set, and divisions
    // must be at least 2.
    const Json parameters = {{"minValue", 0},    {"maxValue", 20},     {"divisions", 3},
                             {"roundFactor", 5}, {"roundToInt", true}, {"curveType", "Linear"}};
    // The value ladder needs an entry for each level of the chain, 3 types * 2 levels = 6. The
    // price ladder is not tied to that count: three entries load, but an empty one is refused. An
    // empty intArray_Value is accepted.
    files["assets/items/chain.json"] = {{"type", "ItemEvolutionSO"},
                                        {"name", "chain"},
                                        {"fields",
                                         {{"curveSO", "asset:curves"},
                                          {"balancingParameters_Value", parameters},
                                          {"floatArray_Value", {1, 2, 3, 4, 5, 6}},
                                          {"balancingParameters_Price", parameters},
                                          {"intArray_Price", {0, 10, 20}},
                                          {"category", "Fuel"},
                                          {"itemInfosPerType", types},
                                          {"intArray_Value", Json::array()}}}};
    return files;
}

// Overwrites files that are already there, which lets a test mend a broken one and load it again.
void writeAll(const ContentDir& dir, const std::map<std::string, Json>& files) {
    for (const auto& [file, json] : files) dir.write(file, json);
}

// One way to spoil the valid set, together with the complaint it must cause.
struct Broken {
    // Shown with any failure of the case, since all cases run inside one test.
    const char* what;
    // The file to change, which need not be the one being loaded: a broken template is also
    // reached through the chain.
    std::string file;
    std::string pointer;        // a JSON pointer into that file
    // An empty optional removes the key, which differs from storing a value of the wrong kind: one
    // is reported as missing, the other as invalid.
    std::optional<Json> value;  // none: remove the key
    std::string reference;      // what to load
    // Pieces that must each occur somewhere in the message. A failure in a referenced file needs
    // two: the field that refers to it, and the file that could not be loaded with its own reason.
    std::vector<std::string> expected;
};

TEST(AssetLoadingTest, BrokenInputsNameTheFileAndTheField) {
    const std::string chain = "assets/items/chain.json";
    // The expected texts use array positions from the file, so itemInfosPerType[1] is Oil and
    // itemInfos[0] is level 1. Replacing Electric by Oil breaks two rules at once, the repeated
    // type and the merge order, and both must appear in one error. In the case of an asset of
    // another class the chain refers to itself, so the loader has to report the wrong class rather
    // than follow the reference forever.
    const Broken cases[] = {
        {"unknown class",
         chain,
         "/type",
         "ItemEvolution",
         "asset:items/chain",
         {"assets/items/chain.json: field 'type' names no asset class the game knows: 'ItemEvolution'"}},
        {"name differs from the file",
         chain,
         "/name",
         "fuel",
         "asset:items/chain",
         {"assets/items/chain.json: field 'name' must be the file's name, 'chain'"}},
        {"no fields",
         chain,
         "/fields",
         std::nullopt,
         "asset:items/chain",
         {"chain.json: field 'fields' is missing"}},
        {"misspelt field",
         chain,
         "/fields/categroy",
         "Fuel",
         "asset:items/chain",
         {"chain.json: field 'categroy' is not a field of this object"}},
        {"text in an int table",
         chain,
         "/fields/intArray_Price/2",
         "ten",
         "asset:items/chain",
         {"chain.json: field 'intArray_Price[2]' must be a whole number, not \"ten\""}},
        {"fraction in an int",
         chain,
         "/fields/balancingParameters_Price/divisions",
         2.5,
         "asset:items/chain",
         {"field 'balancingParameters_Price.divisions' must be a whole number"}},
        {"one division",
         chain,
         "/fields/balancingParameters_Price/divisions",
         1,
         "asset:items/chain",
         {"chain.json: field 'balancingParameters_Price.divisions' must be at least 2"}},
        {"unknown enum name",
         chain,
         "/fields/category",
         "Coal",
         "asset:items/chain",
         {"field 'category' must be one of None, Fuel, Power, Earnings, not \"Coal\""}},
        {"required field absent",
         chain,
         "/fields/category",
         std::nullopt,
         "asset:items/chain",
         {"field 'category' is missing"}},
        {"bad colour",
         chain,
         "/fields/itemInfosPerType/0/color",
         "orange",
         "asset:items/chain",
         {"field 'itemInfosPerType[0].color' must be a colour"}},
        {"empty price ladder",
         chain,
         "/fields/intArray_Price",
         Json::array(),
         "asset:items/chain",
         {"field 'intArray_Price' must not be empty"}},
        {"missing asset",
         chain,
         "/fields/curveSO",
         "asset:curvez",
         "asset:items/chain",
         {"chain.json: field 'curveSO' refers to 'asset:curvez', which cannot be loaded",
          "assets/curvez.json: cannot be read"}},
        {"asset of another class",
         chain,
         "/fields/curveSO",
         "asset:items/chain",
         "asset:items/chain",
         {"field 'curveSO' refers to \"asset:items/chain\", which is not a CurveSO"}},
        {"asset reference where a template goes",
         chain,
         "/fields/itemInfosPerType/0/itemInfos/0/item",
         "asset:items/coal_1",
         "asset:items/chain",
         {"field 'itemInfosPerType[0].itemInfos[0].item' must be a reference \"prefab:folder/name\""}},
        {"scene reference in an asset",
         chain,
         "/fields/itemInfosPerType/0/itemInfos/0/item",
         "@Pool",
         "asset:items/chain",
         {"must be a reference \"prefab:folder/name\", not \"@Pool\""}},
        {"template of another level",
         chain,
         "/fields/itemInfosPerType/0/itemInfos/0/item",
         "prefab:items/coal_2",
         "asset:items/chain",
         {"field 'itemInfosPerType[0].itemInfos[0].item' 'prefab:items/coal_2' is a Fuel Coal of level 2; "
          "this "
          "place needs a Fuel Coal of level 1"}},
        {"index out of place",
         chain,
         "/fields/itemInfosPerType/1/itemInfos/1/index",
         0,
         "asset:items/chain",
         {"field 'itemInfosPerType[1].itemInfos[1].index' must be 1, its position"}},
        {"value ladder too short",
         chain,
         "/fields/floatArray_Value",
         Json::array({1, 2}),
         "asset:items/chain",
         {"field 'floatArray_Value' has 2 entries, but the chain has 6 levels"}},
        {"types out of merge order",
         chain,
         "/fields/itemInfosPerType/2/itemType",
         "Oil",
         "asset:items/chain",
         {"field 'itemInfosPerType[2].itemType' repeats Oil of itemInfosPerType[1]",
          "field 'itemInfosPerType[1].itemType' Oil merges into Electric, so the next type of the chain must "
          "be "
          "Electric, not Oil"}},
        {"curve the set lacks",
         chain,
         "/fields/balancingParameters_Value/curveType",
         "Log3",
         "asset:items/chain",
         {"field 'balancingParameters_Value.curveType' names a curve the curve set lacks: Log3"}},
        {"broken template",
         "prefabs/items/oil_2.json",
         "/fields/level",
         "two",
         "asset:items/chain",
         {"field 'itemInfosPerType[1].itemInfos[1].item' refers to 'prefab:items/oil_2', which cannot be "
          "loaded",
          "prefabs/items/oil_2.json: field 'level' must be a whole number, not \"two\""}},
        {"template without a type",
         "prefabs/items/oil_2.json",
         "/fields/itemType",
         "None",
         "prefab:items/oil_2",
         {"prefabs/items/oil_2.json: field 'itemType' must name the item's type, not None"}},
        {"unsorted curve keys",
         "assets/curves.json",
         "/fields/curvesArray/0/curve/0/0",
         2,
         "asset:curves",
         {"assets/curves.json: field 'curvesArray[0].curve' is not a curve"}},
        {"unknown facility type",
         "assets/gains.json",
         "/fields/areas/0/steps/0/type",
         "Desk",
         "asset:gains",
         {"assets/gains.json: field 'areas[0].steps[0].type' must be one of ResourceSpawn,"}},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so no case sees the damage done by the one before.
        std::map<std::string, Json> files = validFiles();
        // Numbers in the pointer are array positions: "/fields/intArray_Price/2" is the third
        // price.
        const Json::json_pointer at(c.pointer);
        // Assigning through the pointer also creates a key that was not there, which is how the
        // misspelt field gets in beside the correct one. Removal has to go through the parent,
        // because a key can only be erased from the object that holds it.
        if (c.value)
            files[c.file][at] = *c.value;
        else
            files[c.file][at.parent_pointer()].erase(at.back());
        ContentDir dir;
        writeAll(dir, files);
        // A new loader per case, so nothing cached from an earlier folder can answer the request.
        eng::Assets assets(dir.root());
        try {
            assets.load(c.reference);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded without a complaint";
        } catch (const eng::ContentError& e) {
            // Matched as substrings, because the full message may hold more than the expected
            // piece, such as the rest of a list of allowed names.
            for (const std::string& part : c.expected)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
    }
}

TEST(AssetLoadingTest, FilesThatAreNoAssetsAreRefused) {
    ContentDir dir;
    // Written as raw text, because a Json value could not represent this cut-off object.
    dir.write("assets/broken.json", std::string("{\"type\": "));
    dir.write("assets/list.json", std::string("[1, 2]"));
    eng::Assets assets(dir.root());
    // The first two references are well formed and fail on what the file contains. The last two
    // are refused by their form alone: one climbs out of the folder with "..", the other has a
    // prefix that load() does not take.
    const std::pair<const char*, const char*> cases[] = {
        {"asset:broken", "assets/broken.json: is not valid JSON"},
        {"asset:list", "assets/list.json: expected a JSON object, not [1,2]"},
        {"asset:../secrets", "'asset:../secrets' is not a content reference"},
        {"sprite:coal", "'sprite:coal' is not a content reference"},
    };
    for (const auto& [reference, expected] : cases) {
        SCOPED_TRACE(reference);
        try {
            assets.load(reference);
            ADD_FAILURE() << "loaded";
        } catch (const eng::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

TEST(AssetLoadingTest, OneInstancePerReferenceSharedByEveryoneWhoNamesIt) {
    ContentDir dir;
    writeAll(dir, validFiles());
    eng::Assets assets(dir.root());
    ItemEvolutionSO& chain = assets.get<ItemEvolutionSO>("asset:items/chain");
    // Compares addresses, not contents: the curve set the chain uses must be the very object that
    // others get by its reference.
    EXPECT_EQ(chain.curveSO, &assets.get<CurveSO>("asset:curves"));
    // Levels are asked for from 1, so level 2 is the entry with index 1.
    EXPECT_EQ(chain.GetItem(ItemType::Oil, 2), &assets.get<ItemTemplate>("prefab:items/oil_2"));
    EXPECT_EQ(chain.GetItem(ItemType::Oil, 2)->name(), "oil_2");

    // Run-time state lives in the one instance.
    chain.GetItemType(ItemType::Coal)->buyAmount = 4;
    EXPECT_EQ(assets.get<ItemEvolutionSO>("asset:items/chain").GetItemType(ItemType::Coal)->buyAmount, 4);

    // A keyed reference is an instance of its own, from the same file.
    ItemEvolutionSO& copy = assets.get<ItemEvolutionSO>("asset:items/chain#s1");
    EXPECT_NE(&copy, &chain);
    EXPECT_EQ(copy.GetItemType(ItemType::Coal)->buyAmount, 0);
    // Only the named asset is duplicated; what it refers to stays shared, so a change to the curve
    // set would reach both chains.
    EXPECT_EQ(copy.curveSO, chain.curveSO);

    // The chain is already loaded at this point; asking for it as another class has to fail rather
    // than return a wrongly typed object.
    EXPECT_THROW(assets.get<CurveSO>("asset:items/chain"), eng::ContentError);
}

TEST(AssetLoadingTest, AFailedLoadKeepsNothingItLoaded) {
    ContentDir dir;
    std::map<std::string, Json> files = validFiles();
    // Only this field is wrong, so the curve set and the templates the chain names are all
    // loadable, and the failed load has something to give back.
    files["assets/items/chain.json"]["fields"]["intArray_Price"] = "cheap";
    writeAll(dir, files);
    eng::Assets assets(dir.root());
    // Loaded on its own before the failure, so it must survive even though the failing chain
    // refers to it too.
    const CurveSO* curves = &assets.get<CurveSO>("asset:curves");
    EXPECT_THROW(assets.load("asset:items/chain"), eng::ContentError);
    ASSERT_EQ(assets.loaded().size(), 1u);  // the templates the chain pulled in are gone with it
    EXPECT_EQ(assets.loaded()[0], curves);

    // Mended on disk, it loads: nothing half-read was kept.
    files["assets/items/chain.json"]["fields"]["intArray_Price"] = {0, 5};
    // The same loader is used again, so this also shows that the failure was not remembered.
    writeAll(dir, files);
    EXPECT_EQ(assets.get<ItemEvolutionSO>("asset:items/chain").intArray_Price, (std::vector<int>{0, 5}));
}

TEST(AssetLoadingTest, ADumpLoadsBackAsTheSameAsset) {
    ContentDir dir;
    writeAll(dir, validFiles());
    eng::Assets assets(dir.root());
    const ItemEvolutionSO& chain = assets.get<ItemEvolutionSO>("asset:items/chain");
    // References come out as the strings they were read from, not as the contents of the assets
    // they name, so the dump can be loaded like any content file.
    const Json dumped = eng::assetJson(chain);
    // Refers into dumped, so the rename further down works on a copy.
    const Json& coal = dumped["fields"]["itemInfosPerType"][0];
    EXPECT_EQ(dumped["fields"]["curveSO"], "asset:curves");
    EXPECT_EQ(coal["gradientColor"], "#F6B26B80");
    EXPECT_EQ(coal["itemInfos"][1]["item"], "prefab:items/coal_2");
    EXPECT_EQ(coal["itemInfos"][1]["uiIcon"], "sprite:icon_coal_2");
    EXPECT_EQ(dumped["fields"]["category"], "Fuel");

    Json renamed = dumped;
    // The loader insists that the name matches the file's, so the copy must be renamed before it
    // is stored as again.json.
    renamed["name"] = "again";
    dir.write("assets/items/again.json", eng::prettyJson(renamed));
    const ItemEvolutionSO& again = assets.get<ItemEvolutionSO>("asset:items/again");
    Json reloaded = eng::assetJson(again);
    // The name is the one intended difference; once it is put back, the whole of both dumps can be
    // compared, including fields not checked one by one above.
    reloaded["name"] = "chain";
    EXPECT_EQ(reloaded, dumped);
}

}  // namespace
}  // namespace game
