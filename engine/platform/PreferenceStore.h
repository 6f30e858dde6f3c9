// PreferenceStore: the key-value store that outlives the process (the saved record, the high score, one-shot
// markers). Values keep their kind: a key holds a string, a float or an int, or (read from a file written by
// something else) a value of another kind that the store keeps as it found it and never hands out. A getter
// on an absent key, or on a key of another kind, returns the default. Changes reach disk only on save().
#pragma once

#include <string>
#include <string_view>

namespace eng {

enum class PreferenceKind { Absent, String, Float, Int, Other };

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual PreferenceKind kindOf(std::string_view key) const = 0;
    // Any value as text, for keeping it aside: a string as itself, anything else as its JSON text; empty
    // when absent.
    virtual std::string textOf(std::string_view key) const = 0;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual std::string getString(std::string_view key, std::string def = {}) const = 0;
    virtual void setString(std::string_view key, std::string value) = 0;
    virtual float getFloat(std::string_view key, float def = 0) const = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual int getInt(std::string_view key, int def = 0) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;
    virtual void save() = 0;  // flush to disk
};

}  // namespace eng
