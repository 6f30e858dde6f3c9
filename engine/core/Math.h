// Math: the small vector, rotation, colour and matrix types shared by every engine folder and the game.
// Conventions: left-handed, x right, y up, z forward; Euler angles in degrees, applied z, then x, then y;
// a positive yaw turns +z toward +x. Depends on the standard library only.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace eng {

inline constexpr float kPi = 3.14159265358979323846f;
// Multiply degrees by this to get radians, which the standard trigonometric functions expect; for
// example 90 * kDeg2Rad is about 1.5708.
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

template <class T>
constexpr T clamp(T v, T lo, T hi) {
    // Only operator< is needed of T. lo is tested first, so it wins if the bounds are passed in
    // reverse order, and a float NaN fails both tests and comes back unchanged.
    return v < lo ? lo : (hi < v ? hi : v);
}
constexpr float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}
constexpr float lerp(float a, float b, float t) {
    // t is held to 0..1, so the result stays between the endpoints: lerp(2, 10, 0.25) is 4 and
    // lerp(2, 10, 1.5) stops at 10, where lerpUnclamped would carry on to 14.
    return a + (b - a) * clamp01(t);
}
constexpr float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float inverseLerp(float a, float b, float v) {
    // Equal endpoints give 0 instead of dividing by zero. A descending range works too, since both
    // signs flip: inverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
    return a == b ? 0.0f : clamp01((v - a) / (b - a));
}
// Relative comparison with a floor near zero, so 0.1f + 0.2f compares equal to 0.3f.
inline bool approx(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b));
    // The tolerance grows with the larger operand, about 0.001 at 1000, while the floor of roughly
    // 9.5e-7 takes over below a magnitude of about 0.95. Without the floor, comparing a tiny value
    // with 0 would almost never succeed. NaN compares unequal to everything.
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
}
inline float moveTowards(float current, float target, float maxDelta) {
    // Returning target itself once it is within reach prevents overshoot and jitter around it:
    // steps of 3 from 0 towards 10 give 3, 6, 9, then exactly 10. maxDelta is expected to be
    // non-negative; a negative one moves away from target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Wraps t into [0, length).
inline float repeat(float t, float length) {
    // floor rounds towards minus infinity, so negative input wraps upwards, which fmod would not
    // do: repeat(-30, 360) is -30 + 360 = 330. The clamp catches rounding that would land outside
    // the range. length must be positive.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float deltaAngle(float from, float to) {
    float d = repeat(to - from, 360.0f);
    // The wrapped difference is the turn in the positive direction; past half a circle the other
    // way round is shorter. From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20. An
    // exact half turn stays at +180.
    return d > 180.0f ? d - 360.0f : d;
}

struct Vec2 {
    float x{}, y{};

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vec2 normalized() const {
        float m = magnitude();
        // Very short vectors give zero instead of being divided by a length near zero, so callers
        // cannot assume that the result has length 1.
        return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
    }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison of components, with no tolerance; use approxEqual for computed values.
    constexpr bool operator==(const Vec2&) const = default;
};
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}
constexpr float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float distance(Vec2 a, Vec2 b) {
    return (a - b).magnitude();
}
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * clamp01(t);
}
inline bool approxEqual(Vec2 a, Vec2 b) {
    // Comparing squares avoids the square root. The limit is an absolute distance of 1e-5 and does
    // not scale as in approx(): from 128 upwards neighbouring floats are further apart than that,
    // so there only identical coordinates pass.
    return (a - b).sqrMagnitude() < 1e-10f;
}

struct Vec3 {
    float x{}, y{}, z{};

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vec2 never turns into a Vec3 unnoticed in the overloads that exist for both,
    // such as dot and lerp.
    constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Below 1e-5 in length the direction is meaningless and the zero vector comes back.
    Vec3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
    }
    constexpr Vec2 xy() const { return {x, y}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // There is no test for zero: dividing by 0 yields infinities or NaN, so check s first where it
    // can vanish.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // s is a copy, so dividing a vector by one of its own components, as in v /= v.x, uses the
    // original value for all three.
    constexpr Vec3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
};
constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    // Order matters, as swapping the arguments flips the sign. With these axes right() x up() is
    // (0, 0, 1), which is forward().
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float distance(Vec3 a, Vec3 b) {
    return (a - b).magnitude();
}
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}
constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);
float angle(Vec3 from, Vec3 to);  // unsigned, degrees
Vec3 project(Vec3 v, Vec3 onNormal);
Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal);
// Vectors closer than 1e-5 count as equal (squared distance below 1e-10).
inline bool approxEqual(Vec3 a, Vec3 b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}

struct Vec4 {
    float x{}, y{}, z{}, w{};

    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // With column vectors, w = 1 makes a point that a matrix translation moves, and w = 0 a
    // direction that it leaves alone.
    constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w without dividing by it, so a projected position still needs its perspective divide.
    constexpr Vec3 xyz() const { return {x, y, z}; }
    constexpr bool operator==(const Vec4&) const = default;
};

struct Quat {
    // w defaults to 1, so a default-constructed Quat is the identity rotation and not an all-zero
    // quaternion.
    float x{}, y{}, z{}, w{1};

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {}; }
    static Quat euler(Vec3 degrees);  // z, then x, then y
    static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
    static Quat angleAxis(float degrees, Vec3 axis);
    // Forward along fwd, up as close to up as possible; a zero fwd gives identity.
    static Quat lookRotation(Vec3 fwd, Vec3 up = Vec3::up());
    static Quat fromToRotation(Vec3 from, Vec3 to);

    Vec3 eulerAngles() const;                         // each in [0, 360)
    // This is the conjugate, which equals the inverse only at length 1 because nothing is divided
    // by the squared length.
    Quat inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
    Quat normalized() const;

    // The right operand acts first: (a * b) * v equals a * (b * v) for unit quaternions, so
    // swapping the operands generally changes the rotation. The product is not renormalised, so
    // rounding error builds up over long chains.
    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        // Shortcut for q * v * inverse(q), valid for unit quaternions only. For a 90 degree yaw, u
        // is (0, 0.7071, 0) and w 0.7071; with v = (0, 0, 1), t is (1.414, 0, 0), t * w adds (1,
        // 0, 0) and cross(u, t) adds (0, 0, -1), leaving (1, 0, 0).
        Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
    // Tells q from -q although both are the same rotation; approxEqual treats them as equal.
    constexpr bool operator==(const Quat&) const = default;
};
inline float dot(Quat a, Quat b) {
    // For unit quaternions this is the cosine of half the angle between the rotations, up to sign;
    // a negative value means that negating one operand gives the closer representation.
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
float angle(Quat a, Quat b);  // degrees between two rotations
Quat slerp(Quat a, Quat b, float t);
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
// Same rotation (q and -q included) within about 1e-3 degrees.
inline bool approxEqual(Quat a, Quat b) {
    return std::fabs(dot(a, b)) > 1.0f - 1e-6f;
}

struct Color {
    // The default is opaque white, the neutral value when colours are multiplied.
    float r{1}, g{1}, b{1}, a{1};

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color bytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Alpha is scaled along with the channels; follow with withAlpha to dim a colour while keeping
    // its opacity. Neither this nor operator+ limits the result to 0..1.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
};
constexpr Color lerp(Color a, Color b, float t) {
    // Clamped once for all four channels. Alpha is blended independently of the colour, so halfway
    // from red() to clear() is (0.5, 0, 0, 0.5), already darkened.
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Column-major 4x4 (m[column][row]), column vectors: p' = M * p.
struct Mat4 {
    // Each inner brace group is a column, not a row. With column vectors the translation therefore
    // sits in m[3][0] to m[3][2].
    float m[4][4]{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static constexpr Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    static Mat4 rotation(Quat q);
    static Mat4 scaling(Vec3 s);
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    // View space looks along +z; clip z runs -1 (near) .. 1 (far). fovY in degrees.
    static Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
    static Mat4 ortho(float left, float right, float bottom, float top, float nearClip, float farClip);

    // Takes the usual row, column order and swaps it for storage: at(0, 3) is m[3][0], the x
    // translation.
    float& at(int row, int col) { return m[col][row]; }
    float at(int row, int col) const { return m[col][row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    Vec3 multiplyPoint(Vec3 p) const;     // with the perspective divide
    Vec3 multiplyPoint3x4(Vec3 p) const;  // affine only
    Vec3 multiplyVector(Vec3 v) const;    // no translation
    Mat4 inverse() const;                 // general; a singular matrix gives all zeros
    Mat4 transposed() const;
};

struct Ray {
    Vec3 origin;
    Vec3 direction;  // normalised by whoever builds it
    // distance is a true length only while direction has length 1; negative values lie behind the
    // origin.
    constexpr Vec3 point(float distance) const { return origin + direction * distance; }
};

struct Rect {
    float x{}, y{}, width{}, height{};

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr bool contains(Vec2 p) const {
        // The low edges are inside and the high edges outside, so a point on the border of two
        // adjoining rects belongs to just one: with x = 0 and width = 10, p.x = 10 falls to the
        // neighbour starting at 10. A zero or negative width or height contains nothing.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace eng
