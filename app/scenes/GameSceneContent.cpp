/*
 * Reads the scene's settings from a JSON file into plain structs and checks them on the way. Load
 * parses the file and wraps each section in a Fields object, whose readers return a typed value or
 * throw an error with the file and the full path of the field. Reading stops at the first fault,
 * so a caller gets either complete content or an exception. Shipped loads the game's own file once
 * and shares the result.
 */
#include "app/scenes/GameSceneContent.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/platform/Json.h"

namespace game {
namespace {

using eng::Json;

// Field access that names the file and the field in every complaint.
class Fields {
public:
    // Keeps references to the file name and the JSON object, so both must outlive the Fields; only
    // the path is copied.
    Fields(const std::string& file, const Json& object, std::string path = {})
        : file_(file), object_(object), path_(std::move(path)) {}

    // Does not return, which lets the readers use a value right after their check without an else
    // branch.
    [[noreturn]] void fail(const std::string& key, const std::string& what) const {
        throw std::runtime_error(file_ + ": '" + at(key) + "' " + what);
    }
    // Returns null only for an absent key. A key whose value is JSON null is found and gives a
    // pointer to that null.
    const Json* find(const std::string& key) const {
        const auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    const Json& need(const std::string& key) const {
        const Json* v = find(key);
        if (!v) fail(key, "is missing");
        return *v;
    }
    // Extends the path for the nested object, so a fault in position inside camera is reported as
    // 'camera.position'.
    Fields object(const std::string& key) const {
        const Json& v = need(key);
        if (!v.is_object()) fail(key, "must be an object");
        return Fields(file_, v, at(key));
    }
    // The fallback covers an absent key only. A value of the wrong type, JSON null included, is an
    // error even when there is a fallback; without a fallback the key is required.
    float number(const std::string& key, std::optional<float> fallback = std::nullopt) const {
        const Json* v = find(key);
        if (!v && fallback) return *fallback;
        if (!v) fail(key, "is missing");
        if (!v->is_number()) fail(key, "must be a number");
        return v->get<float>();
    }
    bool boolean(const std::string& key, bool fallback) const {
        const Json* v = find(key);
        if (!v) return fallback;
        if (!v->is_boolean()) fail(key, "must be true or false");
        return v->get<bool>();
    }
    std::string text(const std::string& key) const {
        const Json& v = need(key);
        if (!v.is_string()) fail(key, "must be a string");
        return v.get<std::string>();
    }
    // Here JSON null counts as absent, unlike in number and boolean. Other types are errors.
    std::optional<std::string> optionalText(const std::string& key) const {
        const Json* v = find(key);
        if (!v || v->is_null()) return std::nullopt;
        if (!v->is_string()) fail(key, "must be a string or absent");
        return v->get<std::string>();
    }
    // The length must match exactly: for a count of 2, both [1] and [1, 2, 3] are rejected. The
    // vec and color readers rely on this when they index the result without a check.
    std::vector<float> numbers(const std::string& key, size_t count) const {
        const Json& v = need(key);
        if (!v.is_array() || v.size() != count)
            fail(key, "must be an array of " + std::to_string(count) + " numbers");
        std::vector<float> out;
        for (const Json& e : v) {
            if (!e.is_number()) fail(key, "must be an array of " + std::to_string(count) + " numbers");
            out.push_back(e.get<float>());
        }
        return out;
    }
    eng::Vec2 vec2(const std::string& key) const {
        const auto n = numbers(key, 2);
        return {n[0], n[1]};
    }
    eng::Vec3 vec3(const std::string& key) const {
        const auto n = numbers(key, 3);
        return {n[0], n[1], n[2]};
    }
    // Takes the four numbers in order and checks no range.
    eng::Color color(const std::string& key) const {
        const auto n = numbers(key, 4);
        return {n[0], n[1], n[2], n[3]};
    }
    std::string at(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    const Json& json() const { return object_; }
    const std::string& file() const { return file_; }

private:
    const std::string& file_;
    const Json& object_;
    std::string path_;
};

}  // namespace

// Calls without a fallback mark required fields, and those with one mark optional fields. The
// sections themselves are required either way: an empty applicationSetup object gives 2.5, but
// leaving out the section throws.
GameSceneContent GameSceneContent::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path +
                                 ": cannot be opened; the game scene needs it (reinstall the content)");
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string error;
    const std::optional<Json> parsed = eng::parseJson(buffer.str(), &error);
    if (!parsed || !parsed->is_object())
        throw std::runtime_error(path + ": is not a JSON object (" + error + ")");

    // The Fields objects point into parsed and path, which both live until the function returns.
    const Fields root(path, *parsed);
    GameSceneContent c;
    const Fields camera = root.object("camera");
    c.camera.position = camera.vec3("position");
    c.camera.rotation = camera.vec3("rotation");
    c.camera.orthographic = camera.boolean("orthographic", false);
    c.camera.fieldOfView = camera.number("fieldOfView", 60.0f);
    c.camera.orthographicSize = camera.number("orthographicSize", 5.0f);

    const Fields canvas = root.object("canvas");
    c.canvas.referenceResolution = canvas.vec2("referenceResolution");
    c.canvas.matchWidthOrHeight = canvas.number("matchWidthOrHeight", 0.0f);

    c.camPosMultiplier = root.object("applicationSetup").number("camPosMultiplier", 2.5f);

    const Fields consumables = root.object("consumables");
    c.dirtyMoneyTotalRate = consumables.number("dirtyMoneyTotalRate", 0.0f);
    c.canIncreaseDirtyMoney = consumables.boolean("canIncreaseDirtyMoney", false);

    const Fields library = root.object("library");
    c.library.greyColor = library.color("greyColor");
    c.library.greenColor = library.color("greenColor");
    c.library.greenButton = library.text("greenButton");
    c.library.greyButton = library.text("greyButton");
    c.library.fire = library.text("fire");
    c.library.coin = library.text("coin");
    c.library.finger = library.text("finger");
    try {
        c.library.itemBounce = eng::curveFromJson(library.need("itemBounce"));
    } catch (const std::runtime_error& e) {
        // Puts the file and field in front of the curve reader's own message. A missing key also
        // passes through here, since need throws the same type inside the try.
        library.fail("itemBounce", std::string("is not a curve: ") + e.what());
    }

    const Fields loading = root.object("loadingScreen");
    c.loadingScreen.waitTime = loading.number("waitTime", 0.05f);
    // Read as a float and cut toward zero, so 100.7 becomes 100.
    c.loadingScreen.sortOrder = static_cast<int>(loading.number("sortOrder", 100.0f));
    const Json& elements = loading.need("elements");
    if (!elements.is_array()) loading.fail("elements", "must be an array");
    for (size_t i = 0; i < elements.size(); ++i) {
        // Builds the path by hand because Fields knows keys but not array indexes. A bad name in
        // the third element is reported as 'loadingScreen.elements[2].name'.
        const std::string where = loading.at("elements") + "[" + std::to_string(i) + "]";
        if (!elements[i].is_object()) throw std::runtime_error(path + ": '" + where + "' must be an object");
        const Fields e(path, elements[i], where);
        LoadingElementContent element;
        element.name = e.text("name");
        element.image = e.optionalText("image");
        element.text = e.optionalText("text");
        element.position = e.vec2("position");
        // Without the key the struct's default size stays. A size that is present must be two
        // numbers.
        if (e.find("size")) element.size = e.vec2("size");
        c.loadingScreen.elements.push_back(std::move(element));
    }
    return c;
}

// Loads on the first call and returns the same object afterwards. If Load throws, nothing is
// stored, and the next call tries again.
const GameSceneContent& GameSceneContent::Shipped() {
    static const GameSceneContent content =
        Load(std::string(ASCENTIA_CONTENT_DIR) + "/scenes/GameScene.json");
    return content;
}

}  // namespace game
