#include "train/LevelEndScreen.h"

#include "core/AnalyticsEvents.h"
#include "core/Cues.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/NumberFormatter.h"
#include "engine/content/Fields.h"
#include "engine/core/World.h"
#include "merge/ItemsManager.h"
#include "train/LevelController.h"

#include <cctype>

namespace game {

void LevelEndScreen::onCreate() {
    LevelEndScreen* stored = StoredInstance();
    if (stored && stored != this) {
        // The screen that started the reload is still counting over it; this scene's copy steps aside.
        duplicate_ = true;
        world().destroy(object());
        return;
    }
    StoreInstance(this);
    object().markSurvivesSceneLoads();
    // Only the surviving screen listens, so a clear opens it however many reloads it has lived through.
    levelCleared_ = ItemsManager::OnLevelCleared.subscribe([this] { ShowLevelClear(); });
}

void LevelEndScreen::onStart() {
    if (!duplicate_) object().setActive(false);
}

void LevelEndScreen::ShowLevelClear() {
    Open({levelCleardGO.get(), levelClearGroup.get(), continueButton.get(), coinReward1.get(),
          levelFailedGO.get(), clearFigures.get(), true});
}

void LevelEndScreen::ShowLevelFailed() {
    DataManager* data = DataManager::Instance();
    const LevelController* level = LevelController::Instance();
    if (AnalyticsEvents* analytics = AnalyticsEvents::Instance(); analytics && level)
        analytics->FireVeltoProgressionAnalyticsEvent(AnalyticType::Fail, level->currentLevel + 1, "Level",
                                                      level->currentLevel + 1);
    // The next Play on this level counts as a retry.
    if (data && level) data->Player_Data.previousLevelPlayed = level->currentLevel;
    Cues::Raise("LevelFailed");
    Open({levelFailedGO.get(), levelFailedGroup.get(), restartButton.get(), coinReward2.get(),
          levelCleardGO.get(), failedFigures.get(), false});
}

void LevelEndScreen::Open(const Panel& panel) {
    screenOpen = true;
    object().setActive(true);
    // A panel left on from an earlier screen would show through this one.
    if (panel.other) panel.other->setActive(false);
    if (panel.shown) panel.shown->setActive(true);
    if (panel.button) panel.button->object().setActive(false);
    if (panel.counter) panel.counter->text = "0";

    // Opening over a screen still fading or counting starts this panel over.
    count_.kill();
    for (eng::CanvasGroup* group : {levelClearGroup.get(), levelFailedGroup.get()})
        if (group) eng::tw::killTweensOf(*group);
    if (Confetti* burst = celebration.get()) burst->object().setActive(false);
    ShowFigures(panel);

    eng::CanvasGroup* group = panel.group;
    if (!group) return;
    eng::Ref<LevelEndScreen> self(this);
    eng::Ref<eng::Button> button(panel.button);
    eng::Ref<eng::Text> counter(panel.counter);
    const bool cleared = panel.cleared;
    eng::tw::fade(*group, 1, kFadeInSeconds).delay(kShowDelay).onComplete([self, button, counter, cleared] {
        if (LevelEndScreen* screen = self.get()) screen->StartReloadAndCount(button, counter, cleared);
    });
    group->blocksRaycasts = true;
    group->interactable = true;
}

void LevelEndScreen::ShowFigures(const Panel& panel) {
    // Read before the clear resets the level's best and before the reload takes the meter away.
    const TravelDistaceMeter* meter = TravelDistaceMeter::Instance();
    shownProgress = meter ? meter->Progress(panel.cleared) : RunProgress{};
    if (panel.figures) panel.figures->Show(shownProgress);

    shownUnlock = ItemType::None;
    const LevelController* level = LevelController::Instance();
    const ItemsManager* items = ItemsManager::Instance();
    if (panel.cleared && level && items && !level->levelSetups.empty()) {
        const ItemToUnlock& reward = level->currentSetup().itemToUnlock;
        // The clear opens this screen just before the pool marks the reward unlocked: a type still locked
        // here is the news.
        const ItemEvolutionSO* chain =
            reward.category == Category::None ? nullptr : items->GetEvolutionSO(reward.category);
        if (chain)
            for (const ItemInfosPerType& type : chain->itemInfosPerType)
                if (type.itemType == reward.itemType && !type.isUnlocked) {
                    shownUnlock = type.itemType;
                    if (eng::Text* text = unlockText.get())
                        text->text = LevelEndFigures::FillText(unlockFormat, ItemTypeTitle(type.itemType));
                    if (eng::Image* icon = unlockIcon.get(); icon && !type.itemInfos.empty())
                        icon->sprite = type.itemInfos.front().uiIcon.name;
                }
    }
    if (eng::SceneObject* badge = unlockBadge.get()) {
        eng::tw::killTweensOf(badge->transform());
        badge->transform().setLocalScale(eng::Vec3::one());
        badge->setActive(shownUnlock != ItemType::None);
    }
    if (eng::Transform* title = clearTitle.get()) {
        eng::tw::killTweensOf(*title);
        title->setLocalScale(eng::Vec3::one());
    }
}

void LevelEndScreen::Celebrate() {
    if (Confetti* burst = celebration.get()) {
        burst->object().setActive(true);
        burst->Play();
    }
    if (eng::Transform* title = clearTitle.get())
        eng::tw::punchScale(*title, {0.3f, 0.3f, 0}, kPopSeconds, 6, 0.6f);
    if (eng::SceneObject* badge = unlockBadge.get(); badge && badge->activeSelf()) {
        badge->transform().setLocalScale(eng::Vec3::zero());
        eng::tw::scale(badge->transform(), 1.0f, kPopSeconds).ease(eng::Ease::OutBack).delay(kPopSeconds);
    }
}

std::string LevelEndScreen::ItemTypeTitle(ItemType type) {
    const std::string_view name = eng::enumName(type);
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (i > 0 && std::isupper(c)) out += ' ';
        out += char(std::toupper(c));
    }
    return out;
}

void LevelEndScreen::StartReloadAndCount(eng::Ref<eng::Button> button, eng::Ref<eng::Text> counter,
                                         bool cleared) {
    if (cleared) Celebrate();
    // The reload rebuilds the scene from the record: whatever changed since the run's own save goes in now.
    if (DataManager* data = DataManager::Instance()) data->SaveData();
    if (LevelController* level = LevelController::Instance()) level->RestartGame();
    // Read now, while the ended run's manager is still there; the money was credited before the screen
    // opened.
    const GameManager* gm = GameManager::Instance();
    const float gains = gm ? gm->gains : 0;
    count_ = eng::tw::to([] { return 0.0f; },
                         [counter](float value) {
                             if (eng::Text* text = counter.get())
                                 text->text = NumberFormatter::Format(value, NumberFormat::Value);
                         },
                         gains, kCountSeconds, this)
                 .onComplete([button] {
                     if (eng::Button* b = button.get()) b->object().setActive(true);
                 });
}

void LevelEndScreen::Continue() {
    Hide();
}

void LevelEndScreen::Hide() {
    eng::Ref<LevelEndScreen> self(this);
    auto close = [self] {
        if (LevelEndScreen* screen = self.get()) screen->object().setActive(false);
        screenOpen = false;
    };
    for (eng::CanvasGroup* group : {levelFailedGroup.get(), levelClearGroup.get()}) {
        if (!group) continue;
        // The fresh scene's HUD is underneath: let touches through while the panel fades out.
        group->blocksRaycasts = false;
        group->interactable = false;
        eng::tw::fade(*group, 0, kFadeOutSeconds).delay(kHideDelay).onComplete(close);
    }
}

}  // namespace game
