// SdlAudioBackend: the windowed player's sound. Opens the default audio device, loads every .wav of a folder
// through SDL's own loader (converted once to the device's rate, mono float) and mixes the playing voices in
// the device callback. The main thread talks to the callback through a fixed ring of commands; the callback
// takes no lock and allocates nothing, so a slow frame never stalls the sound and the sound never stalls a
// frame. Clips are loaded before the device starts and freed after it stops.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace eng {

class SdlAudioBackend final : public AudioBackend {
public:
    // Null, with the reason in *why, when SDL has no audio driver or no device opens. A folder without sound
    // files opens a silent device.
    static std::unique_ptr<SdlAudioBackend> open(const std::filesystem::path& soundDir, std::string* why);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void play(const AudioPlayback& playback) override;
    void stop(ObjectId source) override;
    void groupLevel(const std::string& group, float level, float seconds) override;
    void groupGain(const std::string& group, float gain) override;

    int clipCount() const;
    int sampleRate() const;
    // What the callback has done so far, read from any thread: frames mixed, loudest sample of the last
    // buffer, voices sounding at its end.
    uint64_t framesMixed() const;
    float lastPeak() const;
    int activeVoices() const;

    // For the benchmark: pause the device, then mix on the calling thread exactly as the callback does
    // (commands first). Never while the device runs.
    void pauseDevice(bool paused);
    void mixOnThisThread(float* out, int frames);
    int channels() const;

    struct Impl;

private:
    explicit SdlAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
