#pragma once
#include <string>
#include <vector>
#include "engine/render/Renderer.h"

// Emits short-lived sprites and moves them each frame (game time). Play and Stop act on
// this system only; callers walk a tree themselves.
class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vector3 position;            // in the system's simulation space
        Vector3 velocity;
        float startSize = 1;
        Color startColor = Color::white();
        float startLifetime = 1;
        float remainingLifetime = 1;
        float rotation = 0;
        float angularVelocity = 0;
        // Size and colour now, after the over-lifetime changes.
        float size() const;
        Color color() const;
        float sizeEnd = 1, alphaEnd = 1;   // copied from the system at birth
    };
    enum class SimulationSpace { Local, World };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    // Main module.
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;         // plays from the first frame after the object is enabled
    float startLifetime = 1;
    float startSpeed = 2;
    float startSize = 0.3f;
    Color startColor = Color::white();
    float startRotationRange = 0;    // degrees; each particle gets a random start within ±
    float gravityModifier = 0;
    int maxParticles = 200;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    // Emission.
    bool emissionEnabled = true;
    float emissionRate = 10;         // particles per second while playing
    // Shape: particles start within a circle and leave outward (or along `direction` when set).
    float shapeRadius = 0;
    Vector2 direction{0, 0};         // zero: outward in random directions
    float spreadDegrees = 360;       // with a direction: the cone around it
    // Over lifetime: size and alpha at the end of life (multipliers of the start).
    float sizeOverLifetimeEnd = 1;
    float alphaOverLifetimeEnd = 0;
    // Look.
    std::string sprite;              // empty: a soft round dot

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);   // a copy starts with no live particles
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ParticleSystem>(*this); }

    void Play();
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause();
    void Clear();
    void Emit(int count);
    // Moves the system on by dt seconds (the frame does this itself while the object is active).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && emissionEnabled; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }

    // Live particles, read and written (remaining lifetimes may be cut by the caller).
    std::vector<Particle>& GetParticles() { return particles_; }
    const std::vector<Particle>& particles() const { return particles_; }
    void SetParticles(const std::vector<Particle>& list);

    void OnEnable() override;
    void Update() override;

    Vector3 ToWorld(const Vector3& p) const;
    Bounds bounds() const override;
    void CollectDraw(const DrawContext& ctx, std::vector<DrawItem>& out) const override;

private:
    void SpawnOne();
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    float emitAccumulator_ = 0;
    bool autoPlayPending_ = false;
};
