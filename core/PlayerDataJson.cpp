#include "core/PlayerDataJson.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "engine/platform/Log.h"

namespace game {
namespace {

using Type = JsonReader::Type;

// ---- writing ----------------------------------------------------------------------------------------------

class RecordWriter {
public:
    explicit RecordWriter(std::string& out) : w_(out) {}

    JsonWriter& json() { return w_; }
    template <class V>
    void field(const char* key, V v) {
        w_.key(key);
        w_.value(v);
    }
    // Numbers that may be NaN or infinite in memory are written as 0 and reported once per record.
    template <class F>
    void number(const char* key, F v) {
        w_.key(key);
        if (!std::isfinite(v)) {
            if (!firstBad_) firstBad_ = key;
            ++badCount_;
            v = 0;
        }
        w_.value(v);
    }
    void report() const {
        if (!firstBad_) return;
        eng::Log::warning("Saved record: " + std::to_string(badCount_) +
                          " value(s) were not finite numbers and were written as 0, the first being '" +
                          firstBad_ + "'");
    }

private:
    JsonWriter w_;
    const char* firstBad_ = nullptr;
    int badCount_ = 0;
};

void writeRecord(RecordWriter& r, const PlayerData& d) {
    JsonWriter& w = r.json();
    w.beginObject();
    r.field("playerXP", d.playerXP);
    r.number("cleanMoney", d.cleanMoney);
    r.number("dirtyMoney", d.dirtyMoney);
    r.number("diamond", d.diamond);
    r.field("reviewPromptShown", d.reviewPromptShown);
    r.field("hapticsOn", d.hapticsOn);
    r.field("lastLogin", std::string_view(d.lastLogin));

    w.key("boostData");
    w.beginObject();
    r.number("multiplier", d.boostData.multiplier);
    r.number("duration", d.boostData.duration);
    r.number("originalDuration", d.boostData.originalDuration);
    w.endObject();

    r.number("totalMoneyEarned", d.totalMoneyEarned);
    r.number("prestigePoints", d.prestigePoints);
    r.number("prestigePointsInPreviousRun", d.prestigePointsInPreviousRun);
    r.field("L2_UpgradeCount", d.L2_UpgradeCount);
    r.field("L3_UpgradeCount", d.L3_UpgradeCount);
    r.field("currentLevel", d.currentLevel);
    r.field("electricDiscovered", d.electricDiscovered);
    r.field("oilDiscovered", d.oilDiscovered);
    r.field("trainSkin", d.trainSkin);
    r.field("firstTry", d.firstTry);
    r.field("previousLevelPlayed", d.previousLevelPlayed);

    w.key("upgradableInfos");
    w.beginArray();
    for (const UpgradableInfo& u : d.upgradableInfos) {
        w.beginObject();
        w.key("upgradeLevels");
        w.beginArray();
        for (int level : u.upgradeLevels) w.value(level);
        w.endArray();
        w.endObject();
    }
    w.endArray();

    w.key("poolData");
    w.beginObject();
    w.key("itemsInPoolInfos");
    w.beginArray();
    for (const ItemsInPoolData& item : d.poolData.itemsInPoolInfos) {
        w.beginObject();
        r.field("level", item.level);
        r.field("category", item.category);
        r.field("itemType", item.itemType);
        w.key("position");
        w.beginObject();
        r.number("x", item.position.x);
        r.number("y", item.position.y);
        r.number("z", item.position.z);
        w.endObject();
        w.endObject();
    }
    w.endArray();
    w.endObject();

    w.key("itemTypeData");
    w.beginArray();
    for (const ItemTypeData& t : d.itemTypeData) {
        w.beginObject();
        r.field("category", t.category);
        r.field("itemType", t.itemType);
        r.field("isUnlocked", t.isUnlocked);
        r.field("buyAmount", t.buyAmount);
        w.endObject();
    }
    w.endArray();

    r.field("tapBoostLevel", d.tapBoostLevel);
    r.field("gainsBonusLevel", d.gainsBonusLevel);
    r.field("ascencionBonusLevel", d.ascencionBonusLevel);

    w.key("missionsInfo");
    w.beginObject();
    w.key("missionsInfosToSaves");
    w.beginArray();
    for (const MissionsInfosToSave& m : d.missionsInfo.missionsInfosToSaves) {
        w.beginObject();
        r.field("missionLevel", m.missionLevel);
        r.number("currentValueToTarget", m.currentValueToTarget);
        r.field("missionComplete", m.missionComplete);
        w.endObject();
    }
    w.endArray();
    w.endObject();

    r.field("offlineTimeLevel", d.offlineTimeLevel);
    r.field("builderSpeedLevel", d.builderSpeedLevel);
    w.key("completedTutorials");
    w.beginArray();
    for (const std::string& step : d.completedTutorials) w.value(std::string_view(step));
    w.endArray();
    w.endObject();
}

// ---- reading ----------------------------------------------------------------------------------------------
// Each reader consumes exactly one value. A value of the wrong type or range is skipped and the field keeps
// its value, with one log line naming it; a syntax error stops everything (JsonReader::ok() turns false).

std::string joinPath(std::string_view parent, std::string_view key) {
    std::string path(parent);
    if (!path.empty()) path += '.';
    path += key;
    return path;
}

void wrongType(std::string_view parent, std::string_view key) {
    eng::Log::warning("Saved record: '" + joinPath(parent, key) +
                      "' has the wrong type or range; keeping its default");
}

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

// Reads a number if one is next; otherwise skips the value. False when it was not a usable number.
template <class Accept>
bool readNumberValue(JsonReader& in, Accept&& accept) {
    if (in.peek() == Type::Number) {
        JsonReader::Number n;
        return in.readNumber(n) && accept(n);
    }
    in.skipValue();
    return false;
}

void readField(JsonReader& in, std::string_view parent, std::string_view key, int& field) {
    if (!readNumberValue(in, [&](const JsonReader::Number& n) { return toInt(n, field); }) && in.ok())
        wrongType(parent, key);
}

void readField(JsonReader& in, std::string_view parent, std::string_view key, float& field) {
    const bool read = readNumberValue(in, [&](const JsonReader::Number& n) {
        // Doubles beyond float range have no float value; converting them would be undefined.
        if (!std::isfinite(n.value) || std::fabs(n.value) > std::numeric_limits<float>::max()) return false;
        field = static_cast<float>(n.value);
        return true;
    });
    if (!read && in.ok()) wrongType(parent, key);
}

void readField(JsonReader& in, std::string_view parent, std::string_view key, double& field) {
    const bool read = readNumberValue(in, [&](const JsonReader::Number& n) {
        if (!std::isfinite(n.value)) return false;
        field = n.value;
        return true;
    });
    if (!read && in.ok()) wrongType(parent, key);
}

void readField(JsonReader& in, std::string_view parent, std::string_view key, bool& field) {
    if (in.peek() == Type::Bool) {
        in.readBool(field);
        return;
    }
    if (in.skipValue()) wrongType(parent, key);
}

void readField(JsonReader& in, std::string_view parent, std::string_view key, std::string& field) {
    if (in.peek() == Type::String) {
        std::string text;
        if (in.readString(text)) field = std::move(text);
        return;
    }
    if (in.skipValue()) wrongType(parent, key);
}

// A nested record: member(key) consumes each member's value.
template <class Member>
void readObject(JsonReader& in, std::string_view parent, std::string_view key, Member&& member) {
    if (in.peek() != Type::Object) {
        if (in.skipValue()) wrongType(parent, key);
        return;
    }
    in.enterObject();
    std::string_view k;
    while (in.nextMember(k)) member(k);
}

// A list: element() consumes one element and returns false when it could not use it.
template <class Element>
void readArray(JsonReader& in, std::string_view parent, std::string_view key, Element&& element) {
    if (in.peek() != Type::Array) {
        if (in.skipValue()) wrongType(parent, key);
        return;
    }
    in.enterArray();
    for (size_t i = 0; in.nextElement(); ++i) {
        if (!element() && in.ok()) {
            eng::Log::warning("Saved record: skipped entry " + std::to_string(i) + " of '" +
                              joinPath(parent, key) + "', which is not a valid entry");
        }
    }
}

// An element that must be an object; member(key) consumes each member's value.
template <class Member>
bool readElementObject(JsonReader& in, Member&& member) {
    if (in.peek() != Type::Object) {
        in.skipValue();
        return false;
    }
    in.enterObject();
    std::string_view k;
    while (in.nextMember(k)) member(k);
    return in.ok();
}

void readBoost(JsonReader& in, FlyingBoostData& b) {
    readObject(in, "", "boostData", [&](std::string_view k) {
        if (k == "multiplier")
            readField(in, "boostData", k, b.multiplier);
        else if (k == "duration")
            readField(in, "boostData", k, b.duration);
        else if (k == "originalDuration")
            readField(in, "boostData", k, b.originalDuration);
        else
            in.skipValue();
    });
}

void readUpgradables(JsonReader& in, std::vector<UpgradableInfo>& list) {
    constexpr std::string_view path = "upgradableInfos";
    readArray(in, "", path, [&] {
        UpgradableInfo info;
        const bool used = readElementObject(in, [&](std::string_view k) {
            if (k != "upgradeLevels") return (void)in.skipValue();
            readArray(in, path, k, [&] {
                int level = 0;
                if (!readNumberValue(in, [&](const JsonReader::Number& n) { return toInt(n, level); }))
                    return false;
                info.upgradeLevels.push_back(level);
                return true;
            });
        });
        if (used) list.push_back(std::move(info));
        return used;
    });
}

void readPool(JsonReader& in, PoolData& pool) {
    constexpr std::string_view itemsPath = "poolData.itemsInPoolInfos";
    readObject(in, "", "poolData", [&](std::string_view k) {
        if (k != "itemsInPoolInfos") return (void)in.skipValue();
        readArray(in, "poolData", k, [&] {
            ItemsInPoolData item;
            const bool used = readElementObject(in, [&](std::string_view m) {
                if (m == "level")
                    readField(in, itemsPath, m, item.level);
                else if (m == "category")
                    readField(in, itemsPath, m, item.category);
                else if (m == "itemType")
                    readField(in, itemsPath, m, item.itemType);
                else if (m == "position") {
                    readObject(in, itemsPath, m, [&](std::string_view c) {
                        constexpr std::string_view positionPath = "poolData.itemsInPoolInfos.position";
                        if (c == "x")
                            readField(in, positionPath, c, item.position.x);
                        else if (c == "y")
                            readField(in, positionPath, c, item.position.y);
                        else if (c == "z")
                            readField(in, positionPath, c, item.position.z);
                        else
                            in.skipValue();
                    });
                } else
                    in.skipValue();
            });
            if (used) pool.itemsInPoolInfos.push_back(item);
            return used;
        });
    });
}

void readItemTypes(JsonReader& in, std::vector<ItemTypeData>& list) {
    constexpr std::string_view path = "itemTypeData";
    readArray(in, "", path, [&] {
        ItemTypeData type;
        const bool used = readElementObject(in, [&](std::string_view m) {
            if (m == "category")
                readField(in, path, m, type.category);
            else if (m == "itemType")
                readField(in, path, m, type.itemType);
            else if (m == "isUnlocked")
                readField(in, path, m, type.isUnlocked);
            else if (m == "buyAmount")
                readField(in, path, m, type.buyAmount);
            else
                in.skipValue();
        });
        if (used) list.push_back(type);
        return used;
    });
}

void readMissions(JsonReader& in, MissionsInfo& missions) {
    constexpr std::string_view path = "missionsInfo.missionsInfosToSaves";
    readObject(in, "", "missionsInfo", [&](std::string_view k) {
        if (k != "missionsInfosToSaves") return (void)in.skipValue();
        readArray(in, "missionsInfo", k, [&] {
            MissionsInfosToSave mission;
            const bool used = readElementObject(in, [&](std::string_view m) {
                if (m == "missionLevel")
                    readField(in, path, m, mission.missionLevel);
                else if (m == "currentValueToTarget")
                    readField(in, path, m, mission.currentValueToTarget);
                else if (m == "missionComplete")
                    readField(in, path, m, mission.missionComplete);
                else
                    in.skipValue();
            });
            if (used) missions.missionsInfosToSaves.push_back(mission);
            return used;
        });
    });
}

void readTutorials(JsonReader& in, std::vector<std::string>& steps) {
    readArray(in, "", "completedTutorials", [&] {
        if (in.peek() != Type::String) {
            in.skipValue();
            return false;
        }
        std::string step;
        if (!in.readString(step)) return false;
        steps.push_back(std::move(step));
        return true;
    });
}

void readMember(JsonReader& in, std::string_view k, PlayerData& d) {
    if (k == "playerXP")
        readField(in, "", k, d.playerXP);
    else if (k == "cleanMoney")
        readField(in, "", k, d.cleanMoney);
    else if (k == "dirtyMoney")
        readField(in, "", k, d.dirtyMoney);
    else if (k == "diamond")
        readField(in, "", k, d.diamond);
    else if (k == "reviewPromptShown")
        readField(in, "", k, d.reviewPromptShown);
    else if (k == "hapticsOn")
        readField(in, "", k, d.hapticsOn);
    else if (k == "lastLogin")
        readField(in, "", k, d.lastLogin);
    else if (k == "boostData")
        readBoost(in, d.boostData);
    else if (k == "totalMoneyEarned")
        readField(in, "", k, d.totalMoneyEarned);
    else if (k == "prestigePoints")
        readField(in, "", k, d.prestigePoints);
    else if (k == "prestigePointsInPreviousRun")
        readField(in, "", k, d.prestigePointsInPreviousRun);
    else if (k == "L2_UpgradeCount")
        readField(in, "", k, d.L2_UpgradeCount);
    else if (k == "L3_UpgradeCount")
        readField(in, "", k, d.L3_UpgradeCount);
    else if (k == "currentLevel")
        readField(in, "", k, d.currentLevel);
    else if (k == "electricDiscovered")
        readField(in, "", k, d.electricDiscovered);
    else if (k == "oilDiscovered")
        readField(in, "", k, d.oilDiscovered);
    else if (k == "trainSkin")
        readField(in, "", k, d.trainSkin);
    else if (k == "firstTry")
        readField(in, "", k, d.firstTry);
    else if (k == "previousLevelPlayed")
        readField(in, "", k, d.previousLevelPlayed);
    else if (k == "upgradableInfos")
        readUpgradables(in, d.upgradableInfos);
    else if (k == "poolData")
        readPool(in, d.poolData);
    else if (k == "itemTypeData")
        readItemTypes(in, d.itemTypeData);
    else if (k == "tapBoostLevel")
        readField(in, "", k, d.tapBoostLevel);
    else if (k == "gainsBonusLevel")
        readField(in, "", k, d.gainsBonusLevel);
    else if (k == "ascencionBonusLevel")
        readField(in, "", k, d.ascencionBonusLevel);
    else if (k == "missionsInfo")
        readMissions(in, d.missionsInfo);
    else if (k == "offlineTimeLevel")
        readField(in, "", k, d.offlineTimeLevel);
    else if (k == "builderSpeedLevel")
        readField(in, "", k, d.builderSpeedLevel);
    else if (k == "completedTutorials")
        readTutorials(in, d.completedTutorials);
    else
        in.skipValue();
}

}  // namespace

std::string PlayerDataJson::Write(const PlayerData& data) {
    std::string text;
    text.reserve(1024 + 96 * data.poolData.itemsInPoolInfos.size() + 64 * data.itemTypeData.size());
    RecordWriter writer(text);
    writeRecord(writer, data);
    writer.report();
    return text;
}

std::optional<PlayerData> PlayerDataJson::Read(std::string_view text) {
    JsonReader in(text);
    if (in.peek() != Type::Object) return std::nullopt;
    PlayerData data;
    in.enterObject();
    std::string_view key;
    while (in.nextMember(key)) readMember(in, key, data);
    // A record cut short or followed by anything is damaged, even if its first part read well.
    if (!in.finish()) return std::nullopt;
    return data;
}

}  // namespace game
