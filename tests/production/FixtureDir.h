// The small production scene the fixture tests load instead of the shipped one.
#pragma once

#include <filesystem>

namespace game::test {

inline const std::filesystem::path kFixture =
    std::filesystem::path(ASCENTIA_CONTENT_DIR).parent_path() / "tests" / "production" / "fixture";

}  // namespace game::test
