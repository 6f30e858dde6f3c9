// Audio model: what sources play through the headless backend, mixer parameters and snapshots.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Headless.h"

namespace eng {
namespace {

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        h.addScene("Empty", [](World&) {});
        h.start();
        // The null backend plays no sound but records each play and stop, which is what the tests
        // read. The system owns it, so the pointer is valid only while h lives.
        backend = h.engine().addSystem<AudioSystem>().nullBackend();
        sfx = &mixer.addGroup("SFX");
        music = &mixer.addGroup("Music");
    }
    AudioSource& source(const char* name) { return h.world().createObject(name).addComponent<AudioSource>(); }

    Headless h;
    NullAudioBackend* backend = nullptr;
    // The mixer owns its groups; sfx and music below point into it.
    AudioMixer mixer{"Main"};
    AudioMixerGroup* sfx = nullptr;
    AudioMixerGroup* music = nullptr;
    AudioClip pop{"pop", 0.5f};
    AudioClip coin{"coin", 0.2f};
};

TEST_F(Audio, SourcesRecordWhatTheyPlayAndStopWhenTheClipEnds) {
    ASSERT_NE(backend, nullptr);
    AudioSource& s = source("Pop");
    s.clip = &pop;
    s.output = sfx;
    s.volume = 0.8f;
    s.pitch = 1.1f;
    s.play();
    // A one-shot's volume is multiplied by the source's own: 0.5 * 0.8 = 0.4, as checked below.
    s.playOneShot(coin, 0.5f);
    ASSERT_EQ(backend->plays().size(), 2u);
    const AudioPlayback& p = backend->plays()[0];
    EXPECT_EQ(p.clip, "pop");
    EXPECT_EQ(p.group, "SFX");
    EXPECT_EQ(p.sourceObject, "Pop");
    EXPECT_FLOAT_EQ(p.volume, 0.8f);
    EXPECT_FLOAT_EQ(p.pitch, 1.1f);
    EXPECT_FALSE(p.oneShot);
    EXPECT_TRUE(backend->plays()[1].oneShot);
    EXPECT_FLOAT_EQ(backend->plays()[1].volume, 0.4f);

    // 0.5 s at pitch 1.1 lasts about 0.45 s of real time, paused game or not.
    EXPECT_TRUE(s.isPlaying());
    // With game time frozen the clip must still end: 0.5 / 1.1 is about 0.455 s, so it plays at
    // 0.4 s and is over at 0.5 s.
    h.time().setTimeScale(0);
    h.seconds(0.4f);
    EXPECT_TRUE(s.isPlaying());
    h.seconds(0.1f);
    EXPECT_FALSE(s.isPlaying());

    s.loop = true;
    s.play();
    // Far longer than the clip, so only looping can keep the source playing.
    h.seconds(2);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    // One entry only: the clip that ran out earlier is not recorded as a stop, only the explicit
    // call is.
    EXPECT_EQ(backend->stops(), std::vector<ObjectId>{s.id()});
}

TEST_F(Audio, SilentWhenSwitchedOffOrWithoutAClip) {
    AudioSource& s = source("Music");
    s.play();  // no clip
    s.clip = &pop;
    s.setEnabled(false);
    s.play();
    EXPECT_FALSE(s.isPlaying());
    // Neither the attempt without a clip nor the one while disabled may reach the backend.
    EXPECT_TRUE(backend->plays().empty());
    s.setEnabled(true);
    // Looping rules out a natural end, so the stop below can come only from the deactivation.
    s.loop = true;
    s.play();
    s.object().setActive(false);  // deactivation stops it
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(backend->stops().size(), 1u);
}

TEST_F(Audio, MixerSetsOnlyExposedParametersAndRecordsSnapshotTransitions) {
    mixer.exposeParameter("MusicVol", 0);
    EXPECT_TRUE(mixer.setFloat("MusicVol", -80));
    // An unexposed name is refused, and the failed call does not create it: reading it afterwards
    // still gives no value.
    EXPECT_FALSE(mixer.setFloat("SfxVol", -80));
    EXPECT_EQ(mixer.getFloat("MusicVol"), -80);
    EXPECT_FALSE(mixer.getFloat("SfxVol").has_value());

    AudioMixerSnapshot& normal = mixer.addSnapshot("Normal");
    AudioMixerSnapshot& muffled = mixer.addSnapshot("Muffled");
    // Adding snapshots activates none of them; that takes a transition.
    EXPECT_EQ(mixer.activeSnapshot(), nullptr);
    muffled.transitionTo(0.4f);
    // Started straight after the other, without a frame between. The later target becomes active
    // at once, its duration replaces the earlier one, and both are counted.
    normal.transitionTo(0.1f);
    EXPECT_EQ(mixer.activeSnapshot(), &normal);
    EXPECT_FLOAT_EQ(mixer.lastTransitionSeconds(), 0.1f);
    EXPECT_EQ(mixer.transitionCount(), 2);
    EXPECT_EQ(mixer.findSnapshot("Muffled"), &muffled);
    EXPECT_EQ(mixer.findGroup("Music"), music);
}

}  // namespace
}  // namespace eng
