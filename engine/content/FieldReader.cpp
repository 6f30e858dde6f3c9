/*
 * Turns JSON values into field values and records failures as text lines in the shared
 * ReadContext, so one pass can report many mistakes. The templates in the header take a key, pick
 * a reader by field type and pass the value on with its path. The plain readers here write their
 * output only on success, so a bad value leaves the field as it was. References resolve through
 * the context's assets and scene, and a null result means the problem is already recorded. Unknown
 * keys can be rejected only after the fields have been visited, because that is when the accepted
 * keys are gathered.
 */
#include "engine/content/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/content/Assets.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentTypes.h"

namespace eng {
namespace {

// Quotes the offending JSON in a message, kept to 60 bytes: longer text is cut to 57 and gets
// three dots.
std::string shown(const eng::Json& j) {
    std::string text = eng::dumpCompact(j);
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

// Gives 0 to 15, or -1 for a character that is not a hex digit, which readColor tests for.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "@Pool.Box:BoxCollider[1]" -> object "Pool.Box", type "BoxCollider", index 1.
struct SceneReference {
    std::string object;
    std::string type;
    int index = 0;
    bool valid = false;
};

// Returns with valid still false as soon as the text breaks the form. Object or index may already
// be filled by then, so callers must test valid first. An empty type with valid set means the
// reference names an object.
SceneReference parseSceneReference(const std::string& text) {
    SceneReference r;
    if (text.size() < 2 || text[0] != '@') return r;
    const size_t colon = text.find(':');
    // In "@Pool.Box:BoxCollider" the colon is at 9, so 8 characters are taken after the '@'.
    // Without a colon the rest of the text is the object.
    r.object = text.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
    if (r.object.empty()) return r;
    if (colon != std::string::npos) {
        std::string type = text.substr(colon + 1);
        const size_t open = type.find('[');
        if (open != std::string::npos) {
            // The bracket must close at the very end and hold at least one character.
            // "BoxCollider[1]" has open 11 and size 14, and 13 > 13 is false, so it passes;
            // "BoxCollider[]" has size 13, and 13 > 12 rejects it.
            if (type.back() != ']' || open + 2 > type.size() - 1) return r;
            const std::string digits = type.substr(open + 1, type.size() - open - 2);
            if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return r;
            r.index = std::stoi(digits);
            type.resize(open);
        }
        if (type.empty()) return r;
        r.type = std::move(type);
    }
    r.valid = true;
    return r;
}

}  // namespace

// Keeps references to the context and the JSON, so both must outlive the reader. A value that is
// not an object is reported once here; take and rejectUnknownKeys then stay quiet about it.
FieldReader::FieldReader(ReadContext& context, const eng::Json& object, std::string path)
    : context_(context), object_(object), path_(std::move(path)) {
    if (!object_.is_object())
        problem(path_, (path_.empty() ? "expected a JSON object, not " : "must be an object, not ") +
                           shown(object_));
}

std::string FieldReader::pathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

// Builds file, location, field and message into one line. The message continues the sentence begun
// by the field name, hence wordings such as "must be"; with an empty path the field part is left
// out.
void FieldReader::problem(const std::string& path, std::string_view message) {
    std::string line = context_.file + ": " + context_.location;
    if (!path.empty()) line += "field '" + path + "' ";
    line += message;
    context_.problems.push_back(std::move(line));
}

// The field is named relative to this object: in a reader at "items[0]", "count" is reported as
// "items[0].count".
void FieldReader::fail(std::string_view field, std::string_view message) {
    problem(pathOf(field), message);
}

const eng::Json* FieldReader::take(std::string_view key) {
    // Recorded before the lookup, so the key counts as declared even if it is absent or its value
    // turns out bad. The returned pointer refers into the JSON and is null when the key is absent.
    accept(key);
    if (!object_.is_object()) return nullptr;
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

void FieldReader::accept(std::string_view key) {
    accepted_.emplace_back(key);
}

// Call this after the fields have been visited and the caller's own keys accepted; any key not
// recorded by then is reported.
void FieldReader::rejectUnknownKeys() {
    if (!object_.is_object()) return;
    for (const auto& [key, value] : object_.items())
        if (std::find(accepted_.begin(), accepted_.end(), key) == accepted_.end())
            problem(pathOf(key), "is not a field of this object");
}

// Tests unsigned numbers first, since a large one could change value when fetched as int64_t.
// 3000000000 exceeds the int maximum and is reported, as is 3.0, which JSON holds as a
// floating-point number.
void FieldReader::readInt(const eng::Json& j, int& out, const std::string& path) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u <= uint64_t(std::numeric_limits<int>::max())) {
            out = int(u);
            return;
        }
    } else if (j.is_number_integer()) {
        const auto i = j.get<int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
            out = int(i);
            return;
        }
    }
    problem(path, "must be a whole number, not " + shown(j));
}

void FieldReader::readFloat(const eng::Json& j, float& out, const std::string& path) {
    if (j.is_number()) {
        const double d = j.get<double>();
        // Checked as a double before narrowing: 1e39 is finite there but beyond float's range, so
        // it is reported.
        if (std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<float>::max())) {
            out = float(d);
            return;
        }
    }
    problem(path, "must be a number, not " + shown(j));
}

void FieldReader::readString(const eng::Json& j, std::string& out, const std::string& path) {
    if (j.is_string())
        out = j.get<std::string>();
    else
        problem(path, "must be a string, not " + shown(j));
}

// Gives the position of the matching name, which the caller casts to the enumeration, so names
// must be listed in the order of the enumerators' values. Matching is exact, including case.
void FieldReader::readEnum(const eng::Json& j, std::span<const std::string_view> names, int& out,
                           const std::string& path) {
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == text) {
                out = int(i);
                return;
            }
    }
    std::string list;
    for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    problem(path, "must be one of " + list + ", not " + shown(j));
}

void FieldReader::readFloats(const eng::Json& j, float* out, size_t count, const std::string& path) {
    // The whole array is checked before anything is written, so [1, 2, "x"] does not leave a
    // vector half changed.
    const bool fits =
        j.is_array() && j.size() == count && std::all_of(j.begin(), j.end(), [](const eng::Json& e) {
            return e.is_number() && std::isfinite(e.get<double>());
        });
    if (!fits) {
        problem(path, "must be an array of " + std::to_string(count) + " numbers, not " + shown(j));
        return;
    }
    for (size_t i = 0; i < count; ++i) out[i] = j[i].get<float>();
}

void FieldReader::readColor(const eng::Json& j, eng::Color& out, const std::string& path) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 255, so the seven-character form is opaque. "#FF8000" gives 255,
            // 128, 0, 255.
            uint8_t bytes[4] = {0, 0, 0, 255};
            bool ok = true;
            for (size_t i = 1; i < s.size(); i += 2) {
                const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
                // A bad digit makes the byte below meaningless, but ok then keeps the bytes from
                // being used.
                if (hi < 0 || lo < 0) ok = false;
                bytes[(i - 1) / 2] = uint8_t(hi * 16 + lo);
            }
            if (ok) {
                out = eng::Color::bytes(bytes[0], bytes[1], bytes[2], bytes[3]);
                return;
            }
        }
    }
    problem(path, "must be a colour \"#RRGGBBAA\", not " + shown(j));
}

void FieldReader::readCurve(const eng::Json& j, eng::Curve& out, const std::string& path) {
    try {
        // If curveFromJson throws, the assignment never happens and the old curve stays.
        out = eng::curveFromJson(j);
    } catch (const std::runtime_error& e) {
        problem(path, std::string("is not a curve (") + e.what() + ")");
    }
}

void FieldReader::readName(const eng::Json& j, std::string_view prefix, std::string& out,
                           const std::string& path) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        // An empty string is accepted and clears the name, whereas the prefix with nothing after
        // it is a problem.
        if (s.empty()) {
            out.clear();
            return;
        }
        if (s.size() > prefix.size() && s.compare(0, prefix.size(), prefix) == 0) {
            out = s.substr(prefix.size());
            return;
        }
    }
    problem(path, "must be \"" + std::string(prefix) + "name\", not " + shown(j));
}

// Unlike readName, whose prefix is used as given, this adds the colon to kind. The caller still
// has to check that the loaded asset has the class its field wants.
Asset* FieldReader::resolveAsset(const eng::Json& j, std::string_view kind, const std::string& path) {
    const std::string prefix = std::string(kind) + ":";
    if (!j.is_string() || j.get_ref<const std::string&>().compare(0, prefix.size(), prefix) != 0) {
        problem(path, "must be a reference \"" + prefix + "folder/name\", not " + shown(j));
        return nullptr;
    }
    const auto& reference = j.get_ref<const std::string&>();
    if (!context_.assets) {
        problem(path, "refers to '" + reference + "', but nothing loads assets here");
        return nullptr;
    }
    try {
        return &context_.assets->load(reference);
    } catch (const ContentError& e) {
        // The line for this field goes in first, so the asset's own problems follow it, indented
        // as its details.
        problem(path, "refers to '" + reference + "', which cannot be loaded:");
        for (const std::string& line : e.problems()) context_.problems.push_back("  " + line);
        return nullptr;
    }
}

eng::SceneObject* FieldReader::resolveObject(const eng::Json& j, const std::string& path) {
    const SceneReference r = j.is_string() ? parseSceneReference(j.get<std::string>()) : SceneReference{};
    // A reference with a type names a component, so it is refused here even if its object exists.
    if (!r.valid || !r.type.empty()) {
        problem(path, "must be an object reference \"@Object.Child\", not " + shown(j));
        return nullptr;
    }
    if (!context_.scene) {
        problem(path, "refers to a scene object, which only scene files may do");
        return nullptr;
    }
    eng::SceneObject* object = context_.scene->object(r.object);
    if (!object) problem(path, "refers to '@" + r.object + "', which is not in the scene");
    return object;
}

// Counterpart of resolveObject: here the type is required. The result is the base class, and the
// caller narrows it.
eng::Component* FieldReader::resolveComponent(const eng::Json& j, const std::string& path) {
    const SceneReference r = j.is_string() ? parseSceneReference(j.get<std::string>()) : SceneReference{};
    if (!r.valid || r.type.empty()) {
        problem(path, "must be a component reference \"@Object.Child:Type\", not " + shown(j));
        return nullptr;
    }
    if (!context_.scene) {
        problem(path, "refers to a scene component, which only scene files may do");
        return nullptr;
    }
    const eng::SceneObject* object = context_.scene->object(r.object);
    if (!object) {
        problem(path, "refers to '@" + r.object + "', which is not in the scene");
        return nullptr;
    }
    eng::Component* c = context_.scene->component(*object, r.type, r.index);
    if (!c) problem(path, "refers to " + shown(j) + ", but '@" + r.object + "' has no such component");
    return c;
}

void FieldReader::readCall(const eng::Json& j, eng::ComponentCall& out, const std::string& path) {
    // The order matters: both keys must be known to exist before j["call"] is read. With both
    // present, a size of 2 also rules out extra keys.
    if (!j.is_object() || !j.contains("target") || !j.contains("call") || !j["call"].is_string() ||
        j.size() != 2) {
        problem(path, "must be {\"target\": \"@Object:Type\", \"call\": \"Method\"}, not " + shown(j));
        return;
    }
    eng::Component* target = resolveComponent(j["target"], path + ".target");
    if (!target) return;
    const std::string call = j["call"].get<std::string>();
    const ContentTypes::ComponentType* type = context_.types ? context_.types->componentOf(*target) : nullptr;
    const std::function<void(eng::Component&)>* action = type ? type->action(call) : nullptr;
    // Also reached when the context has no types or the target's class is not registered; the
    // message then says that no calls are offered.
    if (!action) {
        std::string offered;
        if (type)
            for (const auto& [name, run] : type->actions) offered += (offered.empty() ? "" : ", ") + name;
        problem(path + ".call",
                "names '" + call + "', which " + shown(j["target"]) + " does not offer" +
                    (offered.empty() ? " (it offers no calls)" : " (it offers " + offered + ")"));
        return;
    }
    // Filled together once all checks have passed, so a failed read never leaves a target without
    // its action.
    out.target = target;
    out.call = call;
    out.action = *action;
}

// Used when a reference resolves but its class does not fit. The wanted class goes by its content
// name, with a general wording if that name is empty.
void FieldReader::wrongClass(const std::string& path, const eng::Json& j, std::type_index wanted) {
    std::string name = context_.types ? context_.types->nameOf(wanted) : std::string();
    problem(path, "refers to " + shown(j) + ", which is not " +
                      (name.empty() ? "what this field takes" : "a " + name));
}

}  // namespace eng
