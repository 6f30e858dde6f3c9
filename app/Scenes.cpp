#include "app/Scenes.h"

#include <string>

#include "content/scenes/AscentiaScene.h"
#include "core/ConsumableManager.h"
#include "core/GameManager.h"
#include "engine/core/SceneManager.h"
#include "merge/Item.h"
#include "merge/ItemEvolutionSO.h"
#include "merge/ItemsManager.h"

namespace app {
namespace {

eng::Json vec(eng::Vec3 v) {
    return eng::Json::array({eng::jsonFloat(v.x), eng::jsonFloat(v.y), eng::jsonFloat(v.z)});
}

eng::Json poolItems(const game::ItemsManager& items) {
    eng::Json out = eng::Json::array();
    for (const eng::Ref<game::Item>& ref : items.itemsInScene) {
        const game::Item* item = ref.get();
        if (!item) continue;
        out.push_back({{"category", std::string(game::enumName(item->category))},
                       {"itemType", std::string(game::enumName(item->itemType))},
                       {"level", item->level},
                       {"value", eng::jsonFloat(item->value)},
                       {"position", vec(item->transform().position())}});
    }
    return out;
}

eng::Json itemTypes(const game::ItemsManager& items) {
    eng::Json out = eng::Json::array();
    for (const game::ItemEvolutionSO* chain : items.itemEvolutions) {
        if (!chain) continue;
        for (const game::ItemInfosPerType& type : chain->itemInfosPerType)
            out.push_back({{"category", std::string(game::enumName(chain->category))},
                           {"itemType", std::string(game::enumName(type.itemType))},
                           {"isUnlocked", type.isUnlocked},
                           {"buyAmount", type.buyAmount},
                           {"price", chain->GetPrice(type)}});
    }
    return out;
}

}  // namespace

void registerScenes(eng::SceneManager& scenes) {
    scenes.registerScene("Ascentia", 0, [](eng::World& world) { game::buildAscentiaScene(world); });
}

void describeGame(eng::Json& answer) {
    if (const game::ConsumableManager* money = game::ConsumableManager::Instance())
        answer["money"] = {{"cleanMoney", eng::jsonFloat(money->cleanMoney.value)},
                           {"dirtyMoney", eng::jsonFloat(money->dirtyMoney.value)},
                           {"diamond", eng::jsonFloat(money->diamond.value)}};
    if (const game::GameManager* game = game::GameManager::Instance())
        answer["buttonPlayHit"] = game->buttonPlayHit;
    if (const game::ItemsManager* items = game::ItemsManager::Instance()) {
        answer["pool"] = poolItems(*items);
        answer["itemTypes"] = itemTypes(*items);
    }
}

}  // namespace app
