/*
 * Carries a list of problems as one exception, whose message is the problems joined by newlines.
 */
#include "engine/content/ContentError.h"

namespace eng {
namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

}  // namespace

// The base is built first, so the lines are joined before the vector is moved away.
ContentError::ContentError(std::vector<std::string> problems)
    : std::runtime_error(joined(problems)), problems_(std::move(problems)) {}

}  // namespace eng
