/*
 * Simulates short-lived sprites and turns them into draw items. Update settles a pending
 * auto-play, then Simulate ages and moves the live particles, removes the expired ones and, while
 * playing, converts elapsed time into new ones through Emit and SpawnOne. bounds and CollectDraw
 * read the same list and place it with ToWorld. Stopping without a clear ends emission only, so
 * the particles left over keep moving until they expire.
 */
#include "engine/render/ParticleSystem.h"
#include <algorithm>
#include <cmath>
#include <random>
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/DrawList.h"

namespace {
// Particles keep their own random source so effects never shift the game's seeded draws.
std::minstd_rand& Rng() {
    // The fixed seed gives the same sequence on each run. The systems share this one source, so
    // the order in which they spawn decides which numbers each gets.
    static std::minstd_rand r(20240611u);
    return r;
}
float Rand01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Rng()); }
float RandRange(float lo, float hi) { return lo + (hi - lo) * Rand01(); }
}  // namespace

float ParticleSystem::Particle::size() const {
    // Fraction of life used up, 0 at birth and 1 at the end. With startLifetime 2 and 0.5 left, t
    // is 0.75; a startSize of 0.4 and sizeEnd of 0 then give 0.1. The clamp covers lifetimes a
    // caller has edited out of range.
    float t = startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1;
    return startSize * Mathf::LerpUnclamped(1, sizeEnd, Mathf::Clamp01(t));
}

Color ParticleSystem::Particle::color() const {
    float t = startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1;
    Color c = startColor;
    c.a *= Mathf::LerpUnclamped(1, alphaEnd, Mathf::Clamp01(t));
    return c;
}

// Copies the settings by hand and leaves the run state (particles, clock, playing flags) at its
// defaults. A setting added to the class must be added here too, or copies made by Clone fall back
// to its default.
ParticleSystem::ParticleSystem(const ParticleSystem& o) : Renderer(o) {
    duration = o.duration; loop = o.loop; playOnAwake = o.playOnAwake;
    startLifetime = o.startLifetime; startSpeed = o.startSpeed; startSize = o.startSize;
    startColor = o.startColor; startRotationRange = o.startRotationRange; gravityModifier = o.gravityModifier;
    maxParticles = o.maxParticles; simulationSpace = o.simulationSpace;
    emissionEnabled = o.emissionEnabled; emissionRate = o.emissionRate;
    shapeRadius = o.shapeRadius; direction = o.direction; spreadDegrees = o.spreadDegrees;
    sizeOverLifetimeEnd = o.sizeOverLifetimeEnd; alphaOverLifetimeEnd = o.alphaOverLifetimeEnd;
    sprite = o.sprite;
}

void ParticleSystem::OnEnable() {
    // Decided at the next frame step, so a builder can still turn playOnAwake off.
    autoPlayPending_ = true;
}

void ParticleSystem::Play() {
    autoPlayPending_ = false;
    // Only a stopped system starts its clock anew; Play on a paused one resumes with its time and
    // its unspent fraction of a particle.
    if (!playing_) { time_ = 0; emitAccumulator_ = 0; }
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Stop(StopBehavior behavior) {
    autoPlayPending_ = false;
    playing_ = false;
    paused_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Pause() {
    if (playing_) paused_ = true;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    // Particles beyond maxParticles are dropped, not queued: Simulate has already taken them off
    // the accumulator.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) SpawnOne();
}

void ParticleSystem::SetParticles(const std::vector<Particle>& list) {
    particles_ = list;
    // The max guards against a negative limit, which would turn into a huge unsigned size.
    if (particleCount() > maxParticles) particles_.resize(std::max(0, maxParticles));
}

void ParticleSystem::SpawnOne() {
    Particle p;
    Vector2 dir;
    if (direction.sqrMagnitude() > 0) {
        float base = std::atan2(direction.y, direction.x);
        // Spreads half to either side of the direction: pointing up (90 degrees) with a spread of
        // 60 gives angles from 60 to 120. The direction's length has no effect.
        float a = base + RandRange(-0.5f, 0.5f) * spreadDegrees * Mathf::Deg2Rad;
        dir = {std::cos(a), std::sin(a)};
    } else {
        float a = RandRange(0, 2 * Mathf::PI);
        dir = {std::cos(a), std::sin(a)};
    }
    // The square root spreads starts evenly over the circle's area; a plain random radius would
    // crowd the centre. A draw of 0.25 gives half the radius, which encloses a quarter of the
    // area.
    float r = shapeRadius * std::sqrt(Rand01());
    Vector3 start{dir.x * r, dir.y * r, 0};
    // World particles stay where they were born when the object moves; local ones follow it,
    // because ToWorld adds the current position.
    if (simulationSpace == SimulationSpace::World) start += transform()->position();
    p.position = start;
    p.velocity = Vector3{dir.x, dir.y, 0} * startSpeed;
    p.startSize = startSize;
    p.startColor = startColor;
    // The floor gives a particle with a zero lifetime setting a real start of life, so size and
    // color begin at their start values instead of their end values.
    p.startLifetime = p.remainingLifetime = std::max(startLifetime, 0.0001f);
    p.rotation = RandRange(-startRotationRange, startRotationRange);
    p.sizeEnd = sizeOverLifetimeEnd;
    p.alphaEnd = alphaOverLifetimeEnd;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0 || paused_) return;
    // Age and move the live ones first, so a particle born this step starts at full life.
    constexpr float kGravity = 9.81f;
    for (auto& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity.y -= kGravity * gravityModifier * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0; }),
                     particles_.end());
    // Past this point is emission only, so a stopped system still moves its leftovers while its
    // clock stands still.
    if (!playing_) return;
    time_ += dt;
    if (emissionEnabled && emissionRate > 0) {
        // Carries the fraction over so the rate holds at any frame length: at 10 a second and
        // steps of 0.016 s, the seventh step reaches 1.12, emits one and keeps 0.12.
        emitAccumulator_ += emissionRate * dt;
        int n = static_cast<int>(emitAccumulator_);
        emitAccumulator_ -= n;
        Emit(n);
    }
    // Checked after emitting, so the step that crosses the duration still gives its particles.
    if (!loop && time_ >= duration) playing_ = false;
}

void ParticleSystem::Update() {
    if (autoPlayPending_) {
        // Play and Stop clear this flag as well, so an explicit Stop before the first Update is
        // not undone by auto-play.
        autoPlayPending_ = false;
        if (playOnAwake && !playing_) Play();
    }
    Simulate(Time::deltaTime);
}

Vector3 ParticleSystem::ToWorld(const Vector3& p) const {
    // Adds the position only; the object's rotation and scale do not affect local particles.
    return simulationSpace == SimulationSpace::World ? p : transform()->position() + p;
}

Bounds ParticleSystem::bounds() const {
    Bounds b;
    b.center = transform()->position();
    if (particles_.empty()) return b;
    Vector3 lo = ToWorld(particles_[0].position), hi = lo;
    float maxSize = 0;
    for (auto& p : particles_) {
        Vector3 w = ToWorld(p.position);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
        maxSize = std::max(maxSize, p.size());
    }
    b.center = (lo + hi) * 0.5f;
    // The corners so far enclose particle centres, so x and y grow by half the largest current
    // size.
    b.extents = (hi - lo) * 0.5f + Vector3{maxSize / 2, maxSize / 2, 0};
    return b;
}

void ParticleSystem::CollectDraw(const DrawContext& ctx, std::vector<DrawItem>& out) const {
    Color tint = MaterialTint();
    for (auto& p : particles_) {
        Vector3 w = ToWorld(p.position);
        float ppu = ctx.PixelsPerUnit(w);
        DrawItem d;
        d.kind = DrawKind::Particle;
        d.source = Ref<Component>(const_cast<ParticleSystem*>(this));
        d.objectName = gameObject()->name;
        d.sprite = sprite;
        d.color = p.color() * tint;
        d.center = ctx.ToScreen(w);
        float s = p.size() * ppu;
        d.size = {s, s};
        d.rotation = p.rotation;
        d.z = w.z;
        out.push_back(std::move(d));
    }
}
