// gen_sounds: makes the game's sound files (content/sounds/*.wav) from their recipes
// (content/assets/audio/sounds.json). Run it after changing a recipe and commit what it rewrote.
//
//   gen_sounds [--check] [--content DIR]
//
// --check writes nothing and exits 1 when a stored file differs from the one its recipe makes. Exit 2: the
// recipes cannot be loaded or a file cannot be written.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "core/SoundRecipesSO.h"
#include "engine/content/Assets.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    bool check = false;
    std::string root = ASCENTIA_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check")
            check = true;
        else if (arg == "--content" && i + 1 < argc)
            root = argv[++i];
        else {
            std::cerr << "usage: gen_sounds [--check] [--content DIR]\n";
            return 2;
        }
    }
    try {
        eng::Assets assets(root);
        const auto& recipes = assets.get<game::SoundRecipesSO>("asset:audio/sounds");
        fs::create_directories(fs::path(root) / "sounds");
        int differ = 0;
        for (const eng::ToneRecipe& recipe : recipes.sounds) {
            const fs::path file = fs::path(root) / "sounds" / (recipe.file + ".wav");
            const std::string made =
                eng::wavBytes(eng::synthesize(recipe, recipes.sampleRate), recipes.sampleRate);
            std::ifstream in(file, std::ios::binary);
            const std::string stored(std::istreambuf_iterator<char>(in), {});
            if (stored == made) continue;
            ++differ;
            if (check) {
                std::cout << file.string() << ": differs from its recipe\n";
                continue;
            }
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(made.data(), std::streamsize(made.size()));
            if (!out) {
                std::cerr << file.string() << ": cannot be written\n";
                return 2;
            }
            std::cout << "wrote " << file.string() << " (" << made.size() << " bytes)\n";
        }
        if (check && differ) return 1;
        if (!differ) std::cout << "every sound file matches its recipe\n";
    } catch (const std::exception& e) {
        std::cerr << "gen_sounds: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
