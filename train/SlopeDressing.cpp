/*
 * Setup only copies the level's design; the first onUpdate calls Build, which does the work. Build
 * writes valley, mountain, rails, sleepers and props as triangles into mesh buffers chosen by path
 * length, then moves each buffer that isn't empty into a child object with a renderer. Track
 * heights come from the profile and the ground beside it from GroundAt, so the parts meet. One
 * random stream feeds the valley cells and then the props, so an extra draw changes everything
 * strewn after it.
 */
#include "train/SlopeDressing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderMesh.h"
#include "engine/render/Renderer.h"

namespace game {
namespace {

constexpr float kValleyBelow = 0.4f;   // the valley floor under the station
constexpr float kShoulder = 0.6f;      // gravel beside the track before the mountain falls away
constexpr float kFlankSteepness = 1.25f;
constexpr float kValleyHalfWidth = 320;
constexpr float kValleyCell = 24;
constexpr float kBehind = 60;  // valley before the station and past the summit
constexpr float kStationClear = 12;

// A linear congruential generator. next() takes the top 24 bits of the state and divides by 2^24,
// which a float holds exactly, so the result is at least 0 and below 1.
struct Random {
    uint64_t state;
    float next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return float((state >> 40) & 0xFFFFFF) / float(0x1000000);
    }
    float range(float a, float b) { return a + (b - a) * next(); }
};

// Clamped because tints may exceed 1; alpha is left alone.
eng::Color shade(eng::Color c, float k) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f),
            c.a};
}

}  // namespace

void SlopeDressing::Setup(const LevelListSO& list, const LevelDesign& level, int index) {
    profile = level.profile;
    // If the name isn't in the list, the default scenery stays, which has colours but no props.
    if (const SceneryDesign* s = list.sceneryNamed(level.scenery)) scenery = *s;
    stationLook = list.stationLook;
    finishLook = list.finishLook;
    railColor = list.railColor;
    sleeperColor = list.sleeperColor;
    gauge = list.gauge;
    sleeperEvery = list.sleeperEvery;
    seed = index;
}

// Cross-section of the ground: it sinks 0.45 from the centre to the shoulder's edge, then falls
// 1.25 per metre until the valley floor stops it. With width 3 the edge is at 2.1, so a track at
// height 10 gives 9.55 there and 4.55 at x 6.1. The sign of x doesn't matter.
float SlopeDressing::GroundAt(float x, float top) const {
    const float edge = profile.width * 0.5f + kShoulder;
    const float d = std::fabs(x);
    const float base = -kValleyBelow;
    if (d <= edge) return std::max(base, top - 0.45f * d / edge);
    return std::max(base, top - 0.45f - (d - edge) * kFlankSteepness);
}

void SlopeDressing::onUpdate() {
    if (!built_) Build();
}

void SlopeDressing::Build() {
    if (built_) return;
    built_ = true;
    const SlopeProfile& p = profile;
    const float start = -p.runOut, end = std::max(p.length, p.flat + p.transition) + p.summit;
    const float valleyFrom = start - kBehind, valleyTo = end + kBehind;
    // With the default profile the track runs from -5 to 75 and the valley from -65 to 135, so 200
    // / 20 gives 10 chunks.
    const int count = std::max(1, int(std::ceil((valleyTo - valleyFrom) / chunkLength)));
    std::vector<eng::RenderMesh> chunks(static_cast<size_t>(count));
    // The valley apart: it spreads far to both sides, and would keep the near things from being culled.
    std::vector<eng::RenderMesh> valley(static_cast<size_t>(count));
    auto chunkAt = [&](float s) -> eng::RenderMesh& {
        // Path length 0 lies 65 past the valley's start and lands in chunk 3. The clamp keeps the
        // far edge inside the last chunk.
        const int i = std::clamp(int((s - valleyFrom) / chunkLength), 0, count - 1);
        return chunks[size_t(i)];
    };
    // The valley beyond the track's ends continues as the level it had there.
    auto pointAt = [&](float s) {
        if (s < start) return p.PointAt(start) + eng::Vec3{0, 0, s - start};
        if (s > end) return p.PointAt(end) + eng::Vec3{0, 0, s - end};
        return p.PointAt(s);
    };
    Random rng{uint64_t(seed) * 2654435761u + 12345u};
    const float base = -kValleyBelow;

    // The valley floor, in cells of slightly different greens.
    for (float z = valleyFrom; z < valleyTo; z += kValleyCell) {
        // A cell is longer than a default chunk, so it is filed whole under the chunk that holds
        // its centre.
        const int i = std::clamp(int((z + kValleyCell * 0.5f - valleyFrom) / chunkLength), 0, count - 1);
        eng::RenderMesh& m = valley[size_t(i)];
        for (float x = -kValleyHalfWidth; x < kValleyHalfWidth; x += kValleyCell) {
            const eng::Color c = shade(scenery.valley, rng.range(0.92f, 1.06f));
            m.addQuad({x, base, z}, {x + kValleyCell, base, z}, {x + kValleyCell, base, z + kValleyCell},
                      {x, base, z + kValleyCell}, c);
        }
    }

    // The mountain under the track: a shoulder of gravel, then flanks down to the valley, greener low,
    // rockier high and white above the snow line.
    auto flankColour = [&](float height) {
        // Measured from the valley floor. With a snow line of 120, grass has become rock at 60,
        // and snow blends in from 120 to be complete at 140.
        const float h = height - base;
        eng::Color c = lerp(scenery.grass, scenery.rock, h / (scenery.snowLine * 0.5f));
        if (h > scenery.snowLine) c = lerp(c, scenery.snow, (h - scenery.snowLine) / 20);
        return c;
    };
    // The gravel starts 0.02 outside the track's edge, and 0.02 lower, so it doesn't coincide with
    // the track surface.
    const float edge = p.width * 0.5f + 0.02f, shoulder = p.width * 0.5f + kShoulder;
    float prev = start;
    const float step = 2;
    for (float s = start + step;; s += step) {
        // The last strip is cut to finish exactly at the end, and the break below is the loop's
        // only exit.
        s = std::min(s, end);
        const eng::Vec3 a = pointAt(prev), b = pointAt(s);
        eng::RenderMesh& m = chunkAt((prev + s) * 0.5f);
        for (float sideSign : {-1.0f, 1.0f}) {
            auto corner = [&](const eng::Vec3& c, float x) {
                return eng::Vec3{sideSign * x, GroundAt(x, c.y), c.z};
            };
            // GroundAt solved for the distance where the flank meets the valley floor. At track
            // height 10 that is 9.95 / 1.25 = 7.96 beyond the shoulder. This must change together
            // with GroundAt's slope and its 0.45 drop.
            const float footA = shoulder + std::max(0.0f, a.y - 0.45f - base) / kFlankSteepness;
            const float footB = shoulder + std::max(0.0f, b.y - 0.45f - base) / kFlankSteepness;
            const eng::Vec3 a0{sideSign * edge, a.y - 0.02f, a.z}, b0{sideSign * edge, b.y - 0.02f, b.z};
            const eng::Vec3 a1 = corner(a, shoulder), b1 = corner(b, shoulder);
            // The extra 0.01 puts the outer corners just past the foot, where GroundAt returns the
            // valley floor itself.
            const eng::Vec3 a2 = corner(a, footA + 0.01f), b2 = corner(b, footB + 0.01f);
            m.addQuad(a0, b0, b1, a1, shade(scenery.rock, 0.8f));
            // Written out by hand because each corner has its own colour. Positions and colours
            // must stay in the same order and number.
            m.positions.insert(m.positions.end(), {a1, b1, b2, a1, b2, a2});
            m.colors.insert(m.colors.end(), {flankColour(a1.y), flankColour(b1.y), flankColour(b2.y),
                                             flankColour(a1.y), flankColour(b2.y), flankColour(a2.y)});
        }
        prev = s;
        if (s >= end) break;
    }
    // The mountain's end walls, so it never looks hollow from the side.
    for (float s : {start, end}) {
        const eng::Vec3 c = pointAt(s);
        const float foot = shoulder + std::max(0.0f, c.y - 0.45f - base) / kFlankSteepness;
        chunkAt(s).addQuad({-foot, base, c.z}, {-shoulder, GroundAt(shoulder, c.y), c.z},
                           {shoulder, GroundAt(shoulder, c.y), c.z}, {foot, base, c.z}, shade(scenery.rock, 0.7f));
    }

    // Rails in short straight pieces, sleepers across them at a steady pitch.
    // Short pieces through the bend, long ones on the straights.
    const float bendFrom = p.flat, bendTo = p.flat + p.transition;
    for (float s = start, t = start; s < end; s = t) {
        // Looking 4 ahead keeps a long piece from starting on the flat and cutting across the
        // bend: with the bend at 10, the piece from 3 is long, but from 7 on they are short.
        const float step = (s + 4 > bendFrom && s < bendTo) ? 1.0f : 4.0f;
        t = std::min(s + step, end);
        const eng::Vec3 a = p.PointAt(s), b = p.PointAt(t);
        const eng::Vec3 along = b - a;
        const float len = along.magnitude();
        // A piece with no length has no direction, and dividing by len would fail.
        if (len < 1e-4f) continue;
        const eng::Vec3 up = p.UpAt((s + t) * 0.5f);
        const eng::Quat turn = eng::Quat::lookRotation(along / len, up);
        // The additional 0.02 of length makes neighbouring pieces overlap, closing the gaps where
        // they meet at an angle.
        for (float x : {-gauge * 0.5f, gauge * 0.5f})
            chunkAt(s).addBox((a + b) * 0.5f + eng::Vec3{x, 0, 0} + up * 0.1f, {0.09f, 0.12f, len + 0.02f}, turn,
                              railColor);
    }
    // Sleepers: only their top and long sides can be seen.
    for (float s = start + sleeperEvery * 0.5f; s < end; s += sleeperEvery) {
        const eng::Vec3 up = p.UpAt(s), fwd = p.ForwardAt(s), c = p.PointAt(s) + up * 0.06f;
        // x and z are half extents: a gauge of 1.2 gives a sleeper 1.9 wide and 0.24 long. `down`
        // brings its sides back to the track surface.
        const eng::Vec3 x{(gauge + 0.7f) * 0.5f, 0, 0}, z = fwd * 0.12f, down = up * -0.06f;
        eng::RenderMesh& m = chunkAt(s);
        m.addQuad(c - x - z, c + x - z, c + x + z, c - x + z, sleeperColor);
        m.addQuad(c - x + z, c + x + z, c + x + z + down, c - x + z + down, sleeperColor);
        m.addQuad(c - x - z, c + x - z, c + x - z + down, c - x - z + down, sleeperColor);
    }

    auto addParts = [&](eng::RenderMesh& m, const std::vector<ScenePartDesign>& parts, eng::Vec3 foot,
                        eng::Quat turn, float scale, float tint) {
        // The part's own rotation applies first, then the prop's turn; offsets are scaled and
        // turned about the foot.
        for (const ScenePartDesign& part : parts)
            m.addShape(part.shape, foot + turn * (part.at * scale), part.size * scale,
                       turn * eng::Quat::euler(part.rot), shade(part.color, tint));
    };

    // Props on both sides, their feet on the ground where they stand.
    for (const PropDesign& prop : scenery.props) {
        for (float sideSign : {-1.0f, 1.0f}) {
            // The start is random within one spacing and each gap is 0.6 to 1.4 of it, so an
            // `every` of 10 gives gaps of 6 to 14.
            for (float s = valleyFrom + rng.range(0, prop.every); s < valleyTo;
                 s += prop.every * rng.range(0.6f, 1.4f)) {
                float d = rng.range(prop.side.x, prop.side.y);
                // Nothing tall between the camera and the train; small things at the track's edge may stay.
                if (sideSign > 0 && d < scenery.viewSideClear && prop.side.y > prop.side.x) d += scenery.viewSideClear;
                const float scale = rng.range(prop.scale.x, prop.scale.y);
                const float yaw = rng.range(0, 360), tint = rng.range(0.9f, 1.08f);
                // The station's side stays clear around the platform.
                if (sideSign < 0 && std::fabs(s) < kStationClear && d < kStationClear) continue;
                const eng::Vec3 c = pointAt(s);
                const float x = sideSign * d;
                // Beyond the track's ends there is no mountain, so the prop stands on the valley
                // floor.
                const float top = (s < start || s > end) ? base : c.y;
                addParts(chunkAt(s), prop.parts, {x, GroundAt(x, top), c.z}, eng::Quat::euler(0, yaw, 0), scale,
                         tint);
            }
        }
    }

    addParts(chunkAt(0), stationLook, p.PointAt(0), eng::Quat::identity(), 1, 1);
    const float finish = p.length;
    addParts(chunkAt(finish), finishLook, p.PointAt(finish),
             eng::Quat::lookRotation(p.ForwardAt(finish), p.UpAt(finish)), 1, 1);

    chunks_ = 0;
    auto addRenderer = [&](const std::string& name, eng::RenderMesh& mesh) {
        if (mesh.positions.empty()) return;
        eng::SceneObject& o = world().createObject(name, &transform());
        eng::Renderer& r = o.addComponent<eng::Renderer>("box");
        r.material().setColor(eng::Color::white());
        r.mesh = std::make_shared<const eng::RenderMesh>(std::move(mesh));
    };
    for (size_t i = 0; i < chunks.size(); ++i) {
        // Counted before addRenderer, which moves the mesh's contents away. Valley meshes aren't
        // counted.
        if (!chunks[i].positions.empty()) ++chunks_;
        addRenderer("Dressing" + std::to_string(i), chunks[i]);
        addRenderer("Valley" + std::to_string(i), valley[i]);
    }
}

}  // namespace game
