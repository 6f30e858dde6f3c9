// JsonReader: a pull reader over JSON text that visits values in place, with no document tree, so the saved
// record is read straight into its fields. Any syntax error fails the whole read (ok() turns false and every
// later call returns false); a value of an unexpected type can be skipped and reading goes on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class JsonReader {
public:
    enum class Type { Object, Array, String, Number, Bool, Null, Invalid };

    struct Number {
        double value = 0;      // +-inf when the text is beyond double range
        bool integer = false;  // written without fraction or exponent
        bool fitsInt64 = false;
        std::int64_t asInt64 = 0;
    };

    explicit JsonReader(std::string_view text) : text_(text) {}

    Type peek();  // the type of the next value, without consuming it

    bool enterObject();
    // The next member's key, or false at the closing brace (or on an error: see ok()). The key stays valid
    // until the next call on this reader.
    bool nextMember(std::string_view& key);
    bool enterArray();
    // True when another element follows, false at the closing bracket (or on an error).
    bool nextElement();

    bool readString(std::string& out);
    bool readNumber(Number& out);
    bool readBool(bool& out);
    bool skipValue();

    // True when nothing but white space is left and no error happened.
    bool finish();
    bool ok() const { return !failed_; }

private:
    void skipSpace();
    bool fail();
    bool expect(char c);
    bool readRawString(std::string& out);
    bool scanNumber(size_t& end, bool& integer);
    bool skipValue(int depth);
    bool push();

    static constexpr int kMaxDepth = 128;
    std::string_view text_;
    size_t pos_ = 0;
    bool failed_ = false;
    int depth_ = 0;
    bool first_[kMaxDepth + 1] = {};
    std::string keyBuffer_;
};

}  // namespace game
