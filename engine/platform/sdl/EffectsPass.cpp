/*
 * Simulates particles and trails on the CPU and draws them as blended triangles. Each draw first
 * brings the state kept per component id up to date and forgets components it was not given, then
 * builds vertices in one scratch vector and sends them through one shared buffer. Trails go first,
 * a strip each, then stretched particles in one batch, then round ones in another. Trails and
 * streaks share a program and an 8-float vertex; round particles have their own program and 10
 * floats. The streaks rely on the program and vertex array bound for the trails.
 */
#include "engine/platform/sdl/EffectsPass.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/sdl/Gl.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"

namespace eng {

namespace {

// Round particles: a square of pixels around each, as a point sprite would be, but drawn as two triangles (the
// software driver sends wide points down a slow path on the drawing thread). Each of the six vertices carries
// the particle's position, colour and size in world units and its corner.
const char* kPointVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aSize;
layout(location = 3) in vec2 aCorner;
uniform mat4 uViewProj;
uniform float uPixelsPerUnit;
uniform vec2 uViewport;
out vec4 vColor;
out vec2 vCorner;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    float pixels = clamp(aSize * uPixelsPerUnit / gl_Position.w, 1.0, 96.0);
    gl_Position.xy += aCorner * (pixels / uViewport) * gl_Position.w;
    vColor = aColor;
    vCorner = aCorner;
}
)";

const char* kPointFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float edge = 1.0 - smoothstep(0.7, 1.0, r);
    if (edge <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

// Trails and streaks: position and colour (and a size the strip shader leaves alone), 8 floats a vertex.
const char* kStripVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vColor = aColor;
}
)";

const char* kStripFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

constexpr float kTrailStep = 0.05f;  // a new trail point once the object moved this far

// A 64-bit linear congruential step. The value comes from the top 24 bits, as the low bits of such
// a generator repeat soon; 24 bits fit a float exactly, so the result can be 0 but stays below 1.
float random01(uint64_t& state) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return float((state >> 40) & 0xFFFFFF) / float(0x1000000);
}

// Around axis (unit): spread 0 keeps to it, 1 reaches anywhere in its half of the sphere.
Vec3 sprayDirection(uint64_t& rng, Vec3 axis, float spread) {
    float a = random01(rng) * 2 * kPi;
    // The share along the axis is drawn evenly, which covers the cap of the sphere evenly. Spread
    // 0.5 gives values from 1 down to 0.5, so directions up to 60 degrees off the axis.
    float along = 1 - clamp01(spread) * random01(rng);
    float side = std::sqrt(std::max(0.0f, 1 - along * along));
    // Crossing with up gives almost nothing when the axis is nearly vertical, so such an axis is
    // crossed with right instead.
    Vec3 u = std::fabs(axis.y) < 0.9f ? cross(axis, Vec3::up()).normalized() : cross(axis, Vec3::right()).normalized();
    Vec3 v = cross(axis, u);
    return axis * along + (u * std::cos(a) + v * std::sin(a)) * side;
}

}  // namespace

EffectsPass::EffectsPass() {
    std::string error;
    pointProgram_ = gl::buildProgram(kPointVertex, kPointFragment, &error);
    if (!pointProgram_) throw std::runtime_error("particle shader: " + error);
    stripProgram_ = gl::buildProgram(kStripVertex, kStripFragment, &error);
    if (!stripProgram_) throw std::runtime_error("trail shader: " + error);
    pointViewProj_ = gl::GetUniformLocation(pointProgram_, "uViewProj");
    pointScale_ = gl::GetUniformLocation(pointProgram_, "uPixelsPerUnit");
    pointViewport_ = gl::GetUniformLocation(pointProgram_, "uViewport");
    stripViewProj_ = gl::GetUniformLocation(stripProgram_, "uViewProj");
    gl::GenVertexArrays(1, &vao_);
    gl::GenVertexArrays(1, &roundVao_);
    gl::GenBuffers(1, &vbo_);
    // Bound before the attributes are set: each vertex array records the buffer bound at the
    // moment of its VertexAttribPointer calls.
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Both read the one buffer: position, colour and size, and for round particles their corner after them.
    auto attributes = [](unsigned vao, int floats) {
        gl::BindVertexArray(vao);
        const GLsizei stride = GLsizei(floats * sizeof(float));
        const int widths[] = {3, 4, 1, 2};
        // Offsets run 0, 3, 7, 8. With 8 floats the loop stops before the corner, so attribute 3
        // stays off for trails and streaks; with 10 the corner is read from offset 8.
        for (int a = 0, at = 0; a < 4 && at < floats; at += widths[a], ++a) {
            gl::EnableVertexAttribArray(GLuint(a));
            gl::VertexAttribPointer(GLuint(a), widths[a], GL_FLOAT, GL_FALSE, stride,
                                    reinterpret_cast<void*>(size_t(at) * sizeof(float)));
        }
    };
    attributes(vao_, 8);
    attributes(roundVao_, kRoundFloats);
    gl::BindVertexArray(0);
}

EffectsPass::~EffectsPass() {
    gl::DeleteBuffers(1, &vbo_);
    gl::DeleteVertexArrays(1, &vao_);
    gl::DeleteVertexArrays(1, &roundVao_);
    gl::DeleteProgram(pointProgram_);
    gl::DeleteProgram(stripProgram_);
}

// Zero for a system the last draw was not given, since its state is dropped there.
int EffectsPass::particlesOf(const ParticleSystem& system) const {
    auto it = emitters_.find(system.id());
    return it == emitters_.end() ? 0 : int(it->second.particles.size());
}

int EffectsPass::pointsOf(const TrailRenderer& trail) const {
    auto it = trails_.find(trail.id());
    return it == trails_.end() ? 0 : int(it->second.points.size());
}

// Moves the particles already there, then matches their number to the system's count. Age only
// drives the look; a particle goes when the count drops, not when its age passes the lifetime. New
// ones are added last, so they first move on the next call.
void EffectsPass::syncParticles(ParticleSystem& system, Emitter& e, float dt) {
    // Zero marks a generator not yet seeded; the set low bit keeps the seed itself from being
    // zero.
    if (e.rng == 0) e.rng = system.id() | 1;
    const float step = dt * system.simulationSpeed;
    // Drag may stop a particle but not turn it round: drag 5 over a step of 0.3 would give -0.5
    // and is held at 0.
    const float keep = std::max(0.0f, 1 - system.drag * step);
    for (Particle& p : e.particles) {
        p.position += p.velocity * step;
        p.velocity = p.velocity * keep + Vec3::down() * (system.gravity * step);
        p.age += step;
    }
    // A negative count is raised to 0 first, as the cast would turn it into a huge one.
    const size_t live = size_t(std::max(system.particleCount(), 0));
    while (e.particles.size() > live) e.particles.pop_front();
    const Vec3 origin = system.transform().position();
    // On the first call there is no earlier position, so the whole first burst starts at the
    // emitter.
    const Vec3 from = e.hasOrigin ? e.lastOrigin : origin;
    e.lastOrigin = origin;
    e.hasOrigin = true;
    Vec3 axis = system.transform().rotation() * system.direction;
    axis = axis.sqrMagnitude() > 1e-8f ? axis.normalized() : Vec3::up();
    // New particles are spread over the way the emitter came this frame, so a fast one leaves a trail, not
    // clumps.
    const size_t born = live > e.particles.size() ? live - e.particles.size() : 0;
    for (size_t i = 0; i < born; ++i) {
        // With four born, t is 0.25, 0.5, 0.75 and 1: the last one sits where the emitter is now,
        // and none repeats the previous frame's spot.
        const float t = float(i + 1) / float(born);
        Vec3 at = from + (origin - from) * t;
        if (system.emitRadius > 0) at += sprayDirection(e.rng, Vec3::up(), 2) * (system.emitRadius * random01(e.rng));
        e.particles.push_back({at, sprayDirection(e.rng, axis, system.spread) * system.startSpeed, 0});
    }
}

void EffectsPass::syncTrail(TrailRenderer& trail, Trail& t, double now) {
    // Points expire before the emitting check, so a trail that has stopped growing still shortens
    // until it is gone.
    const double life = std::max(trail.time, 0.0f);
    while (!t.points.empty() && now - t.points.front().time > life) t.points.pop_front();
    if (!trail.emitting || !trail.isActiveAndEnabled()) return;
    Vec3 here = trail.transform().position();
    // The head follows the object; a point is left behind every kTrailStep of travel.
    if (t.points.size() >= 2 && distance(t.points[t.points.size() - 2].position, here) < kTrailStep) {
        // The distance is measured from the point before the head, not from the head, or slow
        // movement would never add up. Moving 0.02 a frame from 0, the head goes to 0.02, then
        // 0.04; at 0.06 the step is passed, 0.04 stays behind and 0.06 becomes the new head.
        // Overwriting also renews the head's time, so it does not age while the object rests.
        t.points.back() = {here, now};
    } else {
        t.points.push_back({here, now});
    }
}

void EffectsPass::draw(const FrameView& view, const std::vector<ParticleSystem*>& systems,
                       const std::vector<TrailRenderer*>& trails) {
    // Entries touched below get this number; those still carrying an older one belong to
    // components not passed in this time and are erased.
    ++frame_;
    const Camera* camera = view.camera;
    for (ParticleSystem* s : systems) {
        Emitter& e = emitters_[s->id()];
        e.seenFrame = frame_;
        syncParticles(*s, e, view.deltaTime);
    }
    for (TrailRenderer* tr : trails) {
        Trail& t = trails_[tr->id()];
        t.seenFrame = frame_;
        syncTrail(*tr, t, view.time);
    }
    std::erase_if(emitters_, [&](const auto& kv) { return kv.second.seenFrame != frame_; });
    std::erase_if(trails_, [&](const auto& kv) { return kv.second.seenFrame != frame_; });
    // Without a camera the effects have still moved on and aged, so they do not jump when one
    // returns.
    if (!camera) return;

    gl::Enable(GL_DEPTH_TEST);
    // Effects are tested against the depth already drawn but write none, so a sprite's faint edge
    // cannot cut a hole in the effects behind it.
    gl::DepthMask(GL_FALSE);
    gl::Enable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage adds up properly: 0.5 drawn over an
    // opaque 1 leaves 0.5 + 0.5 = 1, where the colour factors would leave 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::BindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array, and the BufferData calls below
    // write to whatever is bound here.
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);

    // Trails: two vertices per point, across the trail and facing the camera.
    gl::UseProgram(stripProgram_);
    gl::UniformMatrix4fv(stripViewProj_, 1, GL_FALSE, &view.viewProjection.m[0][0]);
    for (TrailRenderer* tr : trails) {
        const Trail& t = trails_[tr->id()];
        if (t.points.size() < 2 || !tr->enabled() ||
            !(camera->cullingMask & Layers::bit(tr->object().layer())))
            continue;
        const Material* m = tr->drawnMaterial();
        Color c = m ? m->color : Color::white();
        scratch_.clear();
        const size_t n = t.points.size();
        // Kept above zero because the fade divides by it.
        const double life = std::max(double(tr->time), 1e-3);
        for (size_t i = 0; i < n; ++i) {
            Vec3 p = t.points[i].position;
            // The direction at a point runs from its previous neighbour to its next, which smooths
            // bends; the two ends use their single neighbour.
            Vec3 along = t.points[std::min(i + 1, n - 1)].position - t.points[i > 0 ? i - 1 : 0].position;
            // Orthographic view rays are parallel, so one direction serves every point; in
            // perspective it differs from point to point.
            Vec3 toEye = view.orthographic ? -view.forward : view.eye - p;
            Vec3 side = cross(along, toEye).normalized() * (tr->width * 0.5f);
            // By age, not by place in the strip: a point 0.5 s old in a 2 s trail has 0.75 of its
            // alpha.
            float fade = float(1.0 - std::clamp((view.time - t.points[i].time) / life, 0.0, 1.0));
            for (Vec3 q : {p - side, p + side})
                scratch_.insert(scratch_.end(), {q.x, q.y, q.z, c.r, c.g, c.b, c.a * fade, 0});
        }
        // The whole store is replaced for each batch, so draws already issued keep the vertices
        // they were given.
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(float)), scratch_.data(),
                       GL_STREAM_DRAW);
        gl::DrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei(n * 2));
    }

    auto visible = [&](const ParticleSystem* s) {
        return s->isActiveAndEnabled() && (camera->cullingMask & Layers::bit(s->object().layer()));
    };
    // The tint is a multiplier that goes from 1 at birth to endTint at the end of life: endTint.r
    // 0.5 gives 0.75 halfway. Alpha is also multiplied by 1 - t, so it reaches zero whatever the
    // tint's alpha.
    auto colourAt = [](const ParticleSystem& s, float t) {
        const Color a = s.startColor, tint = s.endTint;
        const float k = 1 + (tint.r - 1) * t, g = 1 + (tint.g - 1) * t, b = 1 + (tint.b - 1) * t;
        return Color{a.r * k, a.g * g, a.b * b, a.a * (1 + (tint.a - 1) * t) * (1 - t)};
    };
    // A sprite has one size, so the largest axis of the scale decides; mirrored, negative scales
    // count by magnitude.
    auto sizeOf = [](const ParticleSystem& s) {
        const Vec3 scale = s.transform().lossyScale();
        return s.startSize * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    };

    // Streaks: a camera-facing quad from each particle back along its motion, one batch for every system.
    scratch_.clear();
    for (ParticleSystem* s : systems) {
        if (s->stretch <= 0 || !visible(s)) continue;
        const Emitter& e = emitters_[s->id()];
        const float life = std::max(s->startLifetime, 1e-3f), size = sizeOf(*s);
        for (const Particle& p : e.particles) {
            const float t = clamp01(p.age / life);
            const Color c = colourAt(*s, t);
            // Stretch is a time: at speed 10, a stretch of 0.05 gives a streak 0.5 units long.
            const Vec3 tail = p.position - p.velocity * s->stretch;
            const Vec3 toEye = view.orthographic ? -view.forward : view.eye - p.position;
            Vec3 side = cross(p.position - tail, toEye);
            // A particle at rest, or flying straight along the line of sight, has no sideways
            // direction to give the quad a width.
            if (side.sqrMagnitude() < 1e-10f) continue;
            side = side.normalized() * (size * (1 + (s->endSize - 1) * t) * 0.5f);
            // Two triangles sharing a diagonal; entries 0, 3 and 5 are the tail's, which the alpha
            // choice below depends on.
            const Vec3 q[6] = {tail - side, p.position - side, p.position + side,
                               tail - side, p.position + side, tail + side};
            for (int k = 0; k < 6; ++k) {
                const float a = (k == 0 || k == 3 || k == 5) ? 0 : c.a;  // the tail fades out
                scratch_.insert(scratch_.end(), {q[k].x, q[k].y, q[k].z, c.r, c.g, c.b, a, 0});
            }
        }
    }
    if (!scratch_.empty()) {
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(float)), scratch_.data(),
                       GL_STREAM_DRAW);
        gl::DrawArrays(GL_TRIANGLES, 0, GLsizei(scratch_.size() / 8));
    }

    // Round particles: one batch for every system.
    scratch_.clear();
    for (ParticleSystem* s : systems) {
        if (s->stretch > 0 || !visible(s)) continue;
        const Emitter& e = emitters_[s->id()];
        const float size = sizeOf(*s);
        const float life = std::max(s->startLifetime, 1e-3f);
        for (const Particle& p : e.particles) {
            const float t = clamp01(p.age / life);
            const Color c = colourAt(*s, t);
            // The full width, not a radius: the shader moves each corner by pixels / viewport in a
            // range 2 wide. For 96 pixels of 1920 that is 0.05 to each side, 96 pixels in all.
            const float d = size * (1 + (s->endSize - 1) * t);
            static constexpr float kCorners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
            for (const auto& k : kCorners)
                scratch_.insert(scratch_.end(),
                                {p.position.x, p.position.y, p.position.z, c.r, c.g, c.b, c.a, d, k[0], k[1]});
        }
    }
    if (!scratch_.empty()) {
        gl::BindVertexArray(roundVao_);
        gl::UseProgram(pointProgram_);
        gl::UniformMatrix4fv(pointViewProj_, 1, GL_FALSE, &view.viewProjection.m[0][0]);
        // Projection's vertical scale turns a world size at depth w into pixels.
        gl::Uniform1f(pointScale_, view.projection.m[1][1] * float(view.height) * 0.5f);
        gl::Uniform2f(pointViewport_, float(view.width), float(view.height));
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(float)), scratch_.data(),
                       GL_STREAM_DRAW);
        gl::DrawArrays(GL_TRIANGLES, 0, GLsizei(scratch_.size() / kRoundFloats));
    }
    // Depth writes must come back on: the mask also applies to clearing, so the next depth clear
    // would do nothing.
    gl::DepthMask(GL_TRUE);
    gl::BindVertexArray(0);
}

}  // namespace eng
