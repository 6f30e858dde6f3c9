// AudioBackend: where played sounds go. The engine is headless by default: NullAudioBackend makes no sound
// and keeps a list of what was played and stopped, which tests read. A device backend comes with the windowed
// player.
#pragma once

#include <cstdint>
#include <string>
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
};

class NullAudioBackend : public AudioBackend {
public:
    void play(const AudioPlayback& playback) override { plays_.push_back(playback); }
    void stop(ObjectId source) override { stops_.push_back(source); }

    const std::vector<AudioPlayback>& plays() const { return plays_; }
    const std::vector<ObjectId>& stops() const { return stops_; }
    void clear() {
        plays_.clear();
        stops_.clear();
    }

private:
    std::vector<AudioPlayback> plays_;
    std::vector<ObjectId> stops_;
};

}  // namespace eng
