// The real game in a hidden window, in this process: what the HUD draws must follow the game's state. The fuel
// bar's drawn green must shrink while the run burns fuel, a buy button the money no longer covers must draw
// dimmed with its price in the warning colour, and at the smallest portrait and at landscape size every HUD
// text, at the longest values the readouts show, fits its box on one line and stays clear of the others.
#include <gtest/gtest.h>

#if ASCENTIA_HAS_SDL
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "app/Options.h"
#include "core/ConsumableManager.h"
#include "engine/core/Engine.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/FontAtlas.h"
#include "engine/platform/sdl/RichText.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/TextLayout.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "merge/ItemButton.h"
#include "progression/Upgrade.h"
#include "progression/UpgradeButton.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class GameWindow : public ::testing::Test {
protected:
    void SetUp() override { open(540, 960); }
    void open(int width, int height) {
        game.reset();
        window.reset();
        StaticState::resetAll();
        WindowConfig config;
        config.width = width;
        config.height = height;
        config.hidden = true;
        config.vsync = false;
        config.spriteBook = std::string(ASCENTIA_CONTENT_DIR) + "/sprites/sprites.json";
        try {
            window = std::make_unique<SdlPlatform>(config);
        } catch (const SdlError& e) {
            if (e.kind() == SdlError::Kind::NoDisplay) GTEST_SKIP() << "no display for the window: " << e.what();
            throw;
        }
        if (dir.empty()) dir = fs::temp_directory_path() / ("ascentia-window-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        app::Options options;
        options.dataDir = dir.string();
        options.logLevel = "warning";
        options.tutorial = false;
        game = std::make_unique<app::GameApp>(options, window.get());
        game->start();
    }
    void TearDown() override {
        game.reset();
        window.reset();
        StaticState::resetAll();
        if (!dir.empty()) fs::remove_all(dir);
    }

    // The window is the input here, so buttons are pressed as the automation's press does.
    void frames(int n) { game->frames(n); }
    void press(const char* name) {
        SceneObject* o = game->engine().world().find(name);
        Button* b = o ? o->getComponent<Button>() : nullptr;
        ASSERT_TRUE(b && b->isInteractable()) << name;
        b->click();
    }
    void addMoney(float amount) { game::ConsumableManager::Instance()->cleanMoney.Increment(amount); }
    Rect rectOf(const char* name) {
        SceneObject* o = game->engine().world().find(name);
        RectTransform* r = o ? o->getComponent<RectTransform>() : nullptr;
        return r ? r->screenRect() : Rect{};
    }
    // Puts value into o's text and checks that it fits its box in maxLines lines and stays on the screen;
    // returns the laid-out text's own extent.
    Rect layOut(SceneObject& o, const std::string& value, Vec2 screen, FontAtlas& font, int maxLines = 1) {
        const std::string name = o.name();
        Text* t = o.getComponent<Text>();
        EXPECT_NE(t, nullptr) << name;
        if (!t) return {};
        t->text = value;
        const Rect r = o.getComponent<RectTransform>()->screenRect();
        const float ppu = r.width / o.getComponent<RectTransform>()->rect().width;
        const TextBlock block = layoutText(parseRichText(t->text, t->fontSize, t->richText), {r.width, r.height},
                                           TextAlign::Center, ppu, font);
        EXPECT_LE(block.lines, maxLines) << name << " \"" << value << "\" wraps";
        EXPECT_LE(block.width, r.width + 0.5f) << name << " \"" << value << "\" is wider than its box";
        EXPECT_LE(block.height, r.height + 0.5f) << name;
        EXPECT_GE(r.x, 0.f) << name << " leaves the screen";
        EXPECT_LE(r.x + r.width, screen.x + 0.5f) << name << " leaves the screen";
        EXPECT_LE(r.y + r.height, screen.y + 0.5f) << name << " leaves the screen";
        return {r.x + (r.width - block.width) / 2, r.y + (r.height - block.height) / 2, block.width, block.height};
    }
    static bool apart(const Rect& a, const Rect& b) {
        return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
    }
    // Pixels of the last frame inside r that are near colour c.
    int pixelsNear(const Rect& r, Color c, float tolerance = 0.12f) {
        const std::vector<uint8_t> rgba = window->readPixels();
        const int w = window->drawableWidth(), h = window->drawableHeight();
        int count = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(h, int(r.y + r.height)); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(w, int(r.x + r.width)); ++x) {
                const uint8_t* p = &rgba[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
                if (std::fabs(p[0] / 255.f - c.r) < tolerance && std::fabs(p[1] / 255.f - c.g) < tolerance &&
                    std::fabs(p[2] / 255.f - c.b) < tolerance)
                    ++count;
            }
        return count;
    }
    float brightness(const Rect& r) {
        const std::vector<uint8_t> rgba = window->readPixels();
        const int w = window->drawableWidth(), h = window->drawableHeight();
        double sum = 0;
        int n = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(h, int(r.y + r.height)); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(w, int(r.x + r.width)); ++x, ++n) {
                const uint8_t* p = &rgba[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
                sum += p[0] + p[1] + p[2];
            }
        return n ? float(sum / n / 765) : 0;
    }

    std::unique_ptr<SdlPlatform> window;
    std::unique_ptr<app::GameApp> game;
    fs::path dir;
};

TEST_F(GameWindow, TheFuelBarsGreenShrinksWhileTheRunBurnsFuel) {
    frames(5);
    addMoney(1000);
    for (int i = 0; i < 4; ++i) {
        press("Buy_Coal");
        frames(20);
    }
    press("Play");
    frames(240);  // the countdown, and the train under way
    const Color green{0.3f, 0.78f, 0.35f};
    const Rect bar = rectOf("FuelBar");
    ASSERT_GT(bar.width, 50.f);
    const int before = pixelsNear(bar, green);
    frames(45);
    const int after = pixelsNear(bar, green);
    EXPECT_GT(before, int(bar.width * bar.height * 0.2f)) << "the bar should still be well filled";
    EXPECT_LT(after, before * 0.85f) << "the bar drew " << before << " green pixels, then " << after;
}

TEST_F(GameWindow, ABuyButtonTheMoneyNoLongerCoversDrawsDimmedWithAWarningPrice) {
    frames(5);
    auto* button = game->engine().world().find("Buy_Coal")->getComponent<game::ItemButton>();
    ASSERT_NE(button, nullptr);
    const Rect background = rectOf("Buy_Coal");
    Transform* priceObject = button->transform().find("Price");
    ASSERT_NE(priceObject, nullptr);
    const Rect price = priceObject->object().getComponent<RectTransform>()->screenRect();
    const float affordable = brightness(background);
    const int warningBefore = pixelsNear(price, button->warningColor);

    // The first item is free; the second costs what a fresh game does not have.
    press("Buy_Coal");
    frames(5);
    ASSERT_FALSE(button->LooksAffordable());
    const float unaffordable = brightness(background);
    const int warningAfter = pixelsNear(price, button->warningColor);
    EXPECT_LT(unaffordable, affordable * 0.8f) << affordable << " then " << unaffordable;
    EXPECT_EQ(warningBefore, 0);
    EXPECT_GT(warningAfter, 20);
}

TEST_F(GameWindow, HudTextsFitTheirBoxesOnOneLineAtTheSmallestAndTheLandscapeSize) {
    for (Vec2 size : {Vec2{400, 600}, Vec2{1280, 720}}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        open(int(size.x), int(size.y));
        if (IsSkipped()) return;
        // Opened with the window: the font library lives as long as a window does.
        FontAtlas font(ASCENTIA_DEFAULT_FONT);
        frames(5);
        World& world = game->engine().world();
        // The longest each readout gets in play.
        const std::pair<const char*, const char*> longest[] = {
            {"LevelText", "LEVEL 12"}, {"CleanMoney", "999.9<size=40>K</size>"}, {"FuelText", "99.5"},
            {"TapPower", "+ 12.0"},    {"Earnings", "+100%"}};
        struct Box {
            std::string name;
            Rect text;  // the laid-out text's own extent on screen
        };
        std::vector<Box> boxes;
        Transform& infos = world.find("TrainInfos")->transform();
        for (const auto& [name, value] : longest) {
            // The readouts by their place: a buy row is called Earnings too.
            Transform* under = infos.find(name);
            SceneObject* o = under ? &under->object() : world.find(name);
            ASSERT_NE(o, nullptr) << name;
            boxes.push_back({name, layOut(*o, value, size, font)});
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_TRUE(apart(boxes[i].text, boxes[j].text))
                    << boxes[i].name << " and " << boxes[j].name << " overlap";
        // Play and the buy panel stay on screen, Play clear of the panel.
        const Rect play = rectOf("Play"), panel = rectOf("BuyPanel");
        EXPECT_GE(play.y, panel.y + panel.height - 0.5f) << "Play sits over the buy panel";
        EXPECT_LE(play.y + play.height, size.y);
    }
}

// An upgrade card's texts at their longest: big enough to read in the smallest window (its canvas is at 62 %
// of the 540x960 size there), inside their boxes, their boxes inside the card and clear of each other.
TEST_F(GameWindow, UpgradeCardTextsReadAtTheSmallestSizeAndKeepInsideTheirCard) {
    game::Upgrade frequency, speed, capacity;
    frequency.values = speed.values = {1.5f, 1.6f};
    frequency.aditionalValueText = speed.aditionalValueText = "x";
    capacity.values = {1000, 1500};
    capacity.aditionalValueText = "$";
    const std::string twoLines = game::UpgradeButton::ValueLine("Frequency", frequency, 0, false) +
                                 game::UpgradeButton::ValueLine("Speed", speed, 0, false);
    const std::string storage = game::UpgradeButton::ValueLine("Capacity", capacity, 0, false);
    struct Line {
        const char* path;  // under the card
        std::string value;
        int maxLines;
        float minPixels;  // the text size on screen at 400x600
    };
    const Line card[] = {{"Title", "Frequency", 1, 10},
                         {"Level", "LV 21", 1, 10},
                         {"Value", twoLines, 2, 8},
                         {"Value", storage, 2, 8},
                         {"Buy.Price", "1.05M", 1, 9}};
    for (Vec2 size : {Vec2{400, 600}, Vec2{540, 960}, Vec2{1280, 720}}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        open(int(size.x), int(size.y));
        if (IsSkipped()) return;
        FontAtlas font(ASCENTIA_DEFAULT_FONT);
        frames(5);
        press("Switch");
        frames(120);
        press("Tab_0");
        frames(60);
        Transform* slot = nullptr;
        if (SceneObject* pages = game->engine().world().find("SurfacePages")) {
            Transform* content = pages->transform().find("Content");
            Transform* houses = content ? content->find("Houses") : nullptr;
            // Named for the automation once the page knows its pyramid.
            slot = houses ? houses->find("Upgrade_P1_Houses_0") : nullptr;
        }
        ASSERT_NE(slot, nullptr) << "the first card of the houses' page";
        const Rect cardRect = slot->object().getComponent<RectTransform>()->screenRect();
        std::vector<std::pair<std::string, Rect>> laid;
        const auto under = [](Transform* t, std::string_view path) {
            for (size_t at = 0; t && at <= path.size();) {
                const size_t dot = std::min(path.find('.', at), path.size());
                t = t->find(path.substr(at, dot - at));
                at = dot + 1;
            }
            return t;
        };
        for (const Line& l : card) {
            Transform* t = under(slot, l.path);
            ASSERT_NE(t, nullptr) << l.path;
            const float ppu = cardRect.width / slot->object().getComponent<RectTransform>()->rect().width;
            if (size.x == 400) {
                EXPECT_GE(t->object().getComponent<Text>()->fontSize * ppu, l.minPixels)
                    << l.path << " is too small to read";
            }
            const Rect r = t->object().getComponent<RectTransform>()->screenRect();
            EXPECT_TRUE(r.x >= cardRect.x - 0.5f && r.x + r.width <= cardRect.x + cardRect.width + 0.5f &&
                        r.y >= cardRect.y - 0.5f && r.y + r.height <= cardRect.y + cardRect.height + 0.5f)
                << l.path << "'s box leaves the card";
            laid.push_back({l.path, layOut(t->object(), l.value, size, font, l.maxLines)});
        }
        for (size_t i = 0; i < laid.size(); ++i)
            for (size_t j = i + 1; j < laid.size(); ++j) {
                // The two value lines are one box filled twice.
                if (laid[i].first == laid[j].first) continue;
                EXPECT_TRUE(apart(laid[i].second, laid[j].second))
                    << laid[i].first << " and " << laid[j].first << " overlap";
            }
    }
}

// The production view adds the underground's figures under the train's readouts, between the surface's build
// button and the missions button: at their longest they fit and touch none of them.
TEST_F(GameWindow, TheUndergroundFiguresFitAndKeepClearOfTheReadoutsAndButtonsAroundThem) {
    for (Vec2 size : {Vec2{400, 600}, Vec2{540, 960}, Vec2{1280, 720}}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        open(int(size.x), int(size.y));
        if (IsSkipped()) return;
        FontAtlas font(ASCENTIA_DEFAULT_FONT);
        frames(5);
        press("Switch");
        frames(2);
        World& world = game->engine().world();
        Transform& infos = world.find("TrainInfos")->transform();
        std::vector<std::pair<std::string, Rect>> around;
        for (const auto& [name, value] :
             {std::pair{"FuelText", "99.5"}, {"TapPower", "+ 12.0"}, {"Earnings", "+100%"}})
            around.push_back({name, layOut(infos.find(name)->object(), value, size, font)});
        const auto rectUnder = [](Transform& parent, const char* name) {
            Transform* t = parent.find(name);
            RectTransform* r = t ? t->object().getComponent<RectTransform>() : nullptr;
            EXPECT_NE(r, nullptr) << name;
            return r ? r->screenRect() : Rect{};
        };
        Transform& hud = world.find("LongGameHud")->transform();
        const std::pair<std::string, Rect> buttons[] = {{"Track", rectUnder(infos, "Track")},
                                                        {"Missions", rectUnder(hud, "Missions")},
                                                        {"Build_P2", rectOf("Build_P2")}};
        ASSERT_GT(buttons[2].second.width, 0.f) << "the build button is offered on a fresh record";
        around.insert(around.end(), std::begin(buttons), std::end(buttons));
        Transform& mafia = world.find("MafiaInfos")->transform();
        std::vector<std::pair<std::string, Rect>> figures;
        for (const auto& [name, value] : {std::pair{"DirtyMoney", "999.9<size=40>K</size>"},
                                          {"DirtyMoneyRate", "+ 999.9K / s"}, {"GangCaption", "GANG"},
                                          {"MafiaGuys", "999"}}) {
            Transform* figure = mafia.find(name);
            ASSERT_NE(figure, nullptr) << name;
            const Rect text = layOut(figure->object(), value, size, font);
            for (const auto& [other, r] : around) EXPECT_TRUE(apart(text, r)) << name << " overlaps " << other;
            for (const auto& [other, r] : figures) EXPECT_TRUE(apart(text, r)) << name << " overlaps " << other;
            figures.push_back({name, text});
        }
        const Rect backing = mafia.object().getComponent<RectTransform>()->screenRect();
        for (const auto& [other, r] : buttons) EXPECT_TRUE(apart(backing, r)) << "the figures' backing overlaps " << other;
    }
}

}  // namespace
}  // namespace eng
#endif
