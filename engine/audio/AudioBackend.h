// AudioBackend: where played sounds go. The engine is headless by default: NullAudioBackend makes no sound
// and keeps a list of what was played, stopped and mixed, which tests read. The windowed player installs a
// device backend (engine/platform/sdl).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

struct AudioPlayback {
    ObjectId source = 0;  // the AudioSource's id
    std::string sourceObject;
    std::string clip;
    std::string group;  // the output mixer group's name; empty when unrouted
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(const AudioPlayback& playback) = 0;
    virtual void stop(ObjectId source) = 0;  // the source's main clip; one-shots play on
    // A mixer group's level as its active snapshot has it, reached over seconds (0: at once).
    virtual void groupLevel(const std::string& group, float level, float seconds) {}
    // A mixer group's gain from an exposed parameter; it multiplies the snapshot level.
    virtual void groupGain(const std::string& group, float gain) {}
};

struct GroupLevelChange {
    std::string group;
    float level = 1;
    float seconds = 0;
};

class NullAudioBackend : public AudioBackend {
public:
    void play(const AudioPlayback& playback) override { plays_.push_back(playback); }
    void stop(ObjectId source) override { stops_.push_back(source); }
    void groupLevel(const std::string& group, float level, float seconds) override {
        levels_.push_back({group, level, seconds});
    }
    void groupGain(const std::string& group, float gain) override { gains_.emplace_back(group, gain); }

    const std::vector<AudioPlayback>& plays() const { return plays_; }
    const std::vector<ObjectId>& stops() const { return stops_; }
    const std::vector<GroupLevelChange>& levels() const { return levels_; }
    const std::vector<std::pair<std::string, float>>& gains() const { return gains_; }
    void clear() {
        plays_.clear();
        stops_.clear();
        levels_.clear();
        gains_.clear();
    }

private:
    std::vector<AudioPlayback> plays_;
    std::vector<ObjectId> stops_;
    std::vector<GroupLevelChange> levels_;
    std::vector<std::pair<std::string, float>> gains_;
};

}  // namespace eng
