/*
 * Turns a JSON description into a lookup from sprite names to shapes. load() reads the file and
 * hands its text to parse(), which checks each known field and throws a std::runtime_error naming
 * the file and field at the first mistake. shape() then tries the exact name, the longest matching
 * prefix and finally the fallback, so every name gets a shape. A separate ordered list serves text
 * sprites by index.
 */
#include "engine/platform/sdl/SpriteBook.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {

// Gives messages such as "book.json: field 'sprites.coin.color': must be ...". Being noreturn, it
// lets kindNamed end without a return value.
[[noreturn]] void fail(const std::string& file, const std::string& field, const std::string& what) {
    throw std::runtime_error(file + ": field '" + field + "': " + what);
}

// Compares names exactly, case included. The error text below lists the names by hand, so a new
// kind goes into both the table and the message.
SpriteShape::Kind kindNamed(const std::string& name, const std::string& file, const std::string& field) {
    static const std::pair<const char*, SpriteShape::Kind> kinds[] = {
        {"rect", SpriteShape::Kind::Rect},         {"roundRect", SpriteShape::Kind::RoundRect},
        {"circle", SpriteShape::Kind::Circle},     {"ring", SpriteShape::Kind::Ring},
        {"triangle", SpriteShape::Kind::Triangle}, {"diamond", SpriteShape::Kind::Diamond},
        {"star", SpriteShape::Kind::Star},         {"hexagon", SpriteShape::Kind::Hexagon},
        {"nut", SpriteShape::Kind::Nut},           {"drop", SpriteShape::Kind::Drop},
        {"lightning", SpriteShape::Kind::Lightning}, {"gear", SpriteShape::Kind::Gear},
        {"ticket", SpriteShape::Kind::Ticket},     {"ingot", SpriteShape::Kind::Ingot},
        {"lump", SpriteShape::Kind::Lump},         {"screw", SpriteShape::Kind::Screw},
        {"padlock", SpriteShape::Kind::Padlock},
    };
    for (const auto& [n, k] : kinds)
        if (name == n) return k;
    fail(file, field,
         "unknown shape \"" + name + "\" (rect, roundRect, circle, ring, triangle, diamond, star, hexagon, nut, drop, lightning, "
         "gear, ticket, ingot, lump, screw, padlock)");
}

// Reads one shape for any section. A missing member keeps SpriteShape's default, so an empty
// object is valid; unknown members are ignored. The field path grows with each level to point
// errors at the exact spot.
SpriteShape readShape(const Json& j, const std::string& file, const std::string& field) {
    if (!j.is_object()) fail(file, field, "must be an object");
    SpriteShape s;
    if (const Json* k = detail::findMember(j, "shape")) {
        if (!k->is_string()) fail(file, field + ".shape", "must be a string");
        s.kind = kindNamed(k->get<std::string>(), file, field + ".shape");
    }
    if (const Json* c = detail::findMember(j, "color")) {
        // Length and element types are checked before any element is read. Three numbers mean an
        // opaque colour: [1, 0, 0] becomes (1, 0, 0, 1).
        bool ok = c->is_array() && (c->size() == 3 || c->size() == 4) &&
                  std::all_of(c->begin(), c->end(), [](const Json& v) { return v.is_number(); });
        if (!ok) fail(file, field + ".color", "must be [r, g, b] or [r, g, b, a] in 0..1");
        s.color = {(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(),
                   c->size() == 4 ? (*c)[3].get<float>() : 1.0f};
    }
    if (const Json* p = detail::findMember(j, "param")) {
        if (!p->is_number()) fail(file, field + ".param", "must be a number");
        // Out-of-range numbers are pulled in, not refused: 1.5 becomes 1.
        s.param = clamp01(p->get<float>());
    }
    if (const Json* f = detail::findMember(j, "flipY")) {
        if (!f->is_boolean()) fail(file, field + ".flipY", "must be true or false");
        s.flipY = f->get<bool>();
    }
    return s;
}

}  // namespace

SpriteBook::SpriteBook() = default;

// A file that cannot be opened is only a warning and yields an empty book, whereas one that opens
// with bad contents throws from parse().
SpriteBook SpriteBook::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::warning("No sprite book at '" + file.string() + "': sprites draw as plain rectangles.");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

// Needs no disk; the file name serves the messages alone. The book is a local until the end, so a
// throw leaves the caller without a half-filled one.
SpriteBook SpriteBook::parse(std::string_view jsonText, const std::string& file) {
    std::string error;
    std::optional<Json> doc = parseJson(jsonText, &error);
    if (!doc) throw std::runtime_error(file + ": not valid JSON: " + error);
    if (!doc->is_object()) fail(file, "(root)", "must be an object");
    SpriteBook book;
    // All sections are optional. Without this one the fallback stays as the default constructor
    // left it.
    if (const Json* d = detail::findMember(*doc, "default")) book.fallback_ = readShape(*d, file, "default");
    if (const Json* s = detail::findMember(*doc, "sprites")) {
        if (!s->is_object()) fail(file, "sprites", "must be an object of name: shape");
        for (auto it = s->begin(); it != s->end(); ++it)
            book.exact_[it.key()] = readShape(it.value(), file, "sprites." + it.key());
    }
    if (const Json* p = detail::findMember(*doc, "prefixes")) {
        if (!p->is_object()) fail(file, "prefixes", "must be an object of prefix: shape");
        for (auto it = p->begin(); it != p->end(); ++it)
            book.prefixes_.emplace_back(it.key(), readShape(it.value(), file, "prefixes." + it.key()));
        // Longest first lets shape() stop at its first hit: with "coin" and "coin_gold", the name
        // "coin_gold_1" gets the second. The search relies on this order, so anything that adds
        // prefixes later has to sort again.
        std::stable_sort(book.prefixes_.begin(), book.prefixes_.end(),
                         [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    }
    if (const Json* t = detail::findMember(*doc, "textSprites")) {
        if (!t->is_array()) fail(file, "textSprites", "must be an array of sprite names");
        for (size_t i = 0; i < t->size(); ++i) {
            if (!(*t)[i].is_string())
                fail(file, "textSprites[" + std::to_string(i) + "]", "must be a string");
            // The position in the array is the index textSpriteName() takes, so reordering the
            // JSON list changes which name an index means.
            book.textSprites_.push_back((*t)[i].get<std::string>());
        }
    }
    return book;
}

// The returned reference points into the book and must not outlive it.
const SpriteShape& SpriteBook::shape(std::string_view name) const {
    if (auto it = exact_.find(std::string(name)); it != exact_.end()) return it->second;
    for (const auto& [prefix, s] : prefixes_)
        if (name.substr(0, prefix.size()) == prefix) return s;
    return fallback_;
}

const std::string& SpriteBook::textSpriteName(int index) const {
    // Static, so the reference returned for an index outside the list stays valid after the call.
    static const std::string none;
    // The negative case is tested first, because the cast would turn -1 into a huge size_t.
    if (index < 0 || size_t(index) >= textSprites_.size()) return none;
    return textSprites_[size_t(index)];
}

}  // namespace eng
