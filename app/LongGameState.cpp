/*
 * Takes a read-only snapshot of the game's long-term progress as one JSON object, covering pay
 * multipliers, levels, missions, perks, ascension, boosts and the offline offer. The values are
 * gathered from the managers' singletons and the saved player data at the moment of the call. Only
 * GameManager and DataManager are required; a section whose manager does not exist is left out. A
 * reader must therefore tell a missing key (no such manager) from a null value (nothing selected,
 * active or on offer).
 */
#include "app/LongGameState.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GlobalValues.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "ui/BoostManager.h"
#include "ui/MissionManager.h"
#include "ui/MissionPopup.h"
#include "ui/OfflineGains.h"
#include "ui/PerkButton.h"
#include "ui/PerksManager.h"
#include "ui/PrestigeSystem.h"
#include "ui/XPBar.h"

namespace app {
namespace {

using eng::Json;

// An active container is not enough: the popup must also be scaled beyond half its size. At scale
// 0.3 it reads as closed, at 0.6 as open, so a popup that is growing or shrinking changes its
// answer at the midpoint.
bool popupOpen(const game::Popup* p) {
    return p && p->container && p->container->activeInHierarchy() && p->popup &&
           p->popup->localScale().x > 0.5f;
}

}  // namespace

Json describeLongGame() {
    const game::GameManager* game = game::GameManager::Instance();
    const game::DataManager* data = game::DataManager::Instance();
    // Without these two there is nothing to describe, and the whole result is JSON null instead of
    // an object.
    if (!game || !data) return nullptr;
    const game::PlayerData& r = data->Player_Data;
    Json j;
    // What production pay is multiplied by now: the gains perk (every facility but the altars), the
    // ascension perk (the altars) and the running boost (all).
    j["pay"] = {{"gains", eng::jsonFloat(game::GlobalValues::GainsBonusMultiplier())},
                {"altars", eng::jsonFloat(game::GlobalValues::AscencionBonusMultiplier())},
                {"boost", eng::jsonFloat(game->boostMultiplier)},
                {"tapBoostPercent", eng::jsonFloat(game::GlobalValues::TapBoostPercent())}};
    j["xp"] = {{"xp", game->currentPlayerXP},
               {"level", game->Player_Level},
               {"text", game->GetCurrentXPAsString()},
               {"ratio", eng::jsonFloat(game->GetNextLevelCompletionRatio())}};
    // The bar is added to the existing xp object, so this has to stay after the assignment above,
    // which would otherwise replace it. A bar without a slider reports the value 0.
    if (const game::XPBar* bar = game::XPBar::Instance())
        j["xp"]["bar"] = {{"value", eng::jsonFloat(bar->xpSlider ? bar->xpSlider->value() : 0)},
                          {"diamondFlights", bar->flights()}};
    if (const game::MissionManager* missions = game::MissionManager::Instance()) {
        Json list = Json::array();
        for (const auto& m : missions->missions)
            list.push_back({{"name", m->missionSO ? m->missionSO->missionName : ""},
                            {"type", m->missionSO ? std::string(eng::enumName(m->missionSO->missionType)) : ""},
                            {"level", m->missionLevel},
                            {"value", eng::jsonFloat(m->currentValueToTarget)},
                            {"target", eng::jsonFloat(m->Target())},
                            {"reward", m->Reward()},
                            {"rewardAvailable", m->RewardAvailable() && !m->missionComplete},
                            {"complete", m->missionComplete}});
        j["missions"] = list;
        // The notification and popup flags are nested in the missions block, so without a
        // MissionManager they are absent even if those objects exist.
        if (const game::MissionNotification* note = game::MissionNotification::Instance())
            j["missionNotification"] = note->shown();
        if (const game::MissionPopup* popup = game::MissionPopup::Instance())
            j["missionPopupOpen"] = popupOpen(popup->popup.get());
    }
    if (const game::PerksManager* perks = game::PerksManager::Instance()) {
        Json list = Json::array();
        for (game::PerkType t : {game::PerkType::TapBoost, game::PerkType::GainsBonus, game::PerkType::AscensionBonus}) {
            const float bonus = t == game::PerkType::TapBoost     ? perks->TapBoost()
                                : t == game::PerkType::GainsBonus ? perks->GainsBonus()
                                                                   : perks->AscencionBonus();
            const game::PerksInfo* info = perks->perksSO ? perks->perksSO->GetPerkInfo(t) : nullptr;
            const int level = perks->GetPerkLevel(t);
            Json next = nullptr;
            // The next price sits one entry past the current level: at level 2 of 5 it is read
            // from index 3, and at level 5 it stays null. This relies on perksLevels having an
            // entry for the maximum level itself. A perk without info also gives null.
            if (info && level < perks->GetPerkeMaxLevel(t))
                next = eng::jsonFloat(info->perksLevels[size_t(level + 1)].price_value.x);
            list.push_back({{"type", std::string(eng::enumName(t))},
                            {"level", level},
                            {"maxLevel", perks->GetPerkeMaxLevel(t)},
                            {"bonus", eng::jsonFloat(bonus)},
                            {"nextPrice", next}});
        }
        j["perks"] = list;
        j["perksPanelOpen"] = popupOpen(perks->popup.get());
        const game::PerkButton* selected = perks->selectedPerkButton.get();
        j["selectedPerk"] = selected ? Json{{"button", selected->object().name()},
                                            {"type", std::string(eng::enumName(selected->myBaseInfos.type))},
                                            {"level", selected->LevelIndex()}}
                                     : Json(nullptr);
    }
    // The manager only decides whether this section appears and supplies pointsToGet; the other
    // figures come from the saved player data, and ascending is a static flag.
    if (const game::PrestigeSystem* prestige = game::PrestigeSystem::Instance())
        j["prestige"] = {{"points", eng::jsonFloat(r.prestigePoints)},
                         {"pointsToGet", eng::jsonFloat(prestige->prestigePointToGet)},
                         {"totalMoneyEarned", eng::jsonFloat(r.totalMoneyEarned)},
                         {"pointsInPreviousRun", eng::jsonFloat(r.prestigePointsInPreviousRun)},
                         {"ascending", game::PrestigeSystem::doingPrestige}};
    if (const game::ScreenAfterReset* greeting = game::ScreenAfterReset::Instance())
        j["greetingOpen"] = greeting->isOpen;
    if (const game::BoostManager* boosts = game::BoostManager::Instance()) {
        Json active = nullptr;
        if (boosts->HasActiveBoost())
            active = {{"multiplier", eng::jsonFloat(boosts->currentActiveBoost->multiplier)},
                      {"duration", eng::jsonFloat(float(boosts->currentActiveBoost->duration))},
                      {"originalDuration", eng::jsonFloat(float(boosts->currentActiveBoost->originalDuration))}};
        const std::vector<game::FlyingBoost*> flying = eng::Engine::current().world().findObjectsOfType<game::FlyingBoost>();
        const float now = eng::Engine::current().time().time();
        // The countdown is clamped at zero. With a last spawn at 100 and a delay of 30, it reads
        // 20 at time 110 and 0 at time 140, not -10.
        j["boost"] = {{"active", active},
                      {"multiplier", eng::jsonFloat(game->boostMultiplier)},
                      {"pickupsFlying", flying.size()},
                      {"nextSpawnIn", eng::jsonFloat(std::max(0.0f, boosts->lastSpawnTime + boosts->delayBetweenSpawns - now))}};
        // offerOpen joins the object built just above, so it must be set after that assignment.
        if (const game::FlyingBoostPopup* popup = game::FlyingBoostPopup::Instance())
            j["boost"]["offerOpen"] = popupOpen(popup->popup.get());
    }
    if (const game::OfflineGains* offline = game::OfflineGains::Instance())
        j["offline"] = offline->HasOffer() ? Json{{"cleanMoney", offline->valueGained}, {"dirtyMoney", offline->secondValueGained}}
                                           : Json(nullptr);
    return j;
}

}  // namespace app
