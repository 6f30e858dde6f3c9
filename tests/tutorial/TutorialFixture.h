// The shipped game scene with its lessons, in-process, on a record the test writes: the tutorial as a new or
// returning player meets it, with the helpers a player's hands need (taps, buys, a drag from item to item).
#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/scenes/AscentiaScene.h"
#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/PlayerDataJson.h"
#include "core/TutorialStepName.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "merge/Item.h"
#include "merge/ItemButton.h"
#include "merge/ItemType.h"
#include "merge/ItemsManager.h"
#include "merge/Shop.h"
#include "tests/core/CoreFixture.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialStep.h"
#include "ui/CanvasManager.h"

namespace game::testing {

class TutorialFixture : public CoreFixture {
protected:
    // A record whose completed steps are `done`; firstTry: the first run has ended.
    void record(const std::vector<TutorialStepName>& done, bool firstTry, float money = 0,
                const std::vector<ItemsInPoolData>& pool = {}) {
        PlayerData r;
        for (TutorialStepName s : done) r.completedTutorials.emplace_back(TutorialStepNameText(s));
        r.firstTry = firstTry;
        r.cleanMoney = money;
        r.poolData.itemsInPoolInfos = pool;
        // The chains' buy counts live in their assets for the process: a record says what they are.
        for (int t = 1; t <= 9; ++t) {
            const auto type = ItemType(t);
            const bool first = type == ItemType::Coal || type == ItemType::Bolt || type == ItemType::Ticket;
            const int category = (t - 1) / 3 + 1;  // three types a chain, in chain order
            r.itemTypeData.push_back(ItemTypeData{category, t, first, 0});
        }
        prefs.setString("Save_Data", PlayerDataJson::Write(r));
    }
    // Every addable step but these.
    static std::vector<TutorialStepName> allBut(std::vector<TutorialStepName> left) {
        std::vector<TutorialStepName> out;
        for (TutorialStepName s : TutorialManager::AddableSteps())
            if (std::find(left.begin(), left.end(), s) == left.end()) out.push_back(s);
        return out;
    }
    // Builds the scene; `before` runs on it before its first frame (to bend the shipped content).
    void start(std::function<void()> before = {}) {
        headless->addScene("Ascentia", [before](eng::World& w) {
            buildAscentiaScene(w);
            if (before) before();
        });
        headless->start(0);
    }
    void seconds(float s) { headless->seconds(s); }

    TutorialManager& tutorial() { return *TutorialManager::Instance(); }
    TutorialStep& step(TutorialStepName name) {
        for (const eng::Ref<TutorialStep>& s : TutorialManager::Instance()->tutorialSteps)
            if (s && s->stepName == name) return *s;
        throw std::logic_error("no step object");
    }
    std::string current() { return std::string(TutorialStepNameText(tutorial().currentStepName())); }
    int subStep() {
        const TutorialStep* s = tutorial().currentStep.get();
        return s ? s->currentStepIndex : -2;
    }
    std::vector<std::string> completed() { return DataManager::Instance()->Player_Data.completedTutorials; }
    float timeScale() { return engine().time().timeScale(); }

    // A finger on the open middle of the screen, for one frame.
    void tapScreen() {
        input->touchBegin(0, {270, 700});
        headless->frames(1);
        input->touchEnd(0);
        headless->frames(1);
    }
    ItemButton& button(const std::string& title) {
        for (ItemButton* b : world().findObjectsOfType<ItemButton>())
            if (b->title == title) return *b;
        throw std::logic_error("no button " + title);
    }
    bool pressable(const std::string& title) { return button(title).buyButton->isInteractable(); }
    std::string why(const std::string& title) {
        eng::Button& b = *button(title).buyButton;
        return "button " + std::to_string(b.interactable) + " active " +
               std::to_string(b.isActiveAndEnabled()) + " group " +
               std::to_string(eng::CanvasGroup::interactableAt(b.object()));
    }
    void buy(const std::string& title) {
        ASSERT_TRUE(pressable(title)) << title;
        button(title).buyButton->click();
        seconds(0.4f);
    }
    void addMoney(float amount) { ConsumableManager::Instance()->cleanMoney.Increment(amount); }
    eng::CanvasGroup& panel() { return *Shop::Instance()->canvasGroup; }
    bool playShown() { return CanvasManager::Instance()->playButton->activeSelf(); }

    std::vector<Item*> coal() {
        std::vector<Item*> out;
        for (const eng::Ref<Item>& r : ItemsManager::Instance()->itemsInScene)
            if (r && r->itemType == ItemType::Coal && r->level == 1) out.push_back(r.get());
        return out;
    }
    eng::Vec2 screenOf(const Item& item) {
        return eng::Camera::main()->worldToScreenPoint(item.transform().position()).xy();
    }
    // Down on one item, over to the other at the held item's height, and let go.
    void drag(Item& held, Item& onto) {
        const eng::Ref<Item> a(&held), b(&onto);
        const eng::Vec2 from = screenOf(held);
        input->touchBegin(0, from);
        headless->frames(1);
        for (int i = 1; i <= 14 && a && b; ++i) {
            const eng::Vec3 t = b->transform().position();
            const eng::Vec2 to =
                eng::Camera::main()->worldToScreenPoint({t.x, a->transform().position().y, t.z}).xy();
            input->touchMove(0, from + (to - from) * (std::min(i, 10) / 10.0f));
            headless->frames(1);
        }
        input->touchEnd(0);
        headless->frames(1);
    }
};

}  // namespace game::testing
