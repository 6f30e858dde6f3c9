#include "progression/Upgrade.h"

#include <string>

namespace game {

void Upgrade::check(eng::FieldProblems& p) const {
    // The value at the top level is read, and buttons below it show the next value too.
    if (values.size() < price.size())
        p.fail("values", "needs at least as many entries as price (" + std::to_string(price.size()) +
                             "), has " + std::to_string(values.size()));
    if (level > MaxLevel())
        p.fail("level", "must not be above the top level " + std::to_string(MaxLevel()) +
                            " (one less than the entries of price)");
}

}  // namespace game
