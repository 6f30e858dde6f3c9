// ContentError: designer content that cannot be used. Each problem is one line naming the file, the object
// (scene files), the field and what is wrong with it.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::vector<std::string> problems);

    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::vector<std::string> problems_;
};

}  // namespace eng
