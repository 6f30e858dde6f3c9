// Asset: base of every designer data asset. Assets load from content/ once and live for the whole process,
// one instance per file, so the run-time state some of them carry (unlocks, buy counts) survives scene
// reloads.
#pragma once

#include <string>
#include <string_view>

namespace eng {

class Asset {
public:
    // "asset:items/fuel" lives in content/assets/items/fuel.json; a class may live elsewhere ("prefab").
    static constexpr std::string_view kReferenceKind = "asset";

    Asset() = default;
    Asset(const Asset&) = default;
    Asset& operator=(const Asset&) = default;
    virtual ~Asset() = default;

    const std::string& name() const { return name_; }            // "fuel"
    const std::string& reference() const { return reference_; }  // "asset:items/fuel"; empty if made in code
    const std::string& file() const { return file_; }            // as error messages name it

private:
    friend class Assets;
    std::string name_;
    std::string reference_;
    std::string file_;
};

}  // namespace eng
