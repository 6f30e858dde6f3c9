// Path tween: a transform along a uniform Catmull-Rom spline through its points, at constant speed by
// default (arc length sampled `resolution` times per segment), optionally facing along the path.
#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSlot.h"
#include "engine/tween/Tweens.h"

namespace eng {

namespace {

// Segment i runs from p[i] to p[i+1]; the end segments mirror their neighbour to get a control point.
struct Segment {
    Vec3 c0, c1, c2, c3;  // p(u) = c0 + c1 u + c2 u² + c3 u³

    Segment(const std::vector<Vec3>& p, size_t i) {
        const Vec3 p1 = p[i];
        const Vec3 p2 = p[i + 1];
        const Vec3 p0 = i > 0 ? p[i - 1] : p1 * 2.f - p2;
        const Vec3 p3 = i + 2 < p.size() ? p[i + 2] : p2 * 2.f - p1;
        c0 = p1;
        c1 = (p2 - p0) * 0.5f;
        c2 = (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * 0.5f;
        c3 = (p1 * 3.f - p0 - p2 * 3.f + p3) * 0.5f;
    }
    Vec3 at(float u) const { return c0 + (c1 + (c2 + c3 * u) * u) * u; }
    float speed(float u) const { return (c1 + (c2 * 2.f + c3 * (3.f * u)) * u).magnitude(); }
    // Arc length from a to b, three-point Gauss-Legendre: exact enough for a cubic over a tenth of a segment.
    float length(float a, float b) const {
        const float half = 0.5f * (b - a);
        const float mid = a + half;
        const float off = half * 0.7745966692f;
        return half * (5.f / 9.f * speed(mid - off) + 8.f / 9.f * speed(mid) + 5.f / 9.f * speed(mid + off));
    }
};

// Cumulative arc length at every sample; sample j of segment s sits at u = j / resolution.
void buildLengths(const std::vector<Vec3>& p, int resolution, std::vector<float>& lengths) {
    lengths.clear();
    lengths.push_back(0.f);
    float total = 0.f;
    for (size_t seg = 0; seg + 1 < p.size(); ++seg) {
        const Segment curve(p, seg);
        for (int j = 0; j < resolution; ++j) {
            total += curve.length(float(j) / float(resolution), float(j + 1) / float(resolution));
            lengths.push_back(total);
        }
    }
}

int resolutionOf(const TweenSlot& t) {
    return std::max(1, t.path.resolution);
}

Vec3 pathPoint(const TweenSlot& t, float k) {
    const std::vector<Vec3>& p = t.points;
    const size_t segments = p.size() - 1;
    if (segments == 0 || k <= 0.f) return p.front();
    if (k >= 1.f) return p.back();

    const float total = t.lengths.back();
    if (!t.path.constantSpeed || total <= 0.f) {
        const float param = k * float(segments);
        const size_t seg = std::min(size_t(param), segments - 1);
        return Segment(p, seg).at(param - float(seg));
    }

    const int res = resolutionOf(t);
    const float target = k * total;
    const size_t samples = t.lengths.size() - 1;
    auto it = std::upper_bound(t.lengths.begin() + 1, t.lengths.end(), target);
    const size_t s = std::min(size_t(it - t.lengths.begin()) - 1, samples - 1);
    const size_t seg = s / size_t(res);
    const Segment curve(p, seg);
    const float ua = float(s % size_t(res)) / float(res);
    const float ub = ua + 1.f / float(res);
    const float rest = target - t.lengths[s];
    const float span = t.lengths[s + 1] - t.lengths[s];
    // Linear guess inside the sample, then one Newton step on the arc length: the speed along a uniform
    // Catmull-Rom varies a lot within a sample near sharp, uneven corners.
    float u = span > 0.f ? ua + (ub - ua) * (rest / span) : ua;
    const float v = curve.speed(u);
    if (v > 1e-6f) u = std::clamp(u + (rest - curve.length(ua, u)) / v, ua, ub);
    return curve.at(u);
}

void startPath(TweenSlot& t) {
    Transform& tr = *static_cast<Transform*>(t.object);
    const Vec3 here = t.path.local ? tr.localPosition() : tr.position();
    // A path that already begins where the object stands does not get a zero-length first segment.
    if (t.points.empty() || distance(here, t.points.front()) > 1e-5f) t.points.insert(t.points.begin(), here);
    buildLengths(t.points, resolutionOf(t), t.lengths);
}

void applyPath(TweenSlot& t, float k) {
    Transform& tr = *static_cast<Transform*>(t.object);
    const Vec3 pos = pathPoint(t, k);
    if (t.path.lookAhead <= 0.f) {
        t.path.local ? tr.setLocalPosition(pos) : tr.setPosition(pos);
        return;
    }
    // Near the end there is nothing left ahead: face along the last stretch instead.
    const float ahead = std::min(k + t.path.lookAhead, 1.f);
    const Vec3 dir = ahead - k > 1e-4f ? pathPoint(t, ahead) - pos
                                       : pos - pathPoint(t, std::max(k - t.path.lookAhead, 0.f));
    if (dir.sqrMagnitude() < 1e-12f) {
        t.path.local ? tr.setLocalPosition(pos) : tr.setPosition(pos);
        return;
    }
    const Quat facing = Quat::lookRotation(dir);
    t.path.local ? tr.setLocalPose(pos, facing) : tr.setPose(pos, facing);
}

const TweenKind kPath{startPath, applyPath};

}  // namespace

namespace tw {

Tween catmullRomPath(Transform& t, std::vector<Vec3> points, float duration, PathOptions options) {
    TweenSlot* s;
    Tween tween = Tweens::of(t.object().world().engine()).create(kPath, &t, &t, duration, s);
    s->points = std::move(points);
    s->path = options;
    return tween;
}

float catmullRomLength(const std::vector<Vec3>& points, int resolution) {
    std::vector<float> lengths;
    buildLengths(points, std::max(1, resolution), lengths);
    return lengths.back();
}

}  // namespace tw

}  // namespace eng
