// AudioMixer: a mixer asset with its groups (where sources route their output), its snapshots (saved mixes
// to move between over time) and its exposed parameters (volumes the game sets by name, "MusicVol" and such).
// Groups and snapshots belong to their mixer and live as long as it does.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/Object.h"

namespace eng {

class AudioMixer : public Object {
public:
    std::string name;

    explicit AudioMixer(std::string mixerName = "") : name(std::move(mixerName)) {}
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    AudioMixerGroup& addGroup(std::string groupName);
    AudioMixerGroup* findGroup(std::string_view groupName) const;
    AudioMixerSnapshot& addSnapshot(std::string snapshotName);
    AudioMixerSnapshot* findSnapshot(std::string_view snapshotName) const;

    void exposeParameter(std::string parameter, float initial = 0);
    // An exposed parameter that is a group's gain ("MusicVol" on the music group): setting it reaches the
    // backend.
    void exposeGroupGain(std::string parameter, std::string group, float initial = 1);
    // False (and nothing changes) for a parameter the mixer does not expose.
    bool setFloat(std::string_view parameter, float value);
    std::optional<float> getFloat(std::string_view parameter) const;

    // The snapshot last transitioned to (null before any) and the length of that transition.
    AudioMixerSnapshot* activeSnapshot() const { return active_; }
    float lastTransitionSeconds() const { return lastTransition_; }
    int transitionCount() const { return transitions_; }

private:
    friend class AudioMixerSnapshot;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
    struct Parameter {
        std::string name;
        float value = 0;
        std::string group;  // empty: not a group gain
    };
    std::vector<Parameter> params_;
    AudioMixerSnapshot* active_ = nullptr;
    float lastTransition_ = 0;
    int transitions_ = 0;
};

}  // namespace eng
