// Rotation conventions and matrix helpers.
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "tests/support/ExpectNear.h"

namespace eng {
namespace {

using test::expectNear;

// Checks rotations, matrices and small numeric helpers against values worked out by hand.
// Rotations are mostly judged by where they send a known axis, which fixes the handedness and the
// order of the angles without relying on quaternion components. Two parameter tables feed the
// Euler tests: one pairs angles with an input vector and its expected image, the other lists
// angles to convert to a rotation and back.
struct AxisCase {
    const char* name;
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};

class EulerAxes : public ::testing::TestWithParam<AxisCase> {};

// Left-handed, y up: yaw turns forward toward right, pitch turns forward down, roll turns right toward up.
TEST_P(EulerAxes, RotateAsTheConventionSays) {
    const AxisCase c = GetParam();
    expectNear(Quat::euler(c.euler) * c.input, c.expected);
}

// For rollMinus30, up leans toward right: x is sin 30 = 0.5 and y is cos 30 = 0.866. In orderZX
// the opposite order would give up instead of forward, since pitch leaves right unchanged, so that
// row pins the order.
INSTANTIATE_TEST_SUITE_P(Table, EulerAxes,
                         ::testing::Values(AxisCase{"yaw90", {0, 90, 0}, Vec3::forward(), Vec3::right()},
                                           AxisCase{"pitch90", {90, 0, 0}, Vec3::forward(), Vec3::down()},
                                           AxisCase{"roll90", {0, 0, 90}, Vec3::right(), Vec3::up()},
                                           AxisCase{
                                               "rollMinus30", {0, 0, -30}, Vec3::up(), {0.5f, 0.8660254f, 0}},
                                           // z first, then x, then y: roll 90 takes right to up, pitch 90
                                           // takes up to forward, yaw 90 takes forward to right.
                                           AxisCase{"orderZXY", {90, 90, 90}, Vec3::right(), Vec3::right()},
                                           AxisCase{"orderZX", {90, 0, 90}, Vec3::right(), Vec3::forward()}),
                         [](const auto& info) { return std::string(info.param.name); });

class EulerRoundTrip : public ::testing::TestWithParam<Vec3> {};

TEST_P(EulerRoundTrip, AnglesComeBackInZeroTo360) {
    Vec3 e = GetParam();
    Quat q = Quat::euler(e);
    Vec3 back = q.eulerAngles();
    // The rotations are compared, not the angles, because different angles can describe the same
    // rotation. A pitch of -45, for example, has to come back in another form to fit the range.
    EXPECT_TRUE(approxEqual(Quat::euler(back), q) || angle(Quat::euler(back), q) < 0.01f)
        << back.x << " " << back.y << " " << back.z;
    for (float v : {back.x, back.y, back.z}) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 360.0f);
    }
}

// At a pitch of 90 or -90, yaw and roll turn about the same axis, so those rows may return a
// different split between the two.
INSTANTIATE_TEST_SUITE_P(Table, EulerRoundTrip,
                         ::testing::Values(Vec3{0, 0, -30}, Vec3{10, 20, 30}, Vec3{-45, 170, 5},
                                           Vec3{89, 0, 0}, Vec3{90, 45, 0}, Vec3{-90, 30, 0}, Vec3{0, 0, 0},
                                           Vec3{30, -120, 200}));

TEST(Quat, EulerAnglesOfASimpleRollReadAsDegrees) {
    // -30 is reported as -30 + 360 = 330.
    expectNear(Quat::euler(0, 0, -30).eulerAngles(), {0, 0, 330});
    expectNear(Quat::euler(0, 45, 0).eulerAngles(), {0, 45, 0});
}

TEST(Quat, LookRotationPointsForwardAndKeepsUpUp) {
    Vec3 dir = Vec3{1, 0.5f, 2}.normalized();
    Quat q = Quat::lookRotation(dir);
    expectNear(q * Vec3::forward(), dir);
    Vec3 up = q * Vec3::up();
    EXPECT_NEAR(dot(up, dir), 0.0f, 1e-5f);
    EXPECT_GT(up.y, 0.0f);
    EXPECT_NEAR((q * Vec3::right()).y, 0.0f, 1e-5f) << "no roll";
    // Looking straight up makes the direction parallel to the usual up vector, so no sideways axis
    // follows from the two; forward must still land on the target.
    expectNear(Quat::lookRotation(Vec3::up()) * Vec3::forward(), Vec3::up());
    // A zero vector gives no direction to look in, and the result is the identity.
    EXPECT_TRUE(approxEqual(Quat::lookRotation(Vec3::zero()), Quat::identity()));
}

TEST(Quat, FromToAndSlerp) {
    // Opposite vectors do not determine a turning axis, so only the image of forward is checked.
    expectNear(Quat::fromToRotation(Vec3::forward(), Vec3::back()) * Vec3::forward(), Vec3::back());
    expectNear(Quat::fromToRotation(Vec3::up(), Vec3::right()) * Vec3::up(), Vec3::right());
    Quat half = slerp(Quat::identity(), Quat::euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(angle(half, Quat::euler(0, 45, 0)), 0.0f, 0.01f);
    EXPECT_NEAR(angle(Quat::identity(), Quat::euler(0, 90, 0)), 90.0f, 0.01f);
}

TEST(Mat4, TrsInverseUndoesTheTransform) {
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(10, 20, 30), {2, 3, 4});
    Vec3 p{0.5f, -1, 2};
    expectNear(m.inverse().multiplyPoint3x4(m.multiplyPoint3x4(p)), p);
    // Scale and rotation leave the origin where it is, so only the translation shows.
    expectNear(m.multiplyPoint3x4({0, 0, 0}), {1, 2, 3});
    Mat4 id = m * m.inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.at(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
}

TEST(Mat4, ProjectionsMapTheClipPlanesToMinusOneAndOne) {
    Mat4 p = Mat4::perspective(60, 9.0f / 16.0f, 0.3f, 1000);
    EXPECT_NEAR(p.multiplyPoint({0, 0, 0.3f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.multiplyPoint({0, 0, 1000}).z, 1.0f, 1e-4f);
    // The top edge of the view at distance d is d * tan(30°).
    float d = 10;
    // The 60 degrees span the full height of the view, so half of it, 30, gives the top edge: at
    // distance 10 that is about 5.77.
    EXPECT_NEAR(p.multiplyPoint({0, d * std::tan(30 * kDeg2Rad), d}).y, 1.0f, 1e-4f);
    Mat4 o = Mat4::ortho(-2, 2, -5, 5, 0.3f, 100);
    expectNear(o.multiplyPoint({2, 5, 100}), {1, 1, 1});
    expectNear(o.multiplyPoint({-2, -5, 0.3f}), {-1, -1, -1});
}

TEST(Helpers, ApproxAndAngles) {
    EXPECT_TRUE(approx(0.1f + 0.2f, 0.3f));
    EXPECT_FALSE(approx(1.0f, 1.001f));
    EXPECT_TRUE(approxEqual(Vec3{1, 2, 3}, Vec3{1, 2, 3.000001f}));
    EXPECT_FALSE(approxEqual(Vec3{1, 2, 3}, Vec3{1, 2, 3.0001f}));
    // The result is the shorter way round with its sign: from 350 to 10 is +20 across zero, not
    // -340.
    EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(moveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    // A full step would reach 1.15, so the result stops at the target.
    EXPECT_FLOAT_EQ(moveTowards(0.9f, 1.0f, 0.25f), 1.0f);
    // 51 / 255 = 0.2.
    EXPECT_EQ(Color::bytes(255, 0, 51, 255), (Color{1, 0, 0.2f, 1}));
    EXPECT_TRUE((Rect{0, 0, 10, 5}).contains({9.9f, 4.9f}));
    // The right edge at x = 10 is outside the rectangle.
    EXPECT_FALSE((Rect{0, 0, 10, 5}).contains({10, 1}));
}

}  // namespace
}  // namespace eng
