/*
 * Reports a template that names no category or no type, each under its own field.
 */
#include "merge/ItemTemplate.h"

namespace game {

void ItemTemplate::check(eng::FieldProblems& p) const {
    if (category == Category::None) p.fail("category", "must name the item's chain, not None");
    if (itemType == ItemType::None) p.fail("itemType", "must name the item's type, not None");
}

}  // namespace game
