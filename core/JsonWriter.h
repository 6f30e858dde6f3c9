// JsonWriter: appends compact JSON to a string without building a document first; the saved record is written
// on every purchase, and a document tree costs more than the writing itself. Numbers come out exactly as
// engine/platform/Json.h writes them (floats as their shortest decimal, "0.0" for zero, "1e+20" past 15
// digits), so a record reads the same whichever writer produced it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // Inside an object: the next member's key, written as given (field names: no quotes, backslashes or
    // control characters); its value follows.
    void key(std::string_view name);

    void value(bool v);
    void value(int v);
    void value(std::int64_t v);
    void value(std::string_view v);  // invalid UTF-8 is replaced by U+FFFD
    void value(const char* v) { value(std::string_view(v)); }
    // Non-finite values have no JSON form and come out as 0.0; callers that care check first.
    void value(float v);
    void value(double v);

    static void appendNumber(std::string& out, float v);
    static void appendNumber(std::string& out, double v);

private:
    void separate();

    static constexpr int kMaxDepth = 64;
    std::string& out_;
    int depth_ = 0;
    bool first_[kMaxDepth + 1] = {true};
    bool afterKey_ = false;
};

}  // namespace game
