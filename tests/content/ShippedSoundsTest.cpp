// The sound files are made from their recipes by tools/gen_sounds; the stored files must be what the recipes
// make, and every sound the scene's bank names must have its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "core/SoundRecipesSO.h"
#include "engine/content/Assets.h"
#include "engine/platform/Json.h"

namespace game {
namespace {

// Binary mode keeps the bytes as they are, without line-ending translation. A file that cannot be
// opened yields an empty string, which then fails the comparison or the JSON parse in the callers.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ShippedSounds, StoredFilesAreWhatTheirRecipesMake) {
    eng::Assets assets(ASCENTIA_CONTENT_DIR);
    const auto& recipes = assets.get<SoundRecipesSO>("asset:audio/sounds");
    ASSERT_GE(recipes.sounds.size(), 8u);
    for (const eng::ToneRecipe& recipe : recipes.sounds) {
        SCOPED_TRACE(recipe.file);
        const std::string stored =
            readFile(std::filesystem::path(ASCENTIA_CONTENT_DIR) / "sounds" / (recipe.file + ".wav"));
        const std::string made =
            eng::wavBytes(eng::synthesize(recipe, recipes.sampleRate), recipes.sampleRate);
        // A plain WAV header takes 44 bytes, so this asks for more than 1000 bytes of samples. It
        // catches a recipe that makes next to nothing, even if the stored file agrees with it.
        EXPECT_GT(made.size(), 44u + 1000u);
        // Comparing inside EXPECT_TRUE keeps the raw audio bytes out of the failure message.
        EXPECT_TRUE(stored == made) << "out of date; run gen_sounds";
    }
}

TEST(ShippedSounds, EverySoundOfTheBankHasItsFileAndEveryBindingItsSound) {
    const std::string text = readFile(std::string(ASCENTIA_CONTENT_DIR) + "/scenes/Ascentia/core.json");
    const eng::Json scene = eng::Json::parse(text);
    // Filled in one pass over the scene and compared afterwards, so the order of bank and bindings
    // in the file does not matter.
    std::set<std::string> names, bound, moments;
    for (const eng::Json& object : scene["objects"])
        for (const eng::Json& c : object.value("components", eng::Json::array())) {
            const eng::Json fields = c.value("fields", eng::Json::object());
            if (c["type"] == "AudioManager")
                for (const eng::Json& s : fields["sounds"]) {
                    names.insert(s["name"].get<std::string>());
                    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ASCENTIA_CONTENT_DIR) /
                                                        "sounds" / (s["clip"].get<std::string>() + ".wav")))
                        << s.dump();
                }
            if (c["type"] == "SoundBinding") {
                bound.insert(fields["sound"].get<std::string>());
                // A binding without an event name is recorded as the empty string, which is the
                // first entry in the list of required moments below.
                moments.insert(fields.value("eventName", std::string()));
            }
        }
    // Checked in one direction: a sound in the bank that nothing binds is allowed.
    for (const std::string& b : bound) EXPECT_TRUE(names.count(b)) << b << " is bound but not in the bank";
    // The moments the game announces, and the music that starts with the scene.
    for (const char* m :
         {"", "Merge", "Buy", "Tap", "CountdownBeat", "CountdownGo", "LevelCleared", "LevelFailed"})
        EXPECT_TRUE(moments.count(m)) << "no sound for '" << m << "'";
}

}  // namespace
}  // namespace game
