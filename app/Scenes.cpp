/*
 * Builds the JSON picture of the running scene that play hands to Automation as a state source,
 * and registers the scene itself. describeGame is the entry: it finds the managers through their
 * Instance calls and has the helpers above it turn each one into a part of the answer. Some
 * helpers return a finished value, while underground and props add keys to the production object
 * and so need it to exist first. Nothing is kept between calls, so each answer is read afresh from
 * the live objects.
 */
#include "app/Scenes.h"

#include <cctype>
#include <optional>
#include <string>
#include <typeinfo>

#include "app/LongGameState.h"
#include "app/ScreensState.h"
#include "app/scenes/AscentiaScene.h"
#include "core/AnalyticsEvents.h"
#include "core/AudioManager.h"
#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/Cues.h"
#include "core/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "merge/Item.h"
#include "merge/ItemEvolutionSO.h"
#include "merge/ItemsManager.h"
#include "train/LevelController.h"
#include "train/LevelEndScreen.h"
#include "train/TrainMovement.h"
#include "production/Area.h"
#include "production/AreaManager.h"
#include "production/BuilderUpgradeButton.h"
#include "production/Elevator.h"
#include "production/FacilityKinds.h"
#include "production/Floor.h"
#include "production/ProductionManager.h"
#include "production/ProductionProps.h"
#include "production/SwitchFloorButton.h"
#include "production/Worker.h"
#include "production/WorkSpot.h"
#include "production/WorkSpotKinds.h"
#include "ui/CanvasManager.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialStep.h"

namespace app {
namespace {

// A position is written as an array in the order x, y, z, not as an object with named keys.
eng::Json vec(eng::Vec3 v) {
    return eng::Json::array({eng::jsonFloat(v.x), eng::jsonFloat(v.y), eng::jsonFloat(v.z)});
}

// References that no longer give an item are skipped, so the list can be shorter than itemsInScene
// and an index here need not match the index there.
eng::Json poolItems(const game::ItemsManager& items) {
    eng::Json out = eng::Json::array();
    for (const eng::Ref<game::Item>& ref : items.itemsInScene) {
        const game::Item* item = ref.get();
        if (!item) continue;
        out.push_back({{"category", std::string(eng::enumName(item->category))},
                       {"itemType", std::string(eng::enumName(item->itemType))},
                       {"level", item->level},
                       {"value", eng::jsonFloat(item->value)},
                       {"position", vec(item->transform().position())}});
    }
    return out;
}

// Flattens the evolution chains into one list, with the chain's category repeated on each of its
// types. The price is asked of the chain through GetPrice, so it is worked out at the time of the
// call.
eng::Json itemTypes(const game::ItemsManager& items) {
    eng::Json out = eng::Json::array();
    for (const game::ItemEvolutionSO* chain : items.itemEvolutions) {
        if (!chain) continue;
        for (const game::ItemInfosPerType& type : chain->itemInfosPerType)
            out.push_back({{"category", std::string(eng::enumName(chain->category))},
                           {"itemType", std::string(eng::enumName(type.itemType))},
                           {"isUnlocked", type.isUnlocked},
                           {"buyAmount", type.buyAmount},
                           {"price", chain->GetPrice(type)}});
    }
    return out;
}

// Which panel of the level end screen is up, if any.
eng::Json endScreen() {
    // The screen can exist while hidden, hence the activeInHierarchy test. Null comes back without
    // a screen, with a hidden one, and with an active one that shows neither panel; if both panels
    // were up, "clear" would win because it is tested first.
    const game::LevelEndScreen* screen = game::LevelEndScreen::Instance();
    if (!screen || !screen->object().activeInHierarchy()) return nullptr;
    if (screen->levelCleardGO && screen->levelCleardGO->activeInHierarchy()) return "clear";
    if (screen->levelFailedGO && screen->levelFailedGO->activeInHierarchy()) return "failed";
    return nullptr;
}

// What the open end screen tells of the run, in whole units as its texts show them.
eng::Json endScreenFigures() {
    // Depends only on the screen object being active, not on its panels, so figures can be present
    // while endScreen gives null.
    const game::LevelEndScreen* screen = game::LevelEndScreen::Instance();
    if (!screen || !screen->object().activeInHierarchy()) return nullptr;
    // Reads the progress held by the screen, not the live train, so the figures match what the
    // screen was given to show.
    const game::RunProgress& p = screen->shownProgress;
    return {{"distance", eng::jsonFloat(p.reached)},
            {"slopeLength", eng::jsonFloat(p.length)},
            {"share", eng::jsonFloat(p.Share())},
            {"best", eng::jsonFloat(p.best)},
            {"newBest", p.newBest},
            {"unlocked", screen->shownUnlock == game::ItemType::None
                             ? eng::Json(nullptr)
                             : eng::Json(std::string(eng::enumName(screen->shownUnlock)))}};
}

// For a polymorphic type typeid names the object's actual class, so a StorageFacility reached
// through a Facility reference is reported as "StorageFacility". The result relies on the Itanium
// name spelling; a name without "game" in it is returned unchanged.
template <class T>
std::string facilityKind(const T& f) {
    std::string name = typeid(f).name();
    const size_t at = name.find("game");
    // Itanium spelling: N4game<len><name>E
    if (at != std::string::npos) {
        // With "N4game15StorageFacilityE", "game" is found at 2, so i starts at 6. The digits 1
        // and 5 build len as 1 and then 15, i stops at 8, and the 15 characters from there are
        // "StorageFacility".
        size_t i = at + 4;
        size_t len = 0;
        while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) len = len * 10 + size_t(name[i++] - '0');
        return name.substr(i, len);
    }
    return name;
}

// Goes from each area manager to its area, the area's facilities and their work spots. The workers
// are met at the spots but gathered in one list per area, which is why each worker entry repeats
// its facility's name.
eng::Json production(const game::ProductionManager& production) {
    eng::Json areas = eng::Json::array();
    for (size_t i = 0; i < production.areaManagers.size(); ++i) {
        const game::AreaManager* m = production.areaManagers[i];
        // Skipping null managers shifts the later entries, so an area should be recognised by its
        // "ind" and not by its place in the array.
        if (!m) continue;
        eng::Json facilities = eng::Json::array();
        eng::Json workers = eng::Json::array();
        // A manager without an area still gets its entry below, with empty facilities and workers.
        if (m->area)
            for (const game::Facility* f : m->area->facilities) {
                if (!f) continue;
                int broken = 0;
                for (const game::WorkSpot* spot : f->workSpots) {
                    if (!spot) continue;
                    // Broken spots are counted before the unlock test, so a locked spot can count
                    // as broken, while its worker is left out of the list. Null spots are skipped
                    // here but still count in "spots", which is the size of the array: three spots
                    // with one null and one broken give spots 3 and brokenSpots 1.
                    if (spot->Is_Broken) ++broken;
                    const game::Worker* w = spot->worker;
                    if (w && spot->is_Unlocked && w->object().activeInHierarchy())
                        workers.push_back({{"kind", facilityKind(*w)},
                                           {"facility", f->facilityName},
                                           {"state", std::string(eng::enumName(w->currentState))},
                                           {"position", vec(w->transform().position())}});
                }
                eng::Json entry{{"name", f->facilityName},
                                {"type", facilityKind(*f)},
                                {"facilityType", std::string(eng::enumName(f->facilityType))},
                                {"Worker_Amount", f->Worker_Amount},
                                {"spots", f->workSpots.size()},
                                {"brokenSpots", broken}};
                // Only storage facilities get this key; for the others it is absent, not null.
                if (const auto* storage = dynamic_cast<const game::StorageFacility*>(f))
                    entry["storageAmount"] = storage->Current_Amount;
                facilities.push_back(std::move(entry));
            }
        areas.push_back({{"ind", m->ind},
                         {"name", m->areaName},
                         {"object", m->object().name()},
                         {"isUnlocked", m->isUnlocked},
                         {"isBuilding", m->isBuilding},
                         {"blocksDelivered", m->blocksDelivered},
                         {"blocksNeeded", m->blocksNeeded},
                         {"tapBoost", eng::jsonFloat(m->tapBoost)},
                         {"isFocus", m->isFocus},
                         {"facilities", facilities},
                         {"workers", workers}});
    }
    return {{"unlockedAreas", production.GetUnlockedAreaAmount()}, {"areas", areas}};
}

// Joins two sources: the finished lessons come from the DataManager's Player_Data, the rest from
// the manager's present state. Without a DataManager the completed list is simply empty.
eng::Json tutorial(const game::TutorialManager& manager) {
    eng::Json completed = eng::Json::array();
    if (const game::DataManager* data = game::DataManager::Instance())
        for (const std::string& name : data->Player_Data.completedTutorials) completed.push_back(name);
    // Null between lessons. The keys stay in the answer then: current and subStep become null and
    // doingAnimation false.
    const game::TutorialStep* step = manager.currentStep.get();
    return {{"pending", manager.nextSteps},
            {"current", step ? eng::Json(std::string(game::TutorialStepNameText(step->stepName))) : eng::Json(nullptr)},
            {"subStep", step ? eng::Json(step->currentStepIndex) : eng::Json(nullptr)},
            {"doingStep", manager.doingStep},
            {"doingAnimation", step && step->doingAnimation},
            {"completed", completed},
            {"gateOpen", manager.loaded},
            {"canShowTutorial", manager.canShowTutorial}};
}

// The floors, the elevator and the underground's money.
void underground(eng::Json& out) {
    // Each part is added only when its manager is found, so a missing key means there is no such
    // manager. A floor manager with no current floor still reports its index, with a null type.
    if (const game::FloorManager* floors = game::FloorManager::Instance())
        out["floor"] = {{"current", floors->CurrentFloorIndex()},
                        {"type", floors->CurrentFloor() ? eng::Json(std::string(eng::enumName(floors->CurrentFloor()->floorType)))
                                                        : eng::Json(nullptr)}};
    if (const game::ElevatorManager* elevator = eng::Engine::current().world().findObjectOfType<game::ElevatorManager>()) {
        // An empty cabin slot is kept as null, so a cabin's index here is the same as in
        // elevatorsArray.
        eng::Json cabins = eng::Json::array();
        for (const game::ElevatorFacility* cabin : elevator->elevatorsArray)
            cabins.push_back(cabin ? eng::Json{{"doorsOpen", cabin->DoorsOpen()},
                                               {"passengers", cabin->workersInside.size()},
                                               {"seatsAssigned", cabin->totalAmount}}
                                   : eng::Json(nullptr));
        out["elevator"] = {{"floor", elevator->currentElevatorFloor}, {"departing", elevator->isDeparting}, {"cabins", cabins}};
    }
    if (const game::ConsumableManager* money = game::ConsumableManager::Instance())
        out["dirtyMoneyRate"] = eng::jsonFloat(money->DirtyMoneyTotalRate());
    // A static total, not tied to an object in the world, so this key is written whether or not a
    // spot exists.
    out["gangSize"] = eng::jsonFloat(game::NegotiationSpot::totalMafiaPopulation);
    for (const game::MoneyFacility* store : eng::Engine::current().world().findObjectsOfType<game::MoneyFacility>()) {
        // One number per layer, in layer order; a null layer gives 0 to keep the indexes in step.
        // activeSelf counts the piles that are switched on even while a parent object is hidden,
        // which activeInHierarchy would not.
        eng::Json piles = eng::Json::array();
        for (const game::MoneyLayers* layer : store->moneyLayers) {
            int shown = 0;
            if (layer)
                for (const eng::SceneObject* pile : layer->moneyObjects) shown += pile && pile->activeSelf() ? 1 : 0;
            piles.push_back(shown);
        }
        out["moneyStore"] = {{"amount", store->Current_Amount},
                             {"capacity", store->Max_Capacity()},
                             {"full", store->IsFull()},
                             {"warning", store->fullStorageWarning && store->fullStorageWarning->Shown()},
                             {"piles", piles}};
    }
    // Floors below ground have negative indexes; floor 0 does not count as underground.
    if (const game::SwitchFloorButton* control = game::SwitchFloorButton::Instance())
        out["floorSwitch"] = {{"shown", control->Shown()}, {"underground", control->curFloor < 0}};
}

// The world's small signs: the work clocks showing now and the builders' button.
void props(eng::Json& out) {
    // A clock counts only while it is active together with its parents. The name listed is that of
    // the object carrying the ProcessProgress, not of the clock, and with no clock showing the
    // list is empty but present.
    const eng::World& world = eng::Engine::current().world();
    eng::Json clocks = eng::Json::array();
    for (const game::ProcessProgress* p : world.findObjectsOfType<game::ProcessProgress>())
        if (p->clock && p->clock->activeInHierarchy()) clocks.push_back(p->object().name());
    out["clocks"] = clocks;
    if (const game::BuilderUpgradeButton* builders = game::BuilderUpgradeButton::Instance())
        out["builderButton"] = {{"shown", builders->Shown()}};
}

}  // namespace

void registerScenes(eng::SceneManager& scenes) {
    // Only the builder is handed over here; the scene's objects are made when it is called with a
    // world.
    scenes.registerScene("Ascentia", 0, [](eng::World& world) { game::buildAscentiaScene(world); });
}

// Most parts are left out when their manager is absent, so a reader must test for the key.
// levelEndScreen, levelEndFigures, services and cues are written regardless, as null, false or
// empty where there is nothing to tell.
void describeGame(eng::Json& answer) {
    if (const game::ConsumableManager* money = game::ConsumableManager::Instance())
        answer["money"] = {{"cleanMoney", eng::jsonFloat(money->cleanMoney.value)},
                           {"dirtyMoney", eng::jsonFloat(money->dirtyMoney.value)},
                           {"diamond", eng::jsonFloat(money->diamond.value)}};
    if (const game::GameManager* game = game::GameManager::Instance()) {
        answer["buttonPlayHit"] = game->buttonPlayHit;
        answer["trainMoving"] = game->trainMoving;
        answer["gains"] = eng::jsonFloat(game->gains);
        answer["focusOnPool"] = game->isFocusOnPool;
    }
    if (const game::LevelController* level = game::LevelController::Instance()) {
        answer["level"] = level->currentLevel;
        answer["levelClear"] = level->levelClear;
    }
    // The train is reached through the game manager's upgradable, and the cast fails when that is
    // null or of another class; the run figures are then left out as a group.
    if (const game::GameManager* game = game::GameManager::Instance())
        if (const auto* train = dynamic_cast<const game::TrainMovement*>(game->upgradable.get())) {
            answer["runOn"] = train->enableMovemet;
            answer["travelDistance"] = eng::jsonFloat(train->travelDistance);
            answer["fuel"] = eng::jsonFloat(train->currentFuel);
            answer["maxFuel"] = eng::jsonFloat(train->MaxFuel());
            answer["trainPosition"] = vec(train->transform().position());
        }
    answer["levelEndScreen"] = endScreen();
    answer["levelEndFigures"] = endScreenFigures();
    if (const game::ProductionManager* manager = game::ProductionManager::Instance()) {
        // This assignment replaces the whole value, so it has to come before underground and
        // props, which add their keys to the same object. In the other order their keys would be
        // lost.
        answer["production"] = production(*manager);
        underground(answer["production"]);
        props(answer["production"]);
    }
    // Null means that no long-game manager exists, and the key is then left out instead of being
    // written as null.
    if (eng::Json longGame = describeLongGame(); !longGame.is_null()) answer["longGame"] = std::move(longGame);
    describeScreens(answer);
    if (const game::AudioManager* audio = game::AudioManager::Instance()) {
        const eng::AudioSource* music = audio->musicSource.get();
        // A source that holds a clip but is not playing reports null, so "music" names what is
        // playing and not merely what is loaded.
        const eng::AudioClip* clip = music && music->isPlaying() ? music->clip.get() : nullptr;
        // Empty when there is no mixer or the mixer gives no value for the parameter; both are
        // reported as null, which keeps them apart from a real volume of 0.
        const std::optional<float> volume =
            audio->mixer ? audio->mixer->Mixer().getFloat("MusicVol") : std::nullopt;
        answer["audio"] = {{"music", clip ? eng::Json(clip->name) : eng::Json(nullptr)},
                           {"musicVolume", volume ? eng::jsonFloat(*volume) : eng::Json(nullptr)},
                           {"sounds", audio->sounds.size()}};
    }
    {
        const game::DataManager* data = game::DataManager::Instance();
        answer["services"] = {{"analytics", game::AnalyticsEvents::Instance() != nullptr},
                              {"reviewPromptShown", data && data->Player_Data.reviewPromptShown}};
    }
    // Started as an object so that with no cues counted the answer holds an empty object and not
    // null.
    eng::Json cues = eng::Json::object();
    for (const auto& [name, count] : game::Cues::counts) cues[name] = count;
    answer["cues"] = cues;
    if (const game::TutorialManager* lessons = game::TutorialManager::Instance())
        answer["tutorial"] = tutorial(*lessons);
    if (const game::ItemsManager* items = game::ItemsManager::Instance()) {
        answer["pool"] = poolItems(*items);
        answer["itemTypes"] = itemTypes(*items);
    }
}

}  // namespace app
