// TrainDesignSO: the train as designers tune it (content/assets/train/train.json): its body, its run numbers,
// its spring wheels and its track probes, the piles its wagons carry and its three looks. Positions are in
// the body's own space, z forward.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/core/Math.h"
#include "merge/Category.h"
#include "merge/ItemType.h"
#include "progression/UpgradesSO.h"

namespace game {

// One pile's anchor, in its cargo group's space: where the pile's lowest item sits.
struct StackDesign {
    ItemType itemType = ItemType::None;
    eng::Vec3 at;

    template <class V>
    void fields(V& v) {
        v("itemType", itemType, eng::Required{});
        v("at", at);
    }
};

// The piles of one category on one wagon.
struct CargoDesign {
    std::string name;
    Category category = Category::None;
    eng::Vec3 at;
    std::vector<StackDesign> stacks;

    template <class V>
    void fields(V& v) {
        v("name", name, eng::NotEmpty{});
        v("category", category, eng::Required{});
        v("at", at);
        v("stacks", stacks, eng::NotEmpty{});
    }
};

// One box of a look: a loco or wagon body.
struct TrainPartDesign {
    std::string name;
    eng::Vec3 at;
    eng::Vec3 size{1, 1, 1};

    template <class V>
    void fields(V& v) {
        v("name", name, eng::NotEmpty{});
        v("at", at);
        v("size", size);
    }
};

struct TrainLookDesign {
    eng::Color color;
    std::vector<TrainPartDesign> parts;

    template <class V>
    void fields(V& v) {
        v("color", color);
        v("parts", parts, eng::NotEmpty{});
    }
};

class TrainDesignSO : public eng::Asset {
public:
    float mass = 1;
    eng::Vec3 bodySize{1, 0.6f, 3};
    float startHeight = 1.2f;  // of the body's origin above the station, where the springs rest
    UpgradesSO* upgradesSO = nullptr;
    float tapCooldown = 0.25f;
    float baseForce = 0.3f;
    float tapForceMultiplier = 6;
    float baseMaxFuel = 4;
    float baseMoneyPerDistance = 10;
    std::vector<eng::Vec3> wheels;
    float restLenght = 0.5f;
    float springTravel = 0.2f;
    float springStiffnes = 40;
    float damperStiffnes = 4;
    float wheelRadious = 0.3f;
    std::vector<eng::Vec3> probes;  // front, back
    float probeDistance = 1.6f;
    std::vector<std::string> cars;     // one animator each: loco first, then the wagons
    int passengers = 4;                // one animator each
    std::vector<std::string> effects;  // particle systems, the main smoke first
    std::vector<CargoDesign> cargo;    // piling order: each group takes its category in this order
    // None, or three: basic, medium, electric.
    std::vector<TrainLookDesign> looks;

    template <class V>
    void fields(V& v) {
        v("mass", mass, eng::AtLeast{0.01});
        v("bodySize", bodySize);
        v("startHeight", startHeight);
        v("upgradesSO", upgradesSO, eng::NotEmpty{});
        v("tapCooldown", tapCooldown, eng::AtLeast{0});
        v("baseForce", baseForce);
        v("tapForceMultiplier", tapForceMultiplier);
        v("baseMaxFuel", baseMaxFuel);
        v("baseMoneyPerDistance", baseMoneyPerDistance);
        v("wheels", wheels, eng::NotEmpty{});
        v("restLenght", restLenght);
        v("springTravel", springTravel, eng::AtLeast{0});
        v("springStiffnes", springStiffnes);
        v("damperStiffnes", damperStiffnes);
        v("wheelRadious", wheelRadious, eng::AtLeast{0});
        v("probes", probes);
        v("probeDistance", probeDistance);
        v("cars", cars);
        v("passengers", passengers, eng::AtLeast{0});
        v("effects", effects);
        v("cargo", cargo);
        v("looks", looks);
    }
    void check(eng::FieldProblems& p) const {
        if (!(baseMaxFuel > 0)) p.fail("baseMaxFuel", "must be above 0: the fuel bar divides by the tank");
        if (probes.size() != 2) p.fail("probes", "must name exactly two points, the front probe first");
        if (!looks.empty() && looks.size() != 3)
            p.fail("looks", "must be empty or list three looks: basic, medium, electric");
    }
};

}  // namespace game
