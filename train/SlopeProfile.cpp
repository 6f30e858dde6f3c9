/*
 * Describes the track by path length rather than z. PointAt gives the centre line in closed form,
 * while angleAt gives the slope angle that ForwardAt and UpAt turn into directions. BuildMesh
 * samples PointAt at chosen stations and joins the points into a strip, so collider, triggers and
 * dressing that ask for the same length get matching places.
 */
#include "train/SlopeProfile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {
namespace {

// Angle of the track at path length s.
float angleAt(const SlopeProfile& p, float s) {
    const float theta = p.tilt * eng::kDeg2Rad;
    if (s <= p.flat) return 0;
    // The angle grows evenly along the bend: with tilt 12, flat 10 and transition 10 it is 6
    // degrees at s 15.
    if (s < p.flat + p.transition) return theta * (s - p.flat) / p.transition;
    // `length` itself still counts as climb, so things placed there tilt with it.
    if (s <= p.length) return theta;
    return 0;
}

}  // namespace

eng::Vec3 SlopeProfile::PointAt(float s) const {
    if (s <= flat) return {0, 0, s};
    const float theta = tilt * eng::kDeg2Rad;
    // The bend: an arc of the radius that turns by theta over its length.
    eng::Vec3 bendEnd{0, 0, flat + transition};
    // Without tilt or bend length there is no radius to compute; the track then goes straight on,
    // or turns at a sharp corner.
    if (theta > 0 && transition > 0) {
        // Arc length over angle: 10 / 0.209 rad is about 47.7. At s 15 the point is about 0.26
        // high.
        const float radius = transition / theta;
        const float u = std::min(s, flat + transition) - flat;
        const float phi = u / radius;
        const eng::Vec3 onBend{0, radius * (1 - std::cos(phi)), flat + radius * std::sin(phi)};
        if (s <= flat + transition) return onBend;
        bendEnd = {0, radius * (1 - std::cos(theta)), flat + radius * std::sin(theta)};
    } else if (s <= flat + transition) {
        return {0, 0, s};
    }
    // If the length ends before the bend does, the climb is empty rather than negative.
    const float climbEnd = std::max(length, flat + transition);
    const eng::Vec3 climbDir{0, std::sin(theta), std::cos(theta)};
    const float along = std::min(s, climbEnd) - (flat + transition);
    const eng::Vec3 onClimb = bendEnd + climbDir * along;
    if (s <= climbEnd) return onClimb;
    return onClimb + eng::Vec3::forward() * (s - climbEnd);
}

eng::Vec3 SlopeProfile::ForwardAt(float s) const {
    const float a = angleAt(*this, s);
    return {0, std::sin(a), std::cos(a)};
}

// Forward turned a quarter about x; with no x part, the track never banks.
eng::Vec3 SlopeProfile::UpAt(float s) const {
    const float a = angleAt(*this, s);
    return {0, std::cos(a), -std::sin(a)};
}

eng::TriangleMesh SlopeProfile::BuildMesh(float straightStep, float bendStep) const {
    std::vector<float> stations;
    const float end = std::max(length, flat + transition) + summit;
    // Fine steps through the bend keep the wheels from feeling facets; the straight parts need few.
    straightStep = std::max(straightStep, 0.01f);
    bendStep = std::max(bendStep, 0.01f);
    // Stations fall exactly on each change of shape, so no quad spans two sections.
    const float breaks[] = {-runOut, flat, flat + transition, std::max(length, flat + transition), end};
    for (size_t b = 0; b + 1 < std::size(breaks); ++b) {
        const float from = breaks[b], to = breaks[b + 1];
        if (to <= from) continue;
        const float step = b == 1 ? bendStep : straightStep;
        // Rounded up, so steps never exceed the limit: a climb of 40 takes 4 steps of 10, a bend
        // of 10 takes 20 of 0.5.
        const int n = std::max(1, static_cast<int>(std::ceil((to - from) / step)));
        // Each section leaves out its last point, because the next one starts there; the final end
        // is added once after the loop.
        for (int i = 0; i < n; ++i) stations.push_back(from + (to - from) * float(i) / float(n));
    }
    stations.push_back(end);

    eng::TriangleMesh mesh;
    const float half = width * 0.5f;
    for (float s : stations) {
        const eng::Vec3 c = PointAt(s);
        mesh.vertices.push_back({-half, c.y, c.z});
        mesh.vertices.push_back({half, c.y, c.z});
    }
    for (uint32_t i = 0; i + 1 < stations.size(); ++i) {
        const uint32_t a = 2 * i, b = a + 1, c = a + 3, d = a + 2;  // left/right behind, right/left ahead
        // The order a, c, b makes (c - a) x (b - a) point to +y, so the surface faces up.
        mesh.indices.insert(mesh.indices.end(), {a, c, b, a, d, c});
    }
    return mesh;
}

void SlopeProfile::check(eng::FieldProblems& p) const {
    if (length < flat + transition) p.fail("length", "must reach past the flat run and the bend");
    // The balance counts on the climb's drag at its floor of 0.3, which holds below 33 degrees.
    if (tilt >= 33) p.fail("tilt", "must stay below 33 degrees");
}

}  // namespace game
