// MemoryPreferenceStore: a PreferenceStore that lives in memory only (tests, and the value table of the file
// store). save() just counts, so a test can check that a flush happened.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "engine/platform/PreferenceStore.h"

namespace eng {

// A value of a kind the store does not use, kept as its JSON text so that it is written back as it was.
struct ForeignValue {
    std::string json;
    bool operator==(const ForeignValue&) const = default;
};

using PreferenceValue = std::variant<std::string, float, int, ForeignValue>;

class MemoryPreferenceStore : public PreferenceStore {
public:
    bool hasKey(std::string_view key) const override;
    PreferenceKind kindOf(std::string_view key) const override;
    std::string textOf(std::string_view key) const override;
    std::string getString(std::string_view key, std::string def = {}) const override;
    void setString(std::string_view key, std::string value) override;
    float getFloat(std::string_view key, float def = 0) const override;
    void setFloat(std::string_view key, float value) override;
    int getInt(std::string_view key, int def = 0) const override;
    void setInt(std::string_view key, int value) override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    void save() override { ++flushCount_; }

    int flushCount() const { return flushCount_; }
    const std::map<std::string, PreferenceValue, std::less<>>& values() const { return values_; }
    void set(std::string_view key, PreferenceValue value);

private:
    template <class T>
    T get(std::string_view key, T def) const;

    std::map<std::string, PreferenceValue, std::less<>> values_;
    int flushCount_ = 0;
};

}  // namespace eng
