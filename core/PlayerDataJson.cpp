#include "core/PlayerDataJson.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "engine/content/Fields.h"
#include "engine/platform/Log.h"

// Both directions walk the records' own fields(V&) lists, so a key is spelled once, in PlayerData.h, and the
// stored order is the declaration order. The record's forms differ from designer files on purpose (a
// position is {"x","y","z"}, enumerations are numbers), which is why these visitors are not FieldReader and
// FieldWriter.
namespace game {
namespace {

using Type = JsonReader::Type;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
inline constexpr bool kNoRecordForm = false;

// A position is a record of three numbers.
template <class V>
void visitXyz(V& v, eng::Vec3& p) {
    v("x", p.x);
    v("y", p.y);
    v("z", p.z);
}

// ---- writing ----------------------------------------------------------------------------------------------

class RecordWriter {
public:
    explicit RecordWriter(std::string& out) : w_(out) {}

    template <class T>
    void operator()(std::string_view key, T& field) {
        w_.key(key);
        value(key, field);
    }

    template <class T>
    void record(T& r) {
        w_.beginObject();
        eng::visitFields(*this, r);
        w_.endObject();
    }

    void report() const {
        if (badCount_ == 0) return;
        eng::Log::warning("Saved record: " + std::to_string(badCount_) +
                          " value(s) were not finite numbers and were written as 0, the first being '" +
                          std::string(firstBad_) + "'");
    }

private:
    template <class T>
    void value(std::string_view key, T& v) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int>) {
            w_.value(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            // NaN or infinity in memory has no JSON form: written as 0 and reported once per record.
            if (!std::isfinite(v)) {
                if (badCount_++ == 0) firstBad_ = key;
                w_.value(T(0));
            } else {
                w_.value(v);
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            w_.value(std::string_view(v));
        } else if constexpr (std::is_same_v<T, eng::Vec3>) {
            w_.beginObject();
            visitXyz(*this, v);
            w_.endObject();
        } else if constexpr (IsVector<T>::value) {
            w_.beginArray();
            for (auto& e : v) {
                if constexpr (eng::DeclaresFields<std::remove_reference_t<decltype(e)>>)
                    record(e);
                else
                    value(key, e);
            }
            w_.endArray();
        } else if constexpr (eng::DeclaresFields<T>) {
            record(v);
        } else {
            static_assert(kNoRecordForm<T>, "saved record: this field type has no stored form");
        }
    }

    JsonWriter w_;
    std::string_view firstBad_;
    int badCount_ = 0;
};

// ---- reading ----------------------------------------------------------------------------------------------
// Each read consumes exactly one value. A value of the wrong type or range is skipped and the field keeps
// its value, with one log line naming it; a syntax error stops everything (JsonReader::ok() turns false).

// Where a value sits, as a chain of keys; turned into text only for a log line.
struct Path {
    const Path* parent = nullptr;
    std::string_view key;

    std::string text() const {
        std::string out = parent ? parent->text() : std::string();
        if (!out.empty() && !key.empty()) out += '.';
        out += key;
        return out;
    }
};

// A 32-bit integer; a whole number written with a fraction part ("3.0") counts too.
bool toInt(const JsonReader::Number& n, int& out) {
    if (n.integer) {
        if (!n.fitsInt64 || n.asInt64 < INT32_MIN || n.asInt64 > INT32_MAX) return false;
        out = static_cast<int>(n.asInt64);
        return true;
    }
    const double d = n.value;
    if (!std::isfinite(d) || d != std::trunc(d) || d < INT32_MIN || d > INT32_MAX) return false;
    out = static_cast<int>(d);
    return true;
}

bool toFloat(const JsonReader::Number& n, float& out) {
    // The shortest text of the largest float ("3.4028235e+38") reads as a double just above it; anything
    // up to halfway to the next power of two still rounds to it. Beyond that a double has no float value
    // and converting it would be undefined.
    constexpr double kRoundsToLargestFloat = 0x1.ffffffp+127;
    if (!std::isfinite(n.value) || std::fabs(n.value) >= kRoundsToLargestFloat) return false;
    constexpr double kMax = std::numeric_limits<float>::max();
    out = static_cast<float>(std::clamp(n.value, -kMax, kMax));
    return true;
}

bool toDouble(const JsonReader::Number& n, double& out) {
    if (!std::isfinite(n.value)) return false;
    out = n.value;
    return true;
}

class RecordReader {
public:
    explicit RecordReader(JsonReader& in) : in_(in) {}

    int resets() const { return resets_; }

    // The members of an object whose '{' is next; keys the record does not declare are skipped.
    template <class T>
    void members(T& record, const Path& at) {
        in_.enterObject();
        std::string_view key;
        while (in_.nextMember(key)) {
            Match match{*this, key, at};
            visit(match, record);
            if (!match.found) in_.skipValue();
        }
    }

private:
    // Offers one key to every field of a record; the field of that name reads the value.
    struct Match {
        RecordReader& reader;
        std::string_view key;
        const Path& at;
        bool found = false;

        template <class T>
        void operator()(std::string_view name, T& field) {
            if (found || name != key) return;
            found = true;
            reader.value(field, Path{&at, name});
        }
    };

    template <class V, class T>
    static void visit(V& v, T& record) {
        if constexpr (std::is_same_v<T, eng::Vec3>)
            visitXyz(v, record);
        else
            eng::visitFields(v, record);
    }

    void wrongType(const Path& at) {
        ++resets_;
        eng::Log::warning("Saved record: '" + at.text() +
                          "' has the wrong type or range; keeping its default");
    }

    // A number if one is next, converted by `convert`; anything else is skipped. False when not usable.
    template <class Convert>
    bool number(Convert&& convert) {
        if (in_.peek() == Type::Number) {
            JsonReader::Number n;
            return in_.readNumber(n) && convert(n);
        }
        in_.skipValue();
        return false;
    }

    template <class T>
    void value(T& field, const Path& at) {
        if constexpr (std::is_same_v<T, int>) {
            if (!number([&](const JsonReader::Number& n) { return toInt(n, field); }) && in_.ok())
                wrongType(at);
        } else if constexpr (std::is_same_v<T, float>) {
            if (!number([&](const JsonReader::Number& n) { return toFloat(n, field); }) && in_.ok())
                wrongType(at);
        } else if constexpr (std::is_same_v<T, double>) {
            if (!number([&](const JsonReader::Number& n) { return toDouble(n, field); }) && in_.ok())
                wrongType(at);
        } else if constexpr (std::is_same_v<T, bool>) {
            if (in_.peek() == Type::Bool)
                in_.readBool(field);
            else if (in_.skipValue())
                wrongType(at);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (in_.peek() == Type::String) {
                std::string text;
                if (in_.readString(text)) field = std::move(text);
            } else if (in_.skipValue()) {
                wrongType(at);
            }
        } else if constexpr (IsVector<T>::value) {
            if (in_.peek() != Type::Array) {
                if (in_.skipValue()) wrongType(at);
                return;
            }
            T list;
            in_.enterArray();
            for (size_t i = 0; in_.nextElement(); ++i) {
                if (element(list, at) || !in_.ok()) continue;
                ++resets_;
                eng::Log::warning("Saved record: skipped entry " + std::to_string(i) + " of '" + at.text() +
                                  "', which is not a valid entry");
            }
            field = std::move(list);
        } else if constexpr (std::is_same_v<T, eng::Vec3> || eng::DeclaresFields<T>) {
            if (in_.peek() != Type::Object) {
                if (in_.skipValue()) wrongType(at);
                return;
            }
            members(field, at);
        } else {
            static_assert(kNoRecordForm<T>, "saved record: this field type has no stored form");
        }
    }

    // One element of a list; false when it was not of the list's kind (and was skipped).
    template <class E>
    bool element(std::vector<E>& list, const Path& at) {
        if constexpr (std::is_same_v<E, int>) {
            int v = 0;
            if (!number([&](const JsonReader::Number& n) { return toInt(n, v); })) return false;
            list.push_back(v);
            return true;
        } else if constexpr (std::is_same_v<E, std::string>) {
            if (in_.peek() != Type::String) {
                in_.skipValue();
                return false;
            }
            std::string v;
            if (!in_.readString(v)) return false;
            list.push_back(std::move(v));
            return true;
        } else if constexpr (eng::DeclaresFields<E>) {
            if (in_.peek() != Type::Object) {
                in_.skipValue();
                return false;
            }
            E v;
            members(v, at);
            if (!in_.ok()) return false;
            list.push_back(std::move(v));
            return true;
        } else {
            static_assert(kNoRecordForm<E>, "saved record: this list type has no stored form");
        }
    }

    JsonReader& in_;
    int resets_ = 0;
};

}  // namespace

std::string PlayerDataJson::Write(const PlayerData& data) {
    std::string text;
    text.reserve(1024 + 96 * data.poolData.itemsInPoolInfos.size() + 64 * data.itemTypeData.size());
    RecordWriter writer(text);
    writer.record(const_cast<PlayerData&>(data));  // the writer only reads
    writer.report();
    return text;
}

std::optional<PlayerData> PlayerDataJson::Read(std::string_view text) {
    int valuesReset = 0;
    return Read(text, valuesReset);
}

std::optional<PlayerData> PlayerDataJson::Read(std::string_view text, int& valuesReset) {
    valuesReset = 0;
    JsonReader in(text);
    if (in.peek() != Type::Object) return std::nullopt;
    PlayerData data;
    RecordReader reader(in);
    reader.members(data, Path{});
    // A record cut short or followed by anything is damaged, even if its first part read well.
    if (!in.finish()) return std::nullopt;
    valuesReset = reader.resets();
    return data;
}

}  // namespace game
