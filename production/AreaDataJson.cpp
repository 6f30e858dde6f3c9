/*
 * Turns the list of area records into JSON text and back. Write emits one object per area in list
 * order, so a record is identified only by its position. Read checks each value before converting
 * it and stops at the first fault, returning no list rather than a partial one, with the reason
 * left in problem.
 */
#include <string>

#include "engine/platform/Json.h"
#include "production/AreaData.h"

namespace game::AreaDataJson {
namespace {

using eng::Json;

Json intList(const std::vector<int>& values) {
    Json out = Json::array();
    for (int v : values) out.push_back(v);
    return out;
}

// Reads a list of non-negative whole numbers, or says why not.
bool readInts(const Json& j, std::vector<int>& out, const std::string& where, std::string& problem) {
    if (!j.is_array()) {
        problem = where + " must be an array";
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        // The tests run left to right, so the value is converted only once it is known to be an
        // integer. Comparing as long long keeps the later cast to int in range: 1000000 passes,
        // while -1, 1000001 and 2.5 are refused.
        if (!j[i].is_number_integer() || j[i].get<long long>() < 0 || j[i].get<long long>() > 1000000) {
            problem = where + "[" + std::to_string(i) + "] must be a whole number from 0";
            return false;
        }
        // Entries are appended as they pass, so after a failure the output may hold the earlier
        // ones; Read then drops the whole record.
        out.push_back(int(j[i].get<long long>()));
    }
    return true;
}

}  // namespace

std::string Write(const std::vector<AreaData>& areas) {
    Json list = Json::array();
    for (const AreaData& a : areas) {
        Json infos = Json::array();
        for (const FacilityUpgradeInfos& f : a.areaStats.upgradesInfo.facilityUpgradeInfos)
            infos.push_back({{"workstationLevels", intList(f.workstationLevels)}});
        Json entry = Json::object();
        entry["isUnlocked"] = a.isUnlocked;
        entry["isBuilding"] = a.isBuilding;
        entry["blocksDelivered"] = a.blocksDelivered;
        entry["workersPerFacility"] = intList(a.workersPerFacility);
        // Nests the list under areaStats.upgradesInfo.facilityUpgradeInfos, the same path Read
        // follows, so the two must change together.
        entry["areaStats"] = {{"upgradesInfo", {{"facilityUpgradeInfos", infos}}}};
        list.push_back(std::move(entry));
    }
    return list.dump();
}

std::optional<std::vector<AreaData>> Read(const std::string& text, std::string& problem) {
    // The last argument turns exceptions off: malformed text gives a discarded value, tested next,
    // instead of a throw.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        problem = "it is not a JSON list of areas";
        return std::nullopt;
    }
    std::vector<AreaData> out;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string where = "area " + std::to_string(i);
        const Json& e = j[i];
        // Each contains test has to precede its lookup, because indexing a const object by a
        // missing key is undefined.
        if (!e.is_object() || !e.contains("isUnlocked") || !e["isUnlocked"].is_boolean() ||
            !e.contains("isBuilding") || !e["isBuilding"].is_boolean() || !e.contains("blocksDelivered") ||
            !e["blocksDelivered"].is_number_integer() || e["blocksDelivered"].get<long long>() < 0 ||
            e["blocksDelivered"].get<long long>() > 1000000 || !e.contains("workersPerFacility")) {
            problem = where + " lacks isUnlocked, isBuilding, blocksDelivered or workersPerFacility";
            return std::nullopt;
        }
        AreaData a;
        a.isUnlocked = e["isUnlocked"].get<bool>();
        a.isBuilding = e["isBuilding"].get<bool>();
        a.blocksDelivered = int(e["blocksDelivered"].get<long long>());
        if (!readInts(e["workersPerFacility"], a.workersPerFacility, where + " workersPerFacility", problem))
            return std::nullopt;
        // The upgrade block is optional: a record without it loads with no levels. Once present,
        // though, it must have the full nested shape, or the whole read fails.
        if (e.contains("areaStats")) {
            const Json& stats = e["areaStats"];
            const Json* infos = nullptr;
            if (stats.is_object() && stats.contains("upgradesInfo") && stats["upgradesInfo"].is_object() &&
                stats["upgradesInfo"].contains("facilityUpgradeInfos"))
                infos = &stats["upgradesInfo"]["facilityUpgradeInfos"];
            if (!infos || !infos->is_array()) {
                problem = where + " areaStats has no upgradesInfo.facilityUpgradeInfos list";
                return std::nullopt;
            }
            for (size_t f = 0; f < infos->size(); ++f) {
                const Json& info = (*infos)[f];
                FacilityUpgradeInfos levels;
                if (!info.is_object() || !info.contains("workstationLevels") ||
                    !readInts(info["workstationLevels"], levels.workstationLevels,
                              where + " facility " + std::to_string(f) + " workstationLevels", problem)) {
                    // When readInts fails it has already left a more exact message. This general
                    // one covers an entry that is not an object or lacks the key, where readInts
                    // never ran.
                    if (problem.empty()) problem = where + " facility " + std::to_string(f) + " has no levels";
                    return std::nullopt;
                }
                a.areaStats.upgradesInfo.facilityUpgradeInfos.push_back(std::move(levels));
            }
        }
        out.push_back(std::move(a));
    }
    return out;
}

}  // namespace game::AreaDataJson
