/*
 * Runs tweens in a headless engine and checks them by counting frames, at 60 frames to a second of
 * game time. A test starts tweens through the tw functions, steps the app, then compares the
 * property with a value worked out from delay, duration, ease and loops. Further tests cover
 * callbacks, killing by handle or by target, destroyed targets, rotations, punches, paths and
 * tweens on UI and camera properties. Final values are mostly compared exactly, because a finished
 * tween must land on its end and not merely near it.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Headless.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace eng {
namespace {

class TweensTest : public ::testing::Test {
protected:
    Headless app;
    // Initialised from app, so it must stay declared after it.
    Tweens& tweens = Tweens::of(app.engine());

    Transform& object(const char* name = "Object") { return app.world().createObject(name).transform(); }
    void frames(int n) { app.frames(n); }
};

TEST_F(TweensTest, RegistersAsAnEngineSystem) {
    // Compares addresses, so a lookup that produced a second Tweens would fail.
    EXPECT_EQ(&app.engine().system<Tweens>(), &tweens);
    EXPECT_EQ(&Tweens::of(app.engine()), &tweens);
}

struct Timing {
    float delay;
    float duration;
};

void PrintTo(const Timing& t, std::ostream* os) {
    *os << "delay " << t.delay << ", duration " << t.duration;
}

// WithParamInterface adds the parameter without a second testing::Test base, which TestWithParam
// would bring in beside TweensTest.
class TweenTiming : public TweensTest, public ::testing::WithParamInterface<Timing> {};

// The end lands on the frame the duration (plus delay) has passed, on the exact end value, with one callback.
TEST_P(TweenTiming, MoveEndsExactlyOnItsLastFrame) {
    const Timing timing = GetParam();
    // Rounded, not truncated: 0.25 + 0.2 seconds is 27 frames, but the float product may fall just
    // below that and would be cut to 26.
    const int last = int(std::lround((timing.delay + timing.duration) * 60));
    Transform& t = object();
    const Vec3 end{1, 2, 3};
    int completions = 0;
    tw::move(t, end, timing.duration).delay(timing.delay).onComplete([&] { ++completions; });

    frames(last - 1);
    EXPECT_NE(t.position(), end);
    EXPECT_EQ(completions, 0);
    frames(1);
    EXPECT_EQ(t.position(), end);
    EXPECT_EQ(completions, 1);
    // Runs on past the end to show that the finished tween neither moves the object nor calls back
    // again, and that it has been removed.
    frames(30);
    EXPECT_EQ(t.position(), end);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, TweenTiming,
                         ::testing::Values(Timing{0, 1}, Timing{0.5f, 1}, Timing{0.25f, 0.2f}, Timing{1, 2}));

TEST_F(TweensTest, StartValueIsTakenWhenTheDelayEnds) {
    Transform& t = object();
    tw::move(t, {10, 0, 0}, 1).delay(0.5f).ease(Ease::Linear);
    frames(15);
    t.setPosition({4, 0, 0});  // moved by someone else while the tween waits
    // The first 15 frames finish the half-second delay and the other 30 are half of the move. From
    // 4 to 10 that gives 7; a start taken at creation would give 5.
    frames(15 + 30);
    EXPECT_NEAR(t.position().x, 7.f, 1e-4f);
}

TEST_F(TweensTest, DefaultEaseIsOutQuad) {
    Transform& t = object();
    tw::move(t, {1, 0, 0}, 1);
    frames(30);
    // Halfway through, OutQuad gives 0.75 where a linear tween would give 0.5.
    EXPECT_NEAR(t.position().x, 0.75f, 1e-4f);
}

TEST_F(TweensTest, GameTimeFreezesAtTimeScaleZeroWhileRealTimeRuns) {
    Transform& game = object("game");
    Transform& real = object("real");
    bool gameDone = false, realDone = false;
    tw::move(game, {1, 0, 0}, 0.5f).onComplete([&] { gameDone = true; });
    tw::move(real, {1, 0, 0}, 0.5f).realtime().onComplete([&] { realDone = true; });
    // 6 of the 30 frames are used up before the freeze, which leaves the 24 run after the time
    // scale is restored. Frozen frames are not caught up later.
    frames(6);
    const Vec3 frozenAt = game.position();
    app.time().setTimeScale(0);

    frames(60);
    EXPECT_TRUE(realDone);
    EXPECT_EQ(real.position(), Vec3(1, 0, 0));
    EXPECT_FALSE(gameDone);
    EXPECT_EQ(game.position(), frozenAt);

    app.time().setTimeScale(1);
    frames(24);
    EXPECT_TRUE(gameDone);
    EXPECT_EQ(game.position(), Vec3(1, 0, 0));
}

// One row is a tween of several one-second legs, checked once on the way and once at rest.
struct LoopCase {
    int loops;
    LoopType type;
    float probeAt;  // seconds into a 1 s linear tween from 0 to 1
    float probeX;   // expected position there
    float endX;     // where it rests after all loops
};

void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart") << " loops, probe at " << c.probeAt;
}

class TweenLoops : public TweensTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ProbeAndEnd) {
    const LoopCase c = GetParam();
    Transform& t = object();
    int completions = 0;
    tw::move(t, {1, 0, 0}, 1).ease(Ease::Linear).loops(c.loops, c.type).onComplete([&] { ++completions; });
    frames(int(std::lround(c.probeAt * 60)));
    EXPECT_NEAR(t.position().x, c.probeX, 1e-4f);
    // Adds the full length of the tween on top of the probe time, so it has ended whatever the
    // probe was.
    frames(c.loops * 60);
    EXPECT_EQ(t.position().x, c.endX);
    EXPECT_EQ(completions, 1);
}

// Yoyo turns round on each second leg: at 1.25 s it is a quarter of the way back, at 0.75. An even
// number of yoyo legs rests at 0 and an odd one at 1, while Restart jumps back to 0 for each leg
// and rests at 1.
INSTANTIATE_TEST_SUITE_P(Table, TweenLoops,
                         ::testing::Values(LoopCase{2, LoopType::Yoyo, 1.25f, 0.75f, 0.f},
                                           LoopCase{4, LoopType::Yoyo, 3.75f, 0.25f, 0.f},
                                           LoopCase{3, LoopType::Yoyo, 2.25f, 0.25f, 1.f},
                                           LoopCase{2, LoopType::Restart, 1.25f, 0.25f, 1.f}));

TEST_F(TweensTest, InfiniteLoopsKeepRunning) {
    Transform& t = object();
    TweenHandle h = tw::move(t, {1, 0, 0}, 0.5f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
    frames(60 * 20 + 15);  // twenty seconds = forty legs, then half a leg out
    EXPECT_TRUE(h.active());
    // A leg is 30 frames, so being one frame out would shift x by about 0.033, far more than the
    // tolerance.
    EXPECT_NEAR(t.position().x, 0.5f, 1e-3f);
}

TEST_F(TweensTest, KillByHandleIsSilentUnlessAskedToComplete) {
    Transform& a = object("a");
    Transform& b = object("b");
    int completeA = 0, completeB = 0;
    TweenHandle ha = tw::move(a, {1, 0, 0}, 1).onComplete([&] { ++completeA; });
    TweenHandle hb = tw::move(b, {1, 0, 0}, 1).delay(1).onComplete([&] { ++completeB; });
    frames(30);
    const Vec3 midway = a.position();

    // A plain kill leaves the object where it is and drops its callback. With true, the tween
    // jumps to its end value and calls back before kill returns, as the checks below run without
    // another frame.
    ha.kill();
    hb.kill(true);  // still in its delay: completes from where it stands
    EXPECT_FALSE(ha.active());
    EXPECT_FALSE(hb.active());
    EXPECT_EQ(completeA, 0);
    EXPECT_EQ(completeB, 1);
    EXPECT_EQ(b.position(), Vec3(1, 0, 0));

    // 90 frames is exactly what b had left of its two seconds, and more than a had, so a tween
    // that survived its kill would show up here.
    frames(90);
    EXPECT_EQ(a.position(), midway);
    EXPECT_EQ(completeA, 0);
    EXPECT_EQ(completeB, 1);
    ha.kill(true);  // a stale handle does nothing
    EXPECT_EQ(completeA, 0);
}

TEST_F(TweensTest, KillTweensOfTellsTheCameraTransformFromTheCamera) {
    SceneObject& rig = app.world().createObject("camera");
    Camera& camera = rig.addComponent<Camera>();
    Transform& other = object("other");
    bool zoomDone = false, moveDone = false;
    tw::move(rig.transform(), {0, 0, -10}, 1).onComplete([&] { moveDone = true; });
    tw::orthoSize(camera, 8, 1).onComplete([&] { zoomDone = true; });
    tw::scale(other, 2.f, 1);
    frames(10);

    // The camera component and its transform sit on the same object but are separate targets, so
    // stopping the move leaves the zoom running.
    tw::killTweensOf(rig.transform());
    EXPECT_FALSE(tweens.isTweening(rig.transform()));
    EXPECT_TRUE(tweens.isTweening(camera));
    EXPECT_TRUE(tweens.isTweening(other));
    frames(60);
    EXPECT_FALSE(moveDone);
    EXPECT_TRUE(zoomDone);
    EXPECT_EQ(camera.orthographicSize, 8.f);
    EXPECT_EQ(other.localScale(), Vec3(2, 2, 2));
}

TEST_F(TweensTest, KillTweensOfWithCompleteEndsEveryTweenOfTheTarget) {
    Transform& t = object();
    int completions = 0;
    tw::move(t, {1, 1, 1}, 1).onComplete([&] { ++completions; });
    tw::scale(t, 3.f, 1).delay(2).onComplete([&] { ++completions; });
    frames(5);
    // One tween is under way and the other still waiting in its delay; both jump to their ends and
    // call back within this call.
    tweens.killTweensOf(t, true);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(t.position(), Vec3(1, 1, 1));
    EXPECT_EQ(t.localScale(), Vec3(3, 3, 3));
}

TEST_F(TweensTest, DestroyedTargetKillsItsTweensSilently) {
    SceneObject& doomed = app.world().createObject("doomed");
    int updates = 0, completions = 0;
    TweenHandle h =
        tw::move(doomed.transform(), {5, 0, 0}, 0.5f).onUpdate([&] { ++updates; }).onComplete([&] {
            ++completions;
        });
    // A generic tween has no target of its own, so the last argument ties it to an object and it
    // dies with that object.
    TweenHandle owned = tw::to([] { return 0.f; }, [](float) {}, 1, 0.5f, &doomed);
    frames(3);
    const int updatesBefore = updates;
    app.world().destroy(doomed);
    frames(1);  // destroyed at the end of this frame
    EXPECT_FALSE(h.active());
    EXPECT_FALSE(owned.active());
    frames(60);
    // The object still exists during the frame in which destroy was called, so the tween gets one
    // more update before it is removed. The completion callback is not run.
    EXPECT_EQ(updates, updatesBefore + 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweensTest, InactiveTargetKeepsTweening) {
    SceneObject& hidden = app.world().createObject("hidden");
    hidden.setActive(false);
    bool done = false;
    tw::scale(hidden.transform(), 0.f, 0.2f).onComplete([&] { done = true; });
    // 12 frames are the full 0.2 s. An inactive object does not pause its tweens.
    frames(12);
    EXPECT_TRUE(done);
    EXPECT_EQ(hidden.transform().localScale(), Vec3(0, 0, 0));
}

TEST_F(TweensTest, ZeroDurationWithDelayCompletesWhenTheDelayIsOver) {
    Transform& t = object();
    int completions = 0;
    tw::scale(t, 2.f, 0).delay(0.1f).onComplete([&] { ++completions; });
    // A delay of 0.1 s is 6 frames. The scale is untouched for five and jumps straight to 2 on the
    // sixth.
    frames(5);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(t.localScale(), Vec3(1, 1, 1));
    frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.localScale(), Vec3(2, 2, 2));
}

TEST_F(TweensTest, RotationTakesTheShortWayRound) {
    Transform& t = object();
    t.setEulerAngles({0, 170, 0});
    // From 170 to -170 is 20 degrees through 180, or 340 the other way. The halfway point tells
    // the two apart.
    tw::rotate(t, {0, -170, 0}, 1).ease(Ease::Linear);
    frames(30);
    // Through 180, not back through 0.
    EXPECT_NEAR(t.eulerAngles().y, 180.f, 0.05f);
    frames(30);
    // Compares rotations, not angles, because -170 and 190 are the same turn and may read back as
    // either.
    EXPECT_TRUE(approxEqual(t.rotation(), Quat::euler(0, -170, 0)));
}

TEST_F(TweensTest, BackEaseOvershootsARotation) {
    Transform& t = object();
    t.setLocalEulerAngles({0, 0, -30});
    tw::localRotate(t, {0, 0, 0}, 0.3f).ease(Ease::OutBack);
    float maxZ = -30;
    for (int i = 0; i < 18; ++i) {
        frames(1);
        float z = t.localEulerAngles().z;
        // Angles may read back from 0 to 360, so -30 can appear as 330. Bringing them below 180
        // keeps such a reading from passing as a huge overshoot.
        if (z > 180) z -= 360;
        maxZ = std::max(maxZ, z);
    }
    EXPECT_GT(maxZ, 2.f);  // about 10 % of the 30° swing past the end
    EXPECT_TRUE(approxEqual(t.localRotation(), Quat::identity()));
}

TEST_F(TweensTest, PunchScaleSwingsAndSettlesOnTheStartScale) {
    Transform& t = object();
    t.setLocalScale({2, 2, 2});
    tw::punchScale(t, {0.5f, 0.5f, 0.5f}, 0.4f, 5, 1).ease(Ease::Linear);
    float lo = 2, hi = 2;
    // 24 frames cover the whole 0.4 s. The limits show that the scale swings to both sides of 2
    // and does not exceed 2 plus the punch of 0.5, and the last check that nothing is left over.
    for (int i = 0; i < 24; ++i) {
        frames(1);
        lo = std::min(lo, t.localScale().x);
        hi = std::max(hi, t.localScale().x);
    }
    EXPECT_GT(hi, 2.3f);
    EXPECT_LT(lo, 1.8f);
    EXPECT_LE(hi, 2.5f);
    EXPECT_EQ(t.localScale(), Vec3(2, 2, 2));
}

TEST_F(TweensTest, CustomCurveShapesTheTween) {
    // Rises to 1 at the middle and returns to 0, so the scale reaches 1.2 at frame 12 and finishes
    // back at 1. The curve's last value decides where the tween rests, not the target given.
    const Curve bump{{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}};
    Transform& t = object();
    tw::scale(t, 1.2f, 0.4f).ease(bump);
    frames(12);
    EXPECT_NEAR(t.localScale().x, 1.2f, 1e-4f);
    frames(12);
    EXPECT_EQ(t.localScale(), Vec3(1, 1, 1));
}

TEST_F(TweensTest, ChainedFromOnCompleteStartsWhereTheFirstEnded) {
    Transform& t = object();
    tw::move(t, {1, 0, 0}, 0.5f).ease(Ease::Linear).onComplete([&] {
        // Starts a tween from inside a callback, while the tween system is updating.
        tw::move(t, {1, 1, 0}, 0.5f).ease(Ease::Linear);
    });
    // The first move ends on frame 30, and the next 15 frames are half of the second, giving y =
    // 0.5. Counting frame 30 for both would give about 0.533.
    frames(30 + 15);
    EXPECT_NEAR(t.position().x, 1.f, 1e-5f);
    EXPECT_NEAR(t.position().y, 0.5f, 1e-3f);  // the chained tween first moves in the frame after
    frames(30);
    EXPECT_EQ(t.position(), Vec3(1, 1, 0));
}

TEST_F(TweensTest, GenericFloatReadsOnceAndWritesEveryFrame) {
    float value = 3;
    int updates = 0;
    // The setter writes the same variable the getter reads. Reading it again on later frames would
    // move the start along with the value, and halfway would no longer be (3 + 13) / 2 = 8.
    tw::to([&] { return value; }, [&](float v) { value = v; }, 13, 1).ease(Ease::Linear).onUpdate([&] {
        ++updates;
    });
    frames(30);
    EXPECT_NEAR(value, 8.f, 1e-4f);
    frames(30);
    EXPECT_EQ(value, 13.f);
    EXPECT_EQ(updates, 60);
}

TEST_F(TweensTest, TypedTweensDriveTheirProperty) {
    SceneObject& panel = app.world().createObject("panel");
    auto& group = panel.addComponent<CanvasGroup>();
    auto& image = panel.addComponent<Image>();
    auto& rt = panel.addComponent<RectTransform>();
    auto& slider = panel.addComponent<Slider>();
    // Not part of a scene object, so it must stay alive until its fade ends, which happens within
    // this test.
    Material trail("trail");
    rt.anchoredPosition = {40, 130};
    // The range is set before the subscription, so the listener hears just what the tween changes,
    // and it has to include the target of 6.
    slider.setRange(0, 10);
    std::vector<float> heard;
    Subscription sub = slider.onValueChanged.subscribe([&](float v) { heard.push_back(v); });

    tw::fade(group, 0, 0.5f);
    tw::fade(image, 0.25f, 0.5f);
    tw::fade(trail, 0, 0.5f);
    tw::anchorPosY(rt, -587, 0.5f);
    tw::value(slider, 6, 0.5f);
    frames(30);
    EXPECT_EQ(group.alpha, 0.f);
    EXPECT_EQ(image.color.a, 0.25f);
    EXPECT_EQ(trail.color.a, 0.f);
    // The tween drives y alone; x keeps the value set above.
    EXPECT_EQ(rt.anchoredPosition.x, 40.f);
    EXPECT_EQ(rt.anchoredPosition.y, -587.f);
    EXPECT_EQ(slider.value(), 6.f);
    // Half a second is 30 frames, with one notification for each, including the last.
    ASSERT_EQ(heard.size(), 30u);
    EXPECT_EQ(heard.back(), 6.f);
}

// A path through uneven, curving points: the object passes every point, at a steady pace.
TEST_F(TweensTest, PathAtConstantSpeedPassesItsPoints) {
    Transform& t = object();
    const std::vector<Vec3> points{{1, 0, 0}, {1, 3, 0}, {2, 3, 2}, {6, 3, 2}};
    // The list leaves out the starting point: the path begins where the object stands, which is
    // why the origin is added in front for catmullRomLength below.
    tw::catmullRomPath(t, points, 2, PathOptions{}).ease(Ease::Linear);
    std::vector<Vec3> track{t.position()};
    for (int i = 0; i < 120; ++i) {
        frames(1);
        track.push_back(t.position());
    }
    for (const Vec3& p : points) {
        float nearest = 1e9f;
        for (const Vec3& q : track) nearest = std::min(nearest, distance(p, q));
        // The straight distances add up to about 10.24, so one of the 120 steps is roughly 0.085.
        // A point between two samples is then about 0.043 from the nearer one, and 0.08 leaves
        // some room.
        EXPECT_LT(nearest, 0.08f) << p.x << "," << p.y << "," << p.z;
    }
    EXPECT_EQ(track.back(), points.back());
    float shortest = 1e9f, longest = 0;
    for (size_t i = 1; i < track.size(); ++i) {
        const float step = distance(track[i - 1], track[i]);
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
    }
    // The stretches between points are from 1 to 4 long. Giving them equal time would make steps
    // differ by about four times, so this ratio checks the steady pace.
    EXPECT_LT(longest / shortest, 1.03f);
    float travelled = 0;
    for (size_t i = 1; i < track.size(); ++i) travelled += distance(track[i - 1], track[i]);
    const float length = tw::catmullRomLength({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}, {2, 3, 2}, {6, 3, 2}});
    // Straight steps cut the corners of the curve slightly, hence the 2 % tolerance.
    EXPECT_NEAR(travelled, length, length * 0.02f);
}

TEST_F(TweensTest, PathLookAheadFacesAlongTheWay) {
    Transform& t = object();
    t.setPosition({0, 0, 0});
    tw::catmullRomPath(t, {{0, 0, 5}, {5, 0, 5}}, 1, PathOptions{.lookAhead = 0.05f}).ease(Ease::Linear);
    frames(6);
    // A tenth of the way along, the path still heads forward. A dot product above 0.9 means within
    // about 26 degrees.
    EXPECT_GT(dot(t.forward(), Vec3::forward()), 0.9f);
    frames(54);
    // At the end there is no path left to look ahead to, and the object must still face along the
    // last stretch.
    EXPECT_GT(dot(t.forward(), Vec3::right()), 0.9f);
}

}  // namespace
}  // namespace eng
