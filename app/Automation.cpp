/*
 * Drives the live game from text commands and reports what happened as JSON. run() reads lines and
 * writes what handle() returns; handle() serialises the object from answer(), which splits the
 * line into words and passes them to dispatch(). There the first word picks the branch, and
 * helpers parse the arguments or describe scene objects. Bad input throws BadCommand, which
 * answer() turns into an ok:false object. Some commands only change input or game state and leave
 * it to later commands to run frames, while tap, tap-object and drag-item run their own.
 */
#include "app/Automation.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "app/GameApp.h"
#include "core/ConsumableManager.h"
#include "core/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "merge/Item.h"
#include "merge/ItemsManager.h"

namespace app {
namespace {

using eng::Json;

// Carries the text of an error answer. answer() catches this type and no other, so a refusal
// thrown as anything else would escape through run().
struct BadCommand : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string typeName(const std::type_info& t) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it has to go back through std::free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> s(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && s ? std::string(s.get()) : std::string(t.name());
}

Json vec(eng::Vec3 v) { return Json::array({eng::jsonFloat(v.x), eng::jsonFloat(v.y), eng::jsonFloat(v.z)}); }

// Where a world point shows on the screen, in pixels from the bottom left; none behind the camera.
Json screenPoint(eng::Vec3 world) {
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return nullptr;
    const eng::Vec3 p = camera->worldToScreenPoint(world);
    // Written as a negation so that a NaN depth is refused along with zero and negative ones.
    if (!(p.z > 0)) return nullptr;
    return Json::array({eng::jsonFloat(p.x), eng::jsonFloat(p.y)});
}

// A tap aims at the middle of the object's collider (its own, else the first below it).
eng::Vec3 tapPoint(const eng::SceneObject& o) {
    const eng::Collider* c = o.getComponent<eng::Collider>();
    if (!c) c = o.getComponentInChildren<eng::Collider>();
    return c ? c->bounds().center : o.transform().position();
}

Json describe(const eng::SceneObject& o, bool withChildren) {
    Json j;
    j["name"] = o.name();
    j["active"] = o.activeInHierarchy();
    if (!o.tag().empty()) j["tag"] = o.tag();
    j["position"] = vec(o.transform().position());
    // The same point tap-object aims at, not the projected position, so a client can tap these
    // pixels itself. Null when there is no main camera or the point is behind it.
    j["screen"] = screenPoint(tapPoint(o));
    Json comps = Json::array();
    for (size_t i = 0; i < o.componentCount(); ++i) comps.push_back(typeName(typeid(o.component(i))));
    j["components"] = comps;
    if (withChildren && o.transform().childCount() > 0) {
        Json kids = Json::array();
        for (size_t i = 0; i < o.transform().childCount(); ++i)
            kids.push_back(describe(o.transform().child(i).object(), true));
        j["children"] = kids;
    }
    return j;
}

float number(const std::vector<std::string>& w, size_t i, const char* what) {
    if (i >= w.size()) throw BadCommand(std::string("'") + w[0] + "' needs " + what);
    float v = 0;
    const std::string& s = w[i];
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The parse must use up the whole word: "12px" stops at the p and is refused. from_chars also
    // accepts "inf" and "nan", hence the finite test.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
        throw BadCommand("'" + s + "' is not a number (" + what + ")");
    return v;
}

// n counts the command word too, so a command with one argument passes 2 and the message says 1.
void expectWords(const std::vector<std::string>& w, size_t n) {
    if (w.size() != n) throw BadCommand("'" + w[0] + "' takes " + std::to_string(n - 1) + " argument(s)");
}

size_t index(const std::vector<std::string>& w, size_t i, const char* what) {
    const float v = number(w, i, what);
    // The upper limit also keeps the value exact: a float holds every whole number up to
    // 16,777,216, so the conversion below loses nothing. Whether the index fits the pool is
    // checked in dragItem().
    if (v < 0 || v != std::floor(v) || v > 1e6f)
        throw BadCommand("'" + w[i] + "' is not an index (" + what + ")");
    return size_t(v);
}

// The label a button shows: the first text below it.
std::string labelOf(const eng::Button& b) {
    auto texts = b.object().getComponentsInChildren<eng::Text>();
    return texts.empty() ? std::string() : texts.front()->text;
}

// Every visible text by its object's name; a name that several texts share is prefixed with each one's
// parent path ("Page.Slot0.Level"), so no text hides another.
Json visibleTexts(const eng::World& world) {
    // Two passes, because names must all be counted before the first key is built; otherwise the
    // first of two namesakes would keep its bare name.
    std::vector<const eng::Text*> shown;
    std::map<std::string, int> uses;
    for (const eng::Text* t : world.findObjectsOfType<eng::Text>())
        if (t->isActiveAndEnabled()) {
            shown.push_back(t);
            ++uses[t->object().name()];
        }
    Json texts = Json::object();
    for (const eng::Text* t : shown) {
        std::string key = t->object().name();
        if (uses[key] > 1)
            for (const eng::Transform* p = t->object().transform().parent(); p; p = p->parent())
                key = p->object().name() + "." + key;
        // Siblings of one name under one parent still differ by their order.
        for (int n = 2; texts.contains(key); ++n)
            if (!texts.contains(key + "#" + std::to_string(n))) key += "#" + std::to_string(n);
        // The key is free by now. Three siblings with the path A.Level get A.Level, A.Level#2 and
        // A.Level#3: for the third, n = 2 is found taken and n = 3 is appended, which ends the
        // loop.
        texts[key] = t->text;
    }
    return texts;
}

}  // namespace

// Needs at least one word; answer() turns away an empty line first. The answer starts as ok:true
// and a refusal throws, so a partly filled answer is dropped.
Json Automation::dispatch(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    eng::Engine& e = game_.engine();
    eng::ScriptedInput& in = game_.input();
    Json a{{"ok", true}};
    if (cmd == "frames" || cmd == "seconds") {
        expectWords(w, 2);
        float v = number(w, 1, cmd == "frames" ? "a number of frames" : "a number of seconds");
        double frames = cmd == "frames" ? v : std::round(v / GameApp::frameDelta);
        // Tested before the cast to long, which could not hold every float. The sign is taken from
        // the typed value, since -0.001 seconds would round to zero frames. Fractions are refused
        // for frames but rounded for seconds: "frames 1.5" is an error, "seconds 1.5" runs 90
        // frames.
        if (v < 0 || frames > 10'000'000 || (cmd == "frames" && v != std::floor(v)))
            throw BadCommand("'" + w[1] + "' is out of range");
        const long ran = game_.frames(long(frames));
        a["frame"] = e.time().frameCount();
        // Present only when fewer frames ran than were asked for, so its absence means the full
        // count ran.
        if (ran < long(frames)) a["framesRun"] = ran;
    } else if (cmd == "state") {
        expectWords(w, 1);
        a["scene"] = e.scenes().activeSceneName();
        a["frame"] = e.time().frameCount();
        a["time"] = eng::jsonFloat(e.time().time());
        a["timeScale"] = eng::jsonFloat(e.time().timeScale());
        a["sceneStarting"] = e.scenes().activeSceneStartPending(e.time().frameCount());
        // Sources run in the order they were added and write into this same object, so one that
        // sets a key from above replaces its value.
        for (auto& source : stateSources_) source(a);
    } else if (cmd == "objects") {
        expectWords(w, 1);
        Json roots = Json::array();
        for (const eng::SceneObject* o : e.world().rootObjects()) roots.push_back(describe(*o, true));
        a["objects"] = roots;
    } else if (cmd == "find") {
        expectWords(w, 2);
        const eng::SceneObject* o = e.world().find(w[1]);
        if (!o) throw BadCommand("no active object named '" + w[1] + "'");
        a["object"] = describe(*o, false);
    } else if (cmd == "texts") {
        expectWords(w, 1);
        a["texts"] = visibleTexts(e.world());
    } else if (cmd == "buttons") {
        expectWords(w, 1);
        Json buttons = Json::array();
        for (const eng::Button* b : e.world().findObjectsOfType<eng::Button>())
            if (b->isActiveAndEnabled())
                buttons.push_back({{"name", b->object().name()}, {"label", labelOf(*b)},
                                   {"interactable", b->isInteractable()}});
        a["buttons"] = buttons;
    } else if (cmd == "press") {
        expectWords(w, 2);
        // Keeps the first match: of several visible buttons with one name, the earliest in the
        // world's list is clicked.
        eng::Button* found = nullptr;
        for (eng::Button* b : e.world().findObjectsOfType<eng::Button>())
            if (b->isActiveAndEnabled() && b->object().name() == w[1]) found = found ? found : b;
        if (!found) throw BadCommand("no visible button named '" + w[1] + "'");
        if (!found->isInteractable()) throw BadCommand("button '" + w[1] + "' is not interactable");
        // In a scene built since the last frame nothing has started, so the click would reach no listener
        // (a button that survived the load, started long ago, still works).
        if (e.scenes().activeSceneStartPending(e.time().frameCount()) && !found->started())
            throw BadCommand("button '" + w[1] + "' is not ready: its scene starts with the next frame");
        // Calls the button directly, with no touch and no frame run here. Effects that need time
        // show only after later frames, which is why Autoplay runs some after a purchase.
        found->click();
        a["frame"] = e.time().frameCount();
    } else if (cmd == "touch") {
        // Only the input changes in this branch. The script must run frames between down, move and
        // up for the game to see them apart.
        if (w.size() < 2) throw BadCommand("'touch' needs down, move or up");
        if (w[1] == "down" || w[1] == "move") {
            expectWords(w, 4);
            eng::Vec2 p{number(w, 2, "x"), number(w, 3, "y")};
            if (w[1] == "down") in.touchBegin(0, p);
            else in.touchMove(0, p);
        } else if (w[1] == "up") {
            expectWords(w, 2);
            in.touchEnd(0);
        } else {
            throw BadCommand("'touch' needs down, move or up, not '" + w[1] + "'");
        }
    } else if (cmd == "tap") {
        expectWords(w, 3);
        in.touchBegin(0, {number(w, 1, "x"), number(w, 2, "y")});
        // The frame between the two calls lets the game see the finger down before it is lifted;
        // the second frame lets it see the release.
        game_.frames(1);
        in.touchEnd(0);
        game_.frames(1);
        a["frame"] = e.time().frameCount();
    } else if (cmd == "tap-object") {
        expectWords(w, 2);
        const eng::SceneObject* o = e.world().find(w[1]);
        if (!o) throw BadCommand("no active object named '" + w[1] + "'");
        const Json at = screenPoint(tapPoint(*o));
        if (at.is_null()) throw BadCommand("object '" + w[1] + "' is behind the camera");
        const eng::Vec2 p{at[0].get<float>(), at[1].get<float>()};
        if (p.x < 0 || p.y < 0 || p.x > float(eng::Screen::width()) || p.y > float(eng::Screen::height()))
            throw BadCommand("object '" + w[1] + "' is off the screen at " + at.dump());
        // An ordinary touch at that pixel, so whatever the game finds there gets it, even if that
        // is another object in front.
        in.touchBegin(0, p);
        game_.frames(1);
        in.touchEnd(0);
        game_.frames(1);
        a["screen"] = at;
        a["frame"] = e.time().frameCount();
    } else if (cmd == "key") {
        expectWords(w, 2);
        if (w[1] == "escape") in.press(eng::Key::Escape);
        else if (w[1] == "up") in.press(eng::Key::UpArrow);
        else if (w[1] == "down") in.press(eng::Key::DownArrow);
        else throw BadCommand("'key' takes escape, up or down, not '" + w[1] + "'");
    } else if (cmd == "pref") {
        expectWords(w, 2);
        eng::PreferenceStore& p = eng::Platform::get().prefs();
        // The literal is split because a hex escape takes in every hex digit that follows, and
        // would swallow the "ab" of "absent".
        const std::string marker = "\x01" "absent";
        // The stored type is found by elimination: each getter is given an unlikely default, and
        // getting it back means the value is of another type. A stored 0.5 returns the marker,
        // then INT32_MIN, and is finally read as a float.
        if (!p.hasKey(w[1])) a["value"] = nullptr;
        else if (std::string s = p.getString(w[1], marker); s != marker) a["value"] = s;
        else if (int i = p.getInt(w[1], INT32_MIN); i != INT32_MIN) a["value"] = i;
        else a["value"] = eng::jsonFloat(p.getFloat(w[1]));
    } else if (cmd == "drag-item") {
        expectWords(w, 3);
        return dragItem(index(w, 1, "the item to drag"), index(w, 2, "the item to drop it on"));
    } else if (cmd == "add-money") {
        expectWords(w, 2);
        const float amount = number(w, 1, "an amount");
        if (amount < 0) throw BadCommand("'" + w[1] + "' is negative");
        game::ConsumableManager* money = game::ConsumableManager::Instance();
        if (!money) throw BadCommand("the scene has no currencies");
        money->cleanMoney.Increment(amount);
        a["cleanMoney"] = eng::jsonFloat(money->cleanMoney.value);
    } else if (cmd == "complete-step") {
        // Records a tutorial step as done, as the tutorial would once it ends (the underground waits for Removed).
        expectWords(w, 2);
        const std::optional<game::TutorialStepName> step = game::TutorialStepNameFromText(w[1]);
        if (!step || *step == game::TutorialStepName::None)
            throw BadCommand("'" + w[1] + "' is not a tutorial step");
        game::DataManager* data = game::DataManager::Instance();
        if (!data) throw BadCommand("the scene has no saved record");
        data->CompleteTutorial(*step);
        // Saving is a separate call and comes second, so that the record written includes the
        // step.
        data->SaveData();
        a["completed"] = w[1];
    } else if (cmd == "focus-lost" || cmd == "focus-gained") {
        expectWords(w, 1);
        game_.setFocus(cmd == "focus-gained");
    } else if (cmd == "quit") {
        expectWords(w, 1);
        game_.shutdown();
        // The quit command still gets its answer; run() sees the flag at its next loop test,
        // before reading another line.
        done_ = true;
    } else {
        throw BadCommand("unknown command '" + cmd + "'");
    }
    return a;
}

// The finger goes where the camera shows the partner at the held item's height, so the lifted item ends
// above it whatever the camera's tilt; the last frames re-aim as the item's depth settles.
Json Automation::dragItem(size_t from, size_t onto) {
    constexpr int kMoveFrames = 10;
    constexpr int kAimFrames = 4;
    game::ItemsManager* items = game::ItemsManager::Instance();
    const eng::Camera* camera = eng::Camera::main();
    if (!items || !camera) throw BadCommand("the scene has no merge pool or no main camera");
    const size_t count = items->itemsInScene.size();
    if (from >= count || onto >= count)
        throw BadCommand("the pool holds " + std::to_string(count) + " item(s); indices start at 0");
    if (from == onto) throw BadCommand("an item cannot be dropped on itself");
    // Both items are taken from the list once, so a change in the pool's order during the frames
    // below cannot swap them for others. Either may still vanish, hence the repeated tests.
    const eng::Ref<game::Item> held = items->itemsInScene[from];
    const eng::Ref<game::Item> target = items->itemsInScene[onto];
    if (!held || !target) throw BadCommand("that pool item is gone");

    eng::ScriptedInput& in = game_.input();
    // Worked out afresh on each call, as the camera and both items can move between frames. With
    // the target at (2, 0, 5) and the held item lifted to y = 3, it projects (2, 3, 5).
    auto aim = [&]() -> eng::Vec2 {
        const eng::Camera* cam = eng::Camera::main();
        if (!cam || !held || !target) return {};
        const eng::Vec3 t = target->transform().position();
        return cam->worldToScreenPoint({t.x, held->transform().position().y, t.z}).xy();
    };
    const eng::Vec2 start = camera->worldToScreenPoint(held->transform().position()).xy();
    in.touchBegin(0, start);
    game_.frames(1);
    // Read only after a frame has run, since the game handles the touch in that frame.
    const bool picked = held && held->isHoldingMe;
    if (picked) {
        for (int i = 1; i <= kMoveFrames; ++i) {
            // Covers a growing share of the way to the current aim: from x = 100 towards 300, step
            // 5 of 10 gives 200 and step 10 lands on 300. A moving target bends the path instead
            // of being missed.
            in.touchMove(0, start + (aim() - start) * (float(i) / float(kMoveFrames)));
            game_.frames(1);
        }
        for (int i = 0; i < kAimFrames; ++i) {
            in.touchMove(0, aim());
            game_.frames(1);
        }
    }
    // Lifts the finger even when nothing was picked up, and before the error is thrown; otherwise
    // the next command would begin with it still down.
    in.touchEnd(0);
    game_.frames(1);
    if (!picked) throw BadCommand("pool item " + std::to_string(from) + " could not be picked up");
    Json a{{"ok", true}};
    // ok:true with merging:false means the drag was carried out but the items did not join.
    // Autoplay's mergeOnce() therefore checks both.
    a["merging"] = held && held->isMerging;
    a["frame"] = game_.engine().time().frameCount();
    return a;
}

std::string Automation::handle(const std::string& line) {
    // Error texts quote the line, which may be any bytes: the lenient dump keeps the answer one JSON line.
    return eng::dumpCompact(answer(line));
}

eng::Json Automation::answer(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> w;
    // Splits on whitespace with no quoting, so an object name containing a space arrives as two
    // words and fails the word count.
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) return Json{{"ok", false}, {"error", "empty command"}};
    try {
        // A refusal undoes nothing: a drag that fails to pick up its item has already run its
        // frames.
        return dispatch(w);
    } catch (const BadCommand& ex) {
        return Json{{"ok", false}, {"error", ex.what()}};
    }
}

void Automation::run(std::istream& in, std::ostream& out) {
    std::string line;
    // The stop conditions come before getline, so the loop never waits for another line once the
    // session is over.
    while (!done_ && !game_.stopRequested() && !game_.quitRequested() && std::getline(in, line)) {
        // Blank lines and # comments get no answer, so a client must not wait for one. The blank
        // test has to come first: it guarantees that the second search finds a character to index.
        // Counting \r as blank covers empty lines with Windows endings.
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
            continue;
        // Flushed each time because a client may wait for this answer before sending its next
        // command; it also brings a write failure to light for the test below.
        out << handle(line) << '\n' << std::flush;
        if (!out) {
            eng::Log::error("The automation answers cannot be written (standard output closed); ending the session");
            return;
        }
    }
}

}  // namespace app
