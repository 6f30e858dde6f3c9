// The sound device: opened on SDL's dummy driver, which runs the real callback on its own thread without a
// sound card, so the mix itself is observed.
#if ASCENTIA_HAS_SDL
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <SDL.h>

#include "engine/EngineSetup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ToneSynth.h"
#include "engine/core/Headless.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace eng {
namespace {

class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = std::filesystem::temp_directory_path() / ("sdl-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        ToneRecipe tone;
        tone.notes = {ToneNote{0, 0.5f, 440, 0, 1, 0.001f, 0.001f, Wave::Square}};
        std::ofstream(dir / "tone.wav", std::ios::binary) << wavBytes(synthesize(tone, 22050), 22050);
        std::ofstream(dir / "broken.wav", std::ios::binary) << "RIFF but not a sound";
        std::ofstream(dir / "notes.txt") << "not a sound file";
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        ::unsetenv("SDL_AUDIODRIVER");
    }
    // The callback runs on its own thread: wait for it to show what we expect. The bound is for a hang: on a
    // loaded machine the device thread can go unscheduled for seconds.
    static bool eventually(const std::function<bool()>& done) {
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > bound) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    AudioPlayback playback(bool loop, const char* group = "SFX") {
        AudioPlayback p;
        p.source = 7;
        p.clip = "tone";
        p.group = group;
        p.loop = loop;
        return p;
    }

    std::filesystem::path dir;
};

TEST_F(SdlAudio, MixesPlayedClipsStopsThemAndAppliesGroupGains) {
    std::string why;
    auto device = SdlAudioBackend::open(dir, &why);
    ASSERT_TRUE(device) << why;
    EXPECT_EQ(device->clipCount(), 1);  // the broken file and the text file are skipped
    EXPECT_TRUE(eventually([&] { return device->framesMixed() > 0; }));
    EXPECT_FLOAT_EQ(device->lastPeak(), 0);

    device->play(playback(true));
    ASSERT_TRUE(eventually([&] { return device->lastPeak() > 0.5f; }));
    device->groupGain("SFX", 0);
    EXPECT_TRUE(eventually([&] { return device->lastPeak() == 0 && device->activeVoices() == 1; }));
    device->groupGain("SFX", 1);
    EXPECT_TRUE(eventually([&] { return device->lastPeak() > 0.5f; }));
    device->groupLevel("SFX", 0, 0);
    EXPECT_TRUE(eventually([&] { return device->lastPeak() == 0; }));
    device->groupLevel("SFX", 1, 0.05f);
    EXPECT_TRUE(eventually([&] { return device->lastPeak() > 0.5f; }));
    device->stop(7);
    EXPECT_TRUE(eventually([&] { return device->activeVoices() == 0 && device->lastPeak() == 0; }));

    // Without a loop a clip ends by itself; an unknown clip plays nothing.
    device->play(playback(false));
    device->play([&] {
        AudioPlayback p = playback(false);
        p.clip = "missing";
        return p;
    }());
    EXPECT_TRUE(eventually([&] { return device->activeVoices() == 1; }));
    EXPECT_TRUE(eventually([&] { return device->activeVoices() == 0; }));
    device.reset();
}

TEST_F(SdlAudio, NoDriverIsAReasonNotAFailure) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string why;
    EXPECT_FALSE(SdlAudioBackend::open(dir, &why));
    EXPECT_NE(why.find("no audio"), std::string::npos) << why;
}

TEST_F(SdlAudio, TheWindowInstallsTheDeviceUnlessMuted) {
    for (bool mute : {false, true}) {
        SCOPED_TRACE(mute ? "muted" : "with sound");
        Headless headless;
        installStandardSystems(headless.engine(), std::make_unique<ScriptedInput>());
        WindowConfig config;
        config.hidden = true;
        config.allowOffscreen = true;
        config.soundDir = dir;
        config.mute = mute;
        std::unique_ptr<SdlPlatform> window;
        try {
            window = std::make_unique<SdlPlatform>(config);
        } catch (const SdlError& e) {
            if (e.kind() == SdlError::Kind::NoDisplay) GTEST_SKIP() << "no display: " << e.what();
            throw;
        }
        window->attach(headless.engine());
        AudioSystem& audio = headless.engine().system<AudioSystem>();
        EXPECT_EQ(audio.nullBackend() != nullptr, mute);
    }
}

}  // namespace
}  // namespace eng
#endif
