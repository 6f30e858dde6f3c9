/*
 * Drives AudioManager and SoundBinding against a null audio backend that records plays, level
 * fades and gains instead of making sound. The fixture builds a small mixer and a bank of three
 * sounds, starts a scene and clears what waking up recorded. Each test then calls the manager or
 * raises a named event, and reads from the backend what would have been heard.
 */
#include <optional>
#include <string>

#include "core/AudioManager.h"
#include "core/AudioMixerSO.h"
#include "core/SoundBinding.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/NamedEvents.h"
#include "tests/core/CoreFixture.h"

namespace game {
namespace {

class AudioManagerTest : public testing::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // Two snapshots move the Music group to 0 and to 1, which is what a cross-fade steps
        // through. MusicVol is the parameter that MusicVolume is expected to write.
        mixer.groups = {"SFX", "Music"};
        mixer.snapshots = {{"FadeOut", {{"Music", 0}}}, {"FadeIn", {{"Music", 1}}}};
        mixer.parameters = {{"MusicVol", "Music", 1}};
    }

    // Adds a manager without mixer or sounds, enough for the test about which instance wins.
    AudioManager& addManager(eng::World& w, const std::string& name = "Audio") {
        AudioManager& m = w.createObject(name).addComponent<AudioManager>();
        return m;
    }
    void fill(AudioManager& m) {
        m.mixer = &mixer;
        m.musicFadeOut = "FadeOut";
        m.musicFadeIn = "FadeIn";
        m.sounds = {
            {"Merge", "merge", 0.8f, 1.0f, {}}, {"Buy", "buy", 1, 1.5f, {}}, {"Theme", "music", 0.5f, 1, {}}};
    }
    // Brings up a filled manager and drops the gains recorded on waking, so a test sees only what
    // it causes itself. Anything that plays during the first frame is dropped as well.
    void start() {
        startScene([this](eng::World& w) {
            eng::SceneObject& o = w.createObject("Audio");
            // Fields first, as the scene loader does, then the creation pass.
            AudioManager& m = o.addComponent<AudioManager>();
            fill(m);
            if (extra) extra(o);
        });
        headless->frames(1);
        // The manager hands the device the mixer's gains as it wakes.
        ASSERT_EQ(backend().gains().size(), 1u);
        EXPECT_EQ(backend().gains()[0].first, "Music");
        backend().clear();
    }
    eng::NullAudioBackend& backend() { return *engine().system<eng::AudioSystem>().nullBackend(); }

    AudioMixerSO mixer;
    // Optional hook for adding more components to the manager's object before the first frame.
    std::function<void(eng::SceneObject&)> extra;
};

TEST_F(AudioManagerTest, PlaysByNameOnTheSoundsOwnChannel) {
    start();
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    struct Case {
        const char* name;
        float pitch;
        bool oneShot;
        std::optional<std::string> clip;  // none: nothing plays
    } cases[] = {
        {"Merge", 1.0f, true, "merge"},     {"Buy", 0.75f, false, "buy"},
        {"Theme", 1.0f, true, "music"},     {"merge", 1.0f, true, std::nullopt},  // names are exact
        {"Nope", 1.0f, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so one recorded play means that this very call made it.
        backend().clear();
        audio->Play(c.name, false, c.pitch, c.oneShot);
        if (!c.clip) {
            EXPECT_TRUE(backend().plays().empty());
            continue;
        }
        ASSERT_EQ(backend().plays().size(), 1u);
        const eng::AudioPlayback& p = backend().plays()[0];
        EXPECT_EQ(p.clip, *c.clip);
        EXPECT_EQ(p.group, "SFX");
        EXPECT_EQ(p.oneShot, c.oneShot);
        EXPECT_FLOAT_EQ(p.pitch, c.pitch);
        EXPECT_EQ(p.source, audio->Find(c.name)->source->id());
    }
    // Each sound has a channel of its own, with the sound's volume.
    EXPECT_NE(audio->Find("Merge")->source.get(), audio->Find("Buy")->source.get());
    EXPECT_FLOAT_EQ(audio->Find("Merge")->source->volume, 0.8f);
}

TEST_F(AudioManagerTest, RandomPitchStaysWithinItsRangeAndVaries) {
    start();
    AudioManager* audio = AudioManager::Instance();
    // Both start outside the expected range, so the first play replaces them.
    float lo = 10, hi = 0;
    for (int i = 0; i < 300; ++i) {
        audio->Play("Merge", true, 1, true);
        const float p = backend().plays().back().pitch;
        lo = std::min(lo, p);
        hi = std::max(hi, p);
    }
    EXPECT_GE(lo, AudioManager::kRandomPitchMin);
    EXPECT_LE(hi, AudioManager::kRandomPitchMax);
    // A fixed pitch would pass the two range checks; the spread over 300 plays shows that it
    // really varies.
    EXPECT_GT(hi - lo, 0.2f);
}

TEST_F(AudioManagerTest, MusicWithFadeCrossFadesThroughTheSnapshots) {
    start();
    AudioManager* audio = AudioManager::Instance();
    audio->SetMusic("Theme", true);
    // The old music fades out first; the new one has not started.
    ASSERT_EQ(backend().levels().size(), 1u);
    EXPECT_EQ(backend().levels()[0].group, "Music");
    EXPECT_FLOAT_EQ(backend().levels()[0].level, 0);
    EXPECT_FLOAT_EQ(backend().levels()[0].seconds, AudioManager::kFadeOutSeconds);
    EXPECT_TRUE(backend().plays().empty());

    // Still silent after 18 frames (0.3 s) and playing after 27 (0.45 s), so the new music waits
    // for the fade-out to end.
    headless->frames(18);  // 0.3 s
    EXPECT_TRUE(backend().plays().empty());
    headless->frames(9);
    ASSERT_EQ(backend().plays().size(), 1u);
    const eng::AudioPlayback& p = backend().plays()[0];
    EXPECT_EQ(p.clip, "music");
    // Music is routed to its own group, unlike the same sound started through Play, which goes to
    // SFX. The snapshots can therefore fade it without touching the effects.
    EXPECT_EQ(p.group, "Music");
    EXPECT_TRUE(p.loop);
    EXPECT_FALSE(p.oneShot);
    EXPECT_FLOAT_EQ(p.volume, 0.5f);
    ASSERT_EQ(backend().levels().size(), 2u);
    EXPECT_FLOAT_EQ(backend().levels()[1].level, 1);
    EXPECT_FLOAT_EQ(backend().levels()[1].seconds, AudioManager::kFadeInSeconds);
    EXPECT_EQ(mixer.Mixer().activeSnapshot()->name, "FadeIn");
    EXPECT_TRUE(audio->musicSource->isPlaying());
}

TEST_F(AudioManagerTest, MusicWithoutFadeStartsAtOnceAndVolumeReachesTheMusicGroup) {
    start();
    AudioManager* audio = AudioManager::Instance();
    audio->SetMusic("Theme", false);
    ASSERT_EQ(backend().plays().size(), 1u);
    EXPECT_EQ(backend().plays()[0].group, "Music");
    // No level change recorded means that no snapshot was faded.
    EXPECT_TRUE(backend().levels().empty());
    audio->MusicVolume(0.25f);
    EXPECT_FLOAT_EQ(*mixer.Mixer().getFloat("MusicVol"), 0.25f);
    // One entry, because start() cleared the gain sent on waking. The volume must reach both the
    // mixer's parameter and the device.
    ASSERT_EQ(backend().gains().size(), 1u);
    EXPECT_EQ(backend().gains()[0].first, "Music");
    EXPECT_FLOAT_EQ(backend().gains()[0].second, 0.25f);
    audio->SetMusic("Nope", false);
    // The count stays at 1: an unknown name starts nothing.
    EXPECT_EQ(backend().plays().size(), 1u);
}

TEST_F(AudioManagerTest, TheNewestManagerWinsAndAGoneOneIsNotKept) {
    start();
    AudioManager* first = AudioManager::Instance();
    // A Ref turns null once its object is destroyed, so it can be asked after the frame, where a
    // plain pointer would dangle.
    eng::Ref<eng::SceneObject> firstObject(&first->object());
    AudioManager& second = addManager(world(), "Audio2");
    EXPECT_EQ(AudioManager::Instance(), &second);
    // The newer manager takes over at once, but the older object is gone only after a frame has
    // run.
    headless->frames(1);
    EXPECT_FALSE(firstObject.get());
    eng::Ref<eng::SceneObject> secondObject(&second.object());
    world().destroy(second.object());
    headless->frames(1);
    EXPECT_FALSE(secondObject.get());
    // Instance() must fall back to null when its manager dies, or callers would be handed a
    // dangling pointer.
    EXPECT_EQ(AudioManager::Instance(), nullptr);
}

TEST_F(AudioManagerTest, BindingsPlayOnTheirNamedMomentOnlyWhileEnabled) {
    SoundBinding* merge = nullptr;
    extra = [&](eng::SceneObject& o) {
        merge = &o.addComponent<SoundBinding>();
        merge->eventName = "Merge";
        merge->sound = "Merge";
        SoundBinding& music = o.addComponent<SoundBinding>();
        music.sound = "Theme";
        music.music = true;
    };
    // Builds the scene without start(), which would clear the backend and with it the music play
    // that is checked next.
    startScene([this](eng::World& w) {
        eng::SceneObject& o = w.createObject("Audio");
        fill(o.addComponent<AudioManager>());
        extra(o);
    });
    headless->frames(1);
    // The music binding has no moment: it starts its music with the scene.
    ASSERT_EQ(backend().plays().size(), 1u);
    EXPECT_EQ(backend().plays()[0].clip, "music");
    backend().clear();

    // The moment has no binding here, although the bank does hold a sound of that name. A name in
    // the bank is not enough to make it play.
    eng::NamedEvents::raise("Buy");
    EXPECT_TRUE(backend().plays().empty());
    eng::NamedEvents::raise("Merge");
    ASSERT_EQ(backend().plays().size(), 1u);
    EXPECT_EQ(backend().plays()[0].clip, "merge");
    // The count must stay at 1 after the second raise, so a disabled binding no longer reacts.
    merge->setEnabled(false);
    eng::NamedEvents::raise("Merge");
    EXPECT_EQ(backend().plays().size(), 1u);
}

}  // namespace
}  // namespace game
