// AudioMixerSO: the game's mixer as designers set it up (content/assets/audio/mixer.json): its groups, the
// snapshots with the level of each group they name, and the exposed parameters that are group gains. The
// engine mixer is built from it on first use and lives as long as the asset (the whole process), so sources
// of every scene route to the same groups.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/content/Asset.h"
#include "engine/content/Fields.h"

namespace game {

struct MixerGroupLevel {
    std::string group;
    float level = 1;

    template <class V>
    void fields(V& v) {
        v("group", group, eng::NotEmpty{});
        v("level", level, eng::AtLeast{0});
    }
};

struct MixerSnapshotSetup {
    std::string name;
    std::vector<MixerGroupLevel> levels;

    template <class V>
    void fields(V& v) {
        v("name", name, eng::NotEmpty{});
        v("levels", levels);
    }
};

struct MixerParameterSetup {
    std::string name;   // "MusicVol"
    std::string group;  // the group whose gain it is
    float value = 1;

    template <class V>
    void fields(V& v) {
        v("name", name, eng::NotEmpty{});
        v("group", group, eng::NotEmpty{});
        v("value", value, eng::AtLeast{0});
    }
};

class AudioMixerSO : public eng::Asset {
public:
    std::vector<std::string> groups;
    std::vector<MixerSnapshotSetup> snapshots;
    std::vector<MixerParameterSetup> parameters;

    eng::AudioMixer& Mixer();

    template <class V>
    void fields(V& v) {
        v("groups", groups, eng::NotEmpty{});
        v("snapshots", snapshots);
        v("parameters", parameters);
    }
    void check(eng::FieldProblems& problems) const;

private:
    std::shared_ptr<eng::AudioMixer> mixer_;
};

}  // namespace game
