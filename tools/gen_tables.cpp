// gen_tables: regenerates the generated tables of the designer assets (price and value ladders, ...) from
// their balancing parameters and the curve set, and writes back the files whose tables changed. The game only
// reads the stored tables; run this after changing a parameter set or a curve, and commit what it rewrote.
//
//   gen_tables [--check] [--content DIR]
//
// --check writes nothing and exits 1 when a stored table differs from its regenerated one. Exit 2: the
// content cannot be loaded or a table cannot be generated.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/content/AssetFile.h"
#include "engine/content/Assets.h"
#include "core/CurveCalculator.h"

namespace fs = std::filesystem;

namespace {

int usage() {
    std::cerr << "usage: gen_tables [--check] [--content DIR]\n";
    return 2;
}

std::vector<std::string> changedFields(const eng::Json& before, const eng::Json& after) {
    std::vector<std::string> out;
    for (const auto& [key, value] : after["fields"].items())
        if (!before["fields"].contains(key) || before["fields"][key] != value) out.push_back(key);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::string root = ASCENTIA_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check")
            check = true;
        else if (arg == "--content" && i + 1 < argc)
            root = argv[++i];
        else
            return usage();
    }

    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(root) / "assets", error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(fs::relative(entry.path(), root).generic_string());
    if (error) {
        std::cerr << root << "/assets: cannot be listed (" << error.message() << "); pass --content DIR\n";
        return 2;
    }
    std::sort(files.begin(), files.end());

    eng::Assets assets(root);
    int changed = 0, tables = 0;
    try {
        for (const std::string& file : files) {
            auto* table =
                dynamic_cast<game::CurveCalculator*>(&assets.load(eng::Assets::referenceOfFile(file)));
            if (!table) continue;
            ++tables;
            const eng::Json before = eng::assetJson(*table);
            table->Calculate();
            const std::vector<std::string> fields = changedFields(before, eng::assetJson(*table));
            // Files whose tables are current stay as they are, hand formatting included.
            if (!check && !fields.empty())
                std::ofstream(fs::path(root) / file, std::ios::binary) << eng::assetFileText(*table);
            changed += fields.empty() ? 0 : 1;
            std::cout << file << ": "
                      << (fields.empty() ? "tables unchanged"
                          : check        ? "differs in"
                                         : "regenerated");
            for (const std::string& f : fields) std::cout << ' ' << f;
            std::cout << '\n';
        }
    } catch (const eng::ContentError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    } catch (const std::invalid_argument& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
    std::cout << tables << " table assets, " << changed << (check ? " out of date\n" : " regenerated\n");
    return check && changed > 0 ? 1 : 0;
}
