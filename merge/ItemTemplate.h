// ItemTemplate: the designer data of one item template (content/prefabs/items/<type>_<level>.json), what
// every copy of it shares. The chains refer to it ("prefab:items/coal_1") and read its level, category and
// type without making a copy; the pool builds its copies from it.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/core/Math.h"
#include "merge/Category.h"
#include "merge/ItemType.h"

namespace game {

enum class ItemShape { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3 };

inline constexpr std::array<std::string_view, 4> kItemShapeNames{"Box", "Sphere", "Capsule", "Cylinder"};
constexpr std::span<const std::string_view> enumNames(ItemShape) {
    return kItemShapeNames;
}

// A marking on an item, from its centre: bands and studs that grow with the level, so equal items are easy
// to spot. Drawn only; the body stays the item's own.
struct ItemMarkDesign {
    std::string shape = "box";  // "box", "sphere" or "cylinder"
    eng::Vec3 at;
    eng::Vec3 size{1, 1, 1};
    eng::Color color;

    template <class V>
    void fields(V& v) {
        v("shape", shape, eng::NotEmpty{});
        v("at", at);
        v("size", size);
        v("color", color);
    }
    void check(eng::FieldProblems& p) const {
        if (shape != "box" && shape != "sphere" && shape != "cylinder")
            p.fail("shape", "must be box, sphere or cylinder");
    }
};

class ItemTemplate : public eng::Asset {
public:
    static constexpr std::string_view kReferenceKind = "prefab";

    Category category = Category::None;
    ItemType itemType = ItemType::None;
    int level = 1;        // within its type, 1 for the first
    int visualLevel = 1;  // the number the player sees, counted through the whole chain
    // The look; a headless build ignores it.
    ItemShape shape = ItemShape::Box;
    eng::Vec3 size{0.8f, 0.8f, 0.8f};
    eng::Color color;
    std::vector<ItemMarkDesign> marks;
    // Pose and scale in the pool and in the pile on the train.
    eng::Vec3 originalRotation;
    eng::Vec3 extraOffset{0, 1, 0};
    eng::Vec3 rotationInPile;
    float sizeInPile = 0.6f;
    // The body and its merge magnet.
    eng::Vec3 colliderSize{0.9f, 0.9f, 0.9f};
    float mass = 1;
    float magnetRadius = 0.75f;  // must reach a lying item from the lifted drag height
    float downForceMultiplier = 50;

    template <class V>
    void fields(V& v) {
        v("category", category, eng::Required{});
        v("itemType", itemType, eng::Required{});
        v("level", level, eng::Required{}, eng::AtLeast{1});
        v("visualLevel", visualLevel, eng::AtLeast{1});
        v("shape", shape);
        v("size", size);
        v("color", color);
        v("marks", marks);
        v("originalRotation", originalRotation);
        v("extraOffset", extraOffset);
        v("rotationInPile", rotationInPile);
        v("sizeInPile", sizeInPile, eng::AtLeast{0});
        v("colliderSize", colliderSize);
        v("mass", mass, eng::AtLeast{0.001});
        v("magnetRadius", magnetRadius, eng::AtLeast{0});
        v("downForceMultiplier", downForceMultiplier);
    }
    void check(eng::FieldProblems& p) const;
};

}  // namespace game
