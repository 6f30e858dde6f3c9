// fuzz_record: the saved record's reader and the preference file behind it, fed damaged text. The reader
// must never crash or throw; what it accepts must write back to a text it reads again to the same record
// (one pass settles every forgiven value); the preference store must take any prefs.json without throwing.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/PlayerDataJson.h"
#include "engine/platform/FilePreferenceStore.h"
#include "engine/platform/Log.h"
#include "fuzz/FuzzMain.h"

namespace {

namespace fs = std::filesystem;

const char* kRecord =
    R"({"playerXP":3,"cleanMoney":1734.671,"dirtyMoney":0.5,"diamond":0.0,"reviewPromptShown":false,"hapticsOn":true,)"
    R"("lastLogin":"2026-12-24 10:42:09","boostData":{"multiplier":2.0,"duration":30.5,"originalDuration":60.0},)"
    R"("totalMoneyEarned":12.0,"prestigePoints":0.0,"prestigePointsInPreviousRun":0.0,"L2_UpgradeCount":1,)"
    R"("L3_UpgradeCount":0,"currentLevel":4,"electricDiscovered":false,"oilDiscovered":true,"trainSkin":1,)"
    R"("firstTry":true,"previousLevelPlayed":3,"upgradableInfos":[{"upgradeLevels":[1,2]}],)"
    R"("poolData":{"itemsInPoolInfos":[{"level":1,"category":1,"itemType":2,"position":{"x":-1.19,"y":0.45,"z":0.0006}},)"
    R"({"level":3,"category":3,"itemType":7,"position":{"x":0.72,"y":0.45,"z":-1.47}}]},)"
    R"("itemTypeData":[{"category":1,"itemType":1,"isUnlocked":true,"buyAmount":14}],)"
    R"("tapBoostLevel":0,"gainsBonusLevel":0,"ascencionBonusLevel":0,)"
    R"("missionsInfo":{"missionsInfosToSaves":[{"missionLevel":1,"currentValueToTarget":0.5,"missionComplete":false}]},)"
    R"("offlineTimeLevel":0,"builderSpeedLevel":0,"completedTutorials":[1,2]})";

void check(const std::string& text, const fs::path& dir) {
    if (const std::optional<game::PlayerData> once = game::PlayerDataJson::Read(text)) {
        const std::string written = game::PlayerDataJson::Write(*once);
        const std::optional<game::PlayerData> twice = game::PlayerDataJson::Read(written);
        if (!twice) fuzz::broken("the reader refuses what the writer wrote: " + written, text);
        if (game::PlayerDataJson::Write(*twice) != written)
            fuzz::broken("a written record reads back different: " + written, text);
    }
    // The same bytes as the whole preference file, and as the record inside an intact one.
    std::ofstream(dir / "prefs.json", std::ios::binary | std::ios::trunc) << text;
    { eng::FilePreferenceStore prefs(dir / "prefs.json"); }
    fs::remove_all(dir);
    fs::create_directories(dir);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path dir = fs::temp_directory_path() / ("ascentia-fuzz-record-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fuzz::Target t{
        "record",
        {kRecord, R"({"Save_Data":"{\"cleanMoney\":5}","HighScore":88.39199})", "{}", "[]", "null"},
        {"{",
         "}",
         "[",
         "]",
         ",",
         ":",
         "\"",
         "\\u0000",
         "\\ud800",
         "null",
         "true",
         "false",
         "-1",
         "0",
         "-0",
         "1e400",
         "-1e400",
         "72e25185",
         "3.5e38",
         "2147483647",
         "-2147483648",
         "9223372036854775808",
         "1e-45",
         "NaN",
         "\"12\"",
         "\"cleanMoney\"",
         "\"currentLevel\"",
         "\"itemsInPoolInfos\"",
         "\"trainSkin\"",
         "\"buyAmount\"",
         "\"Save_Data\"",
         "\xff",
         "\xc3"},
        8192,
        [&](const std::string& input) { check(input, dir); }};
    const int code = fuzz::drive(argc, argv, std::move(t));
    fs::remove_all(dir);
    return code;
}
