/*
 * Builds the engine mixer from the designer's lists on the first request and returns that same
 * mixer afterwards. The check makes sure that snapshots and parameters refer to declared groups.
 */
#include "core/AudioMixerSO.h"

#include <algorithm>

namespace game {

eng::AudioMixer& AudioMixerSO::Mixer() {
    // Edits to the lists after the first call do not reach the mixer already built.
    if (mixer_) return *mixer_;
    mixer_ = std::make_shared<eng::AudioMixer>(name());
    // Groups come first because snapshot levels and parameters refer to them by name.
    for (const std::string& g : groups) mixer_->addGroup(g);
    for (const MixerSnapshotSetup& s : snapshots) {
        eng::AudioMixerSnapshot& snapshot = mixer_->addSnapshot(s.name);
        for (const MixerGroupLevel& l : s.levels) snapshot.setLevel(l.group, l.level);
    }
    for (const MixerParameterSetup& p : parameters) mixer_->exposeGroupGain(p.name, p.group, p.value);
    return *mixer_;
}

// Reports each bad reference by its zero-based path, such as snapshots[0].levels[2].group.
void AudioMixerSO::check(eng::FieldProblems& problems) const {
    auto known = [this](const std::string& g) {
        return std::find(groups.begin(), groups.end(), g) != groups.end();
    };
    for (size_t i = 0; i < snapshots.size(); ++i)
        for (size_t j = 0; j < snapshots[i].levels.size(); ++j)
            if (!known(snapshots[i].levels[j].group))
                problems.fail("snapshots[" + std::to_string(i) + "].levels[" + std::to_string(j) + "].group",
                              "names no group of this mixer");
    for (size_t i = 0; i < parameters.size(); ++i)
        if (!known(parameters[i].group))
            problems.fail("parameters[" + std::to_string(i) + "].group", "names no group of this mixer");
}

}  // namespace game
