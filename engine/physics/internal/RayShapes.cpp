/*
 * Casts rays against a box, a sphere and a capsule, each centred on the origin of its own frame,
 * so the ray must already be in that frame. Each test returns the entry distance and outward
 * normal, or nothing on a miss, a hit beyond maxDistance or a start inside. The capsule is built
 * from an open cylinder plus two sphere tests. The direction must have unit length, since the
 * sphere quadratic leaves out its squared length.
 */
#include "engine/physics/internal/RayShapes.h"

#include <cmath>

#include "engine/physics/internal/Axis.h"

namespace eng::detail {

namespace {
Vec3 axisVector(int i, float s) {
    return i == 0 ? Vec3{s, 0, 0} : (i == 1 ? Vec3{0, s, 0} : Vec3{0, 0, s});
}
}  // namespace

std::optional<ShapeHit> rayBox(Vec3 origin, Vec3 dir, Vec3 h, float maxDistance) {
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    float nearSign = 0;
    for (int i = 0; i < 3; ++i) {
        float o = component(origin, i), d = component(dir, i), e = component(h, i);
        // A ray parallel to this slab is either within it all along or misses the box; dividing by
        // d would blow up.
        if (std::fabs(d) < 1e-12f) {
            if (o < -e || o > e) return std::nullopt;
            continue;
        }
        float t1 = (-e - o) / d, t2 = (e - o) / d;
        float sign = -1;  // entering through the -e face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
            nearSign = sign;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return std::nullopt;
    }
    // A negative tNear means the ray starts inside the box or the box lies behind. From x = -5
    // along +x with half extent 1, tNear is 4 and the normal is -x.
    if (nearAxis < 0 || tNear < 0 || tNear > maxDistance) return std::nullopt;
    return ShapeHit{tNear, axisVector(nearAxis, nearSign)};
}

std::optional<ShapeHit> raySphere(Vec3 origin, Vec3 dir, float r, float maxDistance) {
    float b = dot(origin, dir);
    float c = dot(origin, origin) - r * r;
    if (c <= 0) return std::nullopt;  // starts inside
    float disc = b * b - c;
    // With the origin outside, b > 0 means the ray is heading away.
    if (b > 0 || disc < 0) return std::nullopt;
    float t = -b - std::sqrt(disc);
    if (t > maxDistance) return std::nullopt;
    return ShapeHit{t, (origin + dir * t).normalized()};
}

std::optional<ShapeHit> rayCapsule(Vec3 origin, Vec3 dir, float r, float halfSegment, int axis,
                                   float maxDistance) {
    Vec3 a = axisVector(axis, -halfSegment), b = axisVector(axis, halfSegment);
    auto distanceToSegment = [&](Vec3 p) {
        float s = clamp(component(p, axis), -halfSegment, halfSegment);
        return (p - axisVector(axis, s)).sqrMagnitude();
    };
    // The lambda returns a squared distance, hence r * r. Without this exit, a ray starting
    // mid-capsule could hit a cap sphere from within the shape.
    if (distanceToSegment(origin) <= r * r) return std::nullopt;
    std::optional<ShapeHit> best;
    auto keep = [&](std::optional<ShapeHit> h) {
        if (h && (!best || h->distance < best->distance)) best = h;
    };
    // The open cylinder around the segment.
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    float ou = component(origin, u), ov = component(origin, v);
    float du = component(dir, u), dv = component(dir, v);
    float qa = du * du + dv * dv;
    if (qa > 1e-12f) {
        float qb = ou * du + ov * dv;
        float qc = ou * ou + ov * ov - r * r;
        float disc = qb * qb - qa * qc;
        if (disc >= 0) {
            float t = (-qb - std::sqrt(disc)) / qa;
            float along = component(origin, axis) + component(dir, axis) * t;
            // Hits past the segment's ends belong to the caps.
            if (t >= 0 && t <= maxDistance && along >= -halfSegment && along <= halfSegment) {
                Vec3 p = origin + dir * t;
                Vec3 n = p - axisVector(axis, along);
                keep(ShapeHit{t, n.normalized()});
            }
        }
    }
    // The two caps.
    for (Vec3 c : {a, b}) {
        // A cap's inner half may be hit too, but the ray enters the capsule earlier, so keep
        // discards it.
        if (auto h = raySphere(origin - c, dir, r, maxDistance)) keep(h);
    }
    return best;
}

}  // namespace eng::detail
