// ContentDir: a content folder of its own for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/platform/Json.h"

namespace game::testing {

class ContentDir {
public:
    ContentDir() {
        std::random_device seed;
        // The random number keeps the folders of tests running at the same time apart.
        root_ = std::filesystem::temp_directory_path() / ("ascentia_content_" + std::to_string(seed()));
        std::filesystem::create_directories(root_);
    }
    ~ContentDir() {
        // Passing an error_code keeps the destructor from throwing: if something cannot be
        // deleted, the folder stays behind and the test result is unaffected.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy would share the folder, and whichever went first would delete it under the other.
    ContentDir(const ContentDir&) = delete;
    ContentDir& operator=(const ContentDir&) = delete;

    std::string root() const { return root_.string(); }
    void write(const std::string& file, const std::string& text) const {
        const auto path = root_ / file;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so a loader called next reads
        // the complete text.
        std::ofstream(path, std::ios::binary) << text;
    }
    void write(const std::string& file, const eng::Json& json) const { write(file, json.dump(2)); }
    void copyFrom(const std::filesystem::path& source) const {
        std::filesystem::copy(
            source, root_,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::filesystem::path root_;
};

}  // namespace game::testing
