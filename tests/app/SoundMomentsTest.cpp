// The sounds the shipped scene binds to the game's moments, heard on the recording backend of a headless
// session: each moment and the clips it plays, in order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Automation.h"
#include "app/GameApp.h"
#include "app/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "train/LevelController.h"

namespace {

namespace fs = std::filesystem;

TEST(SoundMoments, EachMomentPlaysItsBoundClips) {
    // The process id keeps test processes running at the same time apart; the removal clears what
    // an earlier process with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("ascentia-sounds-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        app::Options options;
        options.headless = true;
        options.dataDir = dir.string();
        options.tutorial = false;
        app::GameApp game(options);
        app::Automation automation(game);
        automation.addStateSource(app::describeGame);
        game.start();
        eng::NullAudioBackend& backend = *game.engine().system<eng::AudioSystem>().nullBackend();

        // Returns a closure with its own copy of the script, run only when the row's act is
        // called. A refused command ends that closure alone, and the row's comparisons still
        // follow.
        auto commands = [&](std::vector<std::string> script) {
            return [&automation, script] {
                for (const std::string& line : script)
                    ASSERT_TRUE(eng::Json::parse(automation.handle(line))["ok"].get<bool>()) << line;
            };
        };
        struct Row {
            const char* moment;
            std::function<void()> act;
            std::vector<std::string> clips;  // the one-shots played, in order
            const char* music;               // the music started meanwhile, if any
        };
        // The rows share one session and depend on their order: the money added for the first coal
        // is still there for the second, and the drag needs both in the pool.
        const std::vector<Row> rows = {
            {"the scene starts", commands({"frames 40"}), {}, "music"},
            {"a coal bought", commands({"add-money 100000", "press Buy_Coal"}), {"buy"}, nullptr},
            {"a second, dropped onto the first", commands({"press Buy_Coal", "frames 90", "drag-item 1 0", "frames 60"}),
             {"buy", "merge"}, nullptr},
            {"Play: the countdown", commands({"press Play", "seconds 2.5"}), {"beat", "beat", "beat", "go"}, nullptr},
            {"a tap on the run", commands({"tap 540 1300", "frames 2"}), {"tap"}, nullptr},
            // The fail screen reloads the scene under itself: its bank starts the music again.
            {"the run fails", commands({"seconds 20"}), {"failed"}, "music"},
            {"back at the pool, a level cleared", [&] {
                 commands({"seconds 4", "press Continue", "seconds 1.5"})();
                 // Drops the sounds of getting back to the pool, so that only those of the
                 // completed level are compared.
                 backend.clear();
                 game::LevelController::Instance()->OnLevelComplete();
             },
             {"cleared"}, nullptr},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.moment);
            backend.clear();
            row.act();
            std::vector<std::string> clips;
            const char* music = nullptr;
            std::string musicClip;
            // One-shots are kept in order, repeats included. Of the other plays only the Music
            // group counts, and a later one replaces an earlier one.
            for (const eng::AudioPlayback& p : backend.plays()) {
                if (p.oneShot)
                    clips.push_back(p.clip);
                else if (p.group == "Music")
                    musicClip = p.clip;
            }
            if (!musicClip.empty()) music = musicClip.c_str();
            EXPECT_EQ(clips, row.clips);
            // Null becomes an empty string on both sides, so a row with nullptr requires that no
            // music started.
            EXPECT_EQ(music ? std::string(music) : std::string(), row.music ? std::string(row.music) : std::string());
        }
        game.shutdown();
        // Comes before the directory is removed, and the closing scope destroys the game first as
        // well.
        eng::Log::closeFile();
    }
    fs::remove_all(dir);
}

}  // namespace
