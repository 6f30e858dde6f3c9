#include "app/Automation.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <istream>
#include <memory>
#include <ostream>

#include "app/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Json.h"
#include "engine/platform/Platform.h"

namespace app {
namespace {

using eng::Json;

std::string typeName(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> s(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && s ? std::string(s.get()) : std::string(t.name());
}

Json vec(eng::Vec3 v) { return Json{{"x", eng::jsonFloat(v.x)}, {"y", eng::jsonFloat(v.y)}, {"z", eng::jsonFloat(v.z)}}; }

Json describe(const eng::SceneObject& o, bool withChildren) {
    Json j;
    j["name"] = o.name();
    j["active"] = o.activeInHierarchy();
    if (!o.tag().empty()) j["tag"] = o.tag();
    j["position"] = vec(o.transform().position());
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

Json error(std::string text) { return Json{{"ok", false}, {"error", std::move(text)}}; }

float number(const Json& cmd, const char* key) {
    if (!cmd.contains(key) || !cmd[key].is_number()) throw std::invalid_argument(std::string("needs a number \"") + key + "\"");
    double v = cmd[key].get<double>();
    if (!std::isfinite(v)) throw std::invalid_argument(std::string("\"") + key + "\" must be finite");
    return float(v);
}

}  // namespace

std::string Automation::handle(const std::string& line) {
    Json cmd = Json::parse(line, nullptr, false);
    if (cmd.is_discarded() || !cmd.is_object()) return error("not a JSON object").dump();
    if (!cmd.contains("cmd") || !cmd["cmd"].is_string()) return error("missing \"cmd\"").dump();
    const std::string name = cmd["cmd"].get<std::string>();
    eng::Engine& e = game_.engine();
    eng::ScriptedInput& in = game_.input();
    Json answer{{"ok", true}};
    try {
        if (name == "frames") {
            long n = long(number(cmd, "n"));
            if (n < 0 || n > 10'000'000) return error("\"n\" must be between 0 and 10000000").dump();
            game_.frames(n);
        } else if (name == "seconds") {
            float s = number(cmd, "s");
            if (s < 0 || s > 1e6f) return error("\"s\" must be between 0 and 1000000").dump();
            game_.frames(long(std::lround(s / GameApp::frameDelta)));
        } else if (name == "press") {
            in.pointerPress({number(cmd, "x"), number(cmd, "y")});
        } else if (name == "move") {
            in.pointerMove({number(cmd, "x"), number(cmd, "y")});
        } else if (name == "release") {
            in.pointerRelease();
        } else if (name == "tap") {
            in.pointerPress({number(cmd, "x"), number(cmd, "y")});
            game_.frames(1);
            in.pointerRelease();
            game_.frames(1);
        } else if (name == "key") {
            std::string k = cmd.value("key", "");
            if (k == "Escape") in.press(eng::Key::Escape);
            else if (k == "Up") in.press(eng::Key::UpArrow);
            else if (k == "Down") in.press(eng::Key::DownArrow);
            else return error("\"key\" must be Escape, Up or Down").dump();
        } else if (name == "focus") {
            if (!cmd.contains("focused") || !cmd["focused"].is_boolean()) return error("needs \"focused\": true|false").dump();
            e.app().notifyFocus(cmd["focused"].get<bool>());
        } else if (name == "state") {
            answer["scene"] = e.scenes().activeSceneName();
            answer["frame"] = e.time().frameCount();
            answer["time"] = eng::jsonFloat(e.time().time());
            answer["timeScale"] = eng::jsonFloat(e.time().timeScale());
            Json roots = Json::array();
            for (const eng::SceneObject* o : e.world().rootObjects()) roots.push_back(describe(*o, true));
            answer["objects"] = roots;
        } else if (name == "find") {
            std::string n = cmd.value("name", "");
            const eng::SceneObject* o = e.world().find(n);
            if (!o) return error("no active object named '" + n + "'").dump();
            answer["object"] = describe(*o, false);
        } else if (name == "pref") {
            std::string k = cmd.value("key", "");
            eng::PreferenceStore& p = eng::Platform::get().prefs();
            if (!p.hasKey(k)) answer["value"] = nullptr;
            else if (!p.getString(k).empty()) answer["value"] = p.getString(k);
            else answer["value"] = eng::jsonFloat(p.getFloat(k));
        } else if (name == "quit") {
            game_.shutdown();
            done_ = true;
        } else {
            return error("unknown command '" + name + "'").dump();
        }
    } catch (const std::invalid_argument& ex) {
        return error(ex.what()).dump();
    }
    if (name != "state" && name != "find" && name != "pref") {
        answer["frame"] = e.time().frameCount();
    }
    return answer.dump();
}

void Automation::run(std::istream& in, std::ostream& out, const volatile std::sig_atomic_t& stop) {
    std::string line;
    while (!done_ && !stop && !game_.quitRequested() && std::getline(in, line)) {
        if (line.empty()) continue;
        out << handle(line) << '\n' << std::flush;
    }
}

}  // namespace app
