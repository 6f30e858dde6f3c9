// Assets: the designer data assets of one content folder, each loaded on first use and kept, one instance per
// reference, until the Assets object goes (for Assets::shared(), the end of the process). "asset:items/fuel"
// is the file assets/items/fuel.json, "prefab:items/coal_1" is prefabs/items/coal_1.json; a "#key" suffix
// ("asset:upgrades/p1_organs#s1") makes a separate instance of the same file.
//
// An asset file is {"type": "<class>", "name": "<file name>", "fields": {...}}.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentTypes.h"

namespace eng {

class Assets {
public:
    explicit Assets(std::string contentRoot, const ContentTypes& types = ContentTypes::game());
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;
    ~Assets();

    // The shipped content, for the whole process; the application defines it beside ContentTypes::game().
    static Assets& shared();

    // Throws ContentError, naming the file and every broken field, when the file cannot be used.
    Asset& load(std::string_view reference);
    template <class T>
    T& get(std::string_view reference);

    std::vector<Asset*> loaded() const;  // load order
    const std::string& root() const { return root_; }
    const ContentTypes& types() const { return *types_; }

    // "assets/items/fuel.json" -> "asset:items/fuel"; empty for a path outside the asset folders.
    static std::string referenceOfFile(std::string_view relativePath);

private:
    struct Entry {
        std::string reference;
        std::unique_ptr<Asset> asset;
    };
    Asset& loadNew(const std::string& reference);

    std::string root_;
    const ContentTypes* types_;
    std::vector<Entry> entries_;
};

template <class T>
T& Assets::get(std::string_view reference) {
    Asset& asset = load(reference);
    if (T* t = dynamic_cast<T*>(&asset)) return *t;
    throw ContentError({asset.file() + ": holds a " + types_->assetOf(asset)->name + ", not the " +
                        types_->nameOf(typeid(T)) + " asked for as '" + std::string(reference) + "'"});
}

}  // namespace eng
