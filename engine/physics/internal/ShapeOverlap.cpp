/*
 * Answers whether two placed boxes, spheres or capsules overlap, by comparing squared distances
 * or, for two boxes, by looking for a separating axis. overlaps orders the pair first, so a mixed
 * pair needs one branch, then passes it to a helper. A capsule is reduced to its centre segment,
 * and its radius comes back in at the comparison. Callers ask overlapKnown first, since overlaps
 * returns false for a capsule against a box without testing it.
 */
#include "engine/physics/internal/ShapeOverlap.h"

#include <cmath>
#include <utility>

#include "engine/physics/internal/Axis.h"

namespace eng::detail {

namespace {

using Kind = PlacedShape::Kind;

void segmentOf(const PlacedShape& c, Vec3& p, Vec3& q) {
    Vec3 d = c.axes[c.axis] * c.halfSegment;
    p = c.center - d;
    q = c.center + d;
}

float pointSegmentSq(Vec3 x, Vec3 p, Vec3 q) {
    Vec3 d = q - p;
    float len = d.sqrMagnitude();
    // t is where x projects onto the segment, clamped to its ends; a zero-length segment keeps t
    // at 0 and avoids dividing by zero. For p = (0,0,0), q = (4,0,0), x = (6,1,0), t is 24 / 16 =
    // 1.5, clamped to 1, and the result is 4 + 1 = 5.
    float t = len > 0 ? clamp(dot(x - p, d) / len, 0.0f, 1.0f) : 0.0f;
    return (x - (p + d * t)).sqrMagnitude();
}

// Closest distance between segments p1q1 and p2q2, squared.
float segmentSegmentSq(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = dot(d2, r);
    float s = 0, t = 0;
    constexpr float kEps = 1e-12f;
    if (a <= kEps && e <= kEps) return r.sqrMagnitude();
    if (a <= kEps) {
        t = clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = dot(d1, r);
        if (e <= kEps) {
            s = clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = dot(d1, d2), denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s starts at 0 and t is solved from
            // it.
            s = denom > kEps ? clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped to an end of the second segment, the earlier s no longer fits, so
            // it is solved again for that end point.
            if (t < 0) {
                t = 0;
                s = clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

bool sphereBox(Vec3 c, float r, const PlacedShape& box) {
    Vec3 d = c - box.center;
    float sq = 0;
    for (int i = 0; i < 3; ++i) {
        float along = dot(d, box.axes[i]);
        float e = component(box.halfExtents, i);
        float out = std::fabs(along) - e;
        // Only the part beyond a face adds distance, so a centre inside the box gives 0 and
        // overlaps. Half extents of 1 and an offset of (2, 2, 0) along the axes give 2, which
        // radius 1.5 reaches (2.25) and radius 1.4 does not (1.96).
        if (out > 0) sq += out * out;
    }
    return sq <= r * r;
}

// Separating axes: three face normals of each box and the nine edge cross products.
bool boxBox(const PlacedShape& a, const PlacedShape& b) {
    Vec3 t = b.center - a.center;
    float R[3][3], absR[3][3];
    constexpr float kEps = 1e-6f;  // parallel edges give near-zero cross products
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = dot(a.axes[i], b.axes[j]);
            // The margin only widens the projected extents, so that rounding noise on a near-zero
            // axis is not taken for a gap.
            absR[i][j] = std::fabs(R[i][j]) + kEps;
        }
    float ta[3] = {dot(t, a.axes[0]), dot(t, a.axes[1]), dot(t, a.axes[2])};
    float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(ta[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        float tb = ta[0] * R[0][j] + ta[1] * R[1][j] + ta[2] * R[2][j];
        if (std::fabs(tb) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            // The axis is a.axes[i] x b.axes[j], left unnormalised: its length scales d and the
            // projected extents alike, so the comparison still holds.
            float d = ta[i2] * R[i1][j] - ta[i1] * R[i2][j];
            if (std::fabs(d) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

bool overlapKnown(const PlacedShape& a, const PlacedShape& b) {
    bool capsuleBox =
        (a.kind == Kind::Capsule && b.kind == Kind::Box) || (a.kind == Kind::Box && b.kind == Kind::Capsule);
    return !capsuleBox;
}

bool overlaps(const PlacedShape& a0, const PlacedShape& b0) {
    const PlacedShape* a = &a0;
    const PlacedShape* b = &b0;
    // Order the pair: sphere < capsule < box.
    auto rank = [](Kind k) { return k == Kind::Sphere ? 0 : (k == Kind::Capsule ? 1 : 2); };
    if (rank(a->kind) > rank(b->kind)) std::swap(a, b);
    Vec3 p, q, p2, q2;
    switch (a->kind) {
        case Kind::Sphere:
            if (b->kind == Kind::Sphere) {
                float r = a->radius + b->radius;
                return (a->center - b->center).sqrMagnitude() <= r * r;
            }
            if (b->kind == Kind::Capsule) {
                segmentOf(*b, p, q);
                float r = a->radius + b->radius;
                return pointSegmentSq(a->center, p, q) <= r * r;
            }
            return sphereBox(a->center, a->radius, *b);
        case Kind::Capsule: {
            if (b->kind != Kind::Capsule) return false;  // capsule against box: not covered here
            segmentOf(*a, p, q);
            segmentOf(*b, p2, q2);
            float r = a->radius + b->radius;
            return segmentSegmentSq(p, q, p2, q2) <= r * r;
        }
        case Kind::Box:
            // After the ordering, a box in first place means the other is a box too.
            return boxBox(*a, *b);
    }
    return false;
}

}  // namespace eng::detail
