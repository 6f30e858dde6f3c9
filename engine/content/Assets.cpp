/*
 * Turns references into loaded assets: a known reference returns its entry, a new one is parsed,
 * checked, listed and then filled in. Reading fields can load further assets through the same
 * object, so loading is re-entrant and entries_ may grow in the middle of it. Problems are
 * collected in the read context and thrown together, first for the file's outer shape, then for
 * its fields.
 */
#include "engine/content/Assets.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/platform/Json.h"

namespace eng {
namespace {

struct Kind {
    std::string_view kind;
    std::string_view folder;
};
// Reference prefix and the folder it stands for; loading and referenceOfFile() both use this
// table, so the two directions agree.
constexpr Kind kKinds[] = {{"asset", "assets"}, {"prefab", "prefabs"}};

// The path is joined to the content root, so a leading slash and any ".." are refused to keep it
// below that folder. "items/fuel" passes; "items/", "a//b" and "../x" do not. Backslashes and
// spaces fail the character test.
bool validPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.find("//") != std::string_view::npos || path.find("..") != std::string_view::npos) return false;
    return std::all_of(path.begin(), path.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '/' || c == '.';
    });
}

std::string baseName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

Assets::Assets(std::string contentRoot, const ContentTypes& types)
    : root_(std::move(contentRoot)), types_(&types) {}

Assets::~Assets() = default;

std::vector<Asset*> Assets::loaded() const {
    std::vector<Asset*> out;
    for (const Entry& e : entries_) out.push_back(e.asset.get());
    return out;
}

std::string Assets::referenceOfFile(std::string_view relativePath) {
    constexpr std::string_view kExtension = ".json";
    // The path must be longer than the extension alone.
    if (relativePath.size() <= kExtension.size() || !relativePath.ends_with(kExtension)) return {};
    relativePath.remove_suffix(kExtension.size());
    // "assets/items/fuel" matches the folder "assets" and becomes "asset:items/fuel". The slash
    // test keeps a folder such as "assets2" from matching.
    for (const Kind& k : kKinds)
        if (relativePath.size() > k.folder.size() + 1 && relativePath.starts_with(k.folder) &&
            relativePath[k.folder.size()] == '/')
            return std::string(k.kind) + ":" + std::string(relativePath.substr(k.folder.size() + 1));
    return {};
}

Asset& Assets::load(std::string_view reference) {
    // The whole reference is compared, suffix included, which is what gives each "#key" its own
    // instance.
    for (const Entry& e : entries_)
        if (e.reference == reference) return *e.asset;
    return loadNew(std::string(reference));
}

Asset& Assets::loadNew(const std::string& reference) {
    const size_t colon = reference.find(':');
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
        if (colon != std::string::npos && reference.compare(0, colon, k.kind) == 0) kind = &k;
    // For "asset:upgrades/p1_organs#s1" the colon is at 5 and the '#' at 24, so 24 - 5 - 1 = 18
    // characters are taken: "upgrades/p1_organs". Without a '#' the count wraps to a huge value
    // and substr stops at the end of the string.
    const std::string path = reference.substr(colon + 1, reference.find('#') - colon - 1);
    if (!kind || !validPath(path))
        throw ContentError({"'" + reference + "' is not a content reference (\"asset:folder/name\" or " +
                            "\"prefab:folder/name\")"});

    const std::string file = std::string(kind->folder) + "/" + path + ".json";
    std::ifstream in(root_ + "/" + file, std::ios::binary);
    if (!in)
        throw ContentError({file + ": cannot be read (wanted as '" + reference + "'); is the file missing?"});
    std::stringstream text;
    text << in.rdbuf();
    std::string parseError;
    const std::optional<eng::Json> json = eng::parseJson(text.str(), &parseError);
    if (!json) throw ContentError({file + ": is not valid JSON (" + parseError + ")"});

    ReadContext context;
    context.file = file;
    context.assets = this;
    context.types = types_;
    std::string typeName, name;
    FieldReader top(context, *json);
    top("type", typeName, Required{}, NotEmpty{});
    top("name", name, Required{}, NotEmpty{});
    // The key is accepted here and read later, since its reader depends on the type.
    top.accept("fields");
    top.rejectUnknownKeys();
    const ContentTypes::AssetType* type = typeName.empty() ? nullptr : types_->asset(typeName);
    if (!typeName.empty() && !type)
        top.fail("type", "names no asset class the game knows: '" + typeName + "'");
    // The name is checked against the last path part without the "#key", so all instances of a
    // file share one name.
    if (!name.empty() && name != baseName(path))
        top.fail("name", "must be the file's name, '" + baseName(path) + "'");
    const auto fields = json->is_object() ? json->find("fields") : json->end();
    if (json->is_object() && fields == json->end()) top.fail("fields", "is missing");
    if (json->is_object() && fields != json->end() && !fields->is_object())
        top.fail("fields", "must be an object");
    // Nothing has been listed yet, so there is nothing to undo. Past this point the type is known
    // and fields is an object.
    if (!context.problems.empty()) throw ContentError(std::move(context.problems));

    // Listed before its fields are read, so references back to it (directly or through others) find it.
    const size_t mark = entries_.size();
    entries_.push_back({reference, type->create()});
    // Refers to the heap object, not the entry, so it stays valid when nested loads make entries_
    // reallocate.
    Asset& asset = *entries_.back().asset;
    asset.name_ = name;
    asset.reference_ = reference;
    asset.file_ = file;
    FieldReader reader(context, *fields, "");
    type->read(asset, reader);
    if (!context.problems.empty()) {
        // Whatever loaded meanwhile may point at the broken asset; none of it stays.
        entries_.resize(mark);
        throw ContentError(std::move(context.problems));
    }
    return asset;
}

}  // namespace eng
