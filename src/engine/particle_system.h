// ParticleSystem: a small CPU particle emitter for the game's effects
// (confetti, popping notes, sparkles). The authored settings say how many
// particles leave, how fast, how long they live and how they look; the live
// particles sit in a fixed pool sized MaxParticles at Awake, so playing
// allocates nothing. Update simulates with scaled time; the renderer reads
// Enabled() after LateUpdate and draws each particle as a camera-facing quad.
// When a non-looping effect has emitted everything and its last particle died
// it raises Stopped once (the pooled-effect stopper returns it to its pool).
// Collisions are opt-in: each step of a live particle is one ray cast against
// CollisionLayerMask (solid colliders only); a hit raises Collided with the
// point and the collider and ends the particle there.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/event.h"
#include "engine/layers.h"
#include "engine/math.h"
#include "engine/reflector.h"

namespace tt {

class Collider;

// How the renderer cuts each quad.
enum class ParticleShape : std::uint8_t { Square = 0, Dot = 1, Sparkle = 2, Ring = 3 };
TT_ENUM_NAMES(ParticleShape, {0, "Square"}, {1, "Dot"}, {2, "Sparkle"}, {3, "Ring"});

struct Particle {
    Vec3 position{0, 0, 0};  // world space (offset from the emitter with LocalSpace)
    Vec3 velocity{0, 0, 0};
    Color color;
    float ageSeconds = 0.0f;
    float lifetimeSeconds = 1.0f;
    float size = 0.1f;  // metres across at birth
    float rotationDegrees = 0.0f;
    float spinDegreesPerSecond = 0.0f;
};

class ParticleSystem : public Component {
public:
    TT_COMPONENT(ParticleSystem)
    static constexpr int MAX_POOL = 1024;

    // ---- authored ----
    int MaxParticles = 64;
    float DurationSeconds = 1.0f;  // how long it emits
    bool Loop = false;
    bool PlayOnEnable = true;
    int Burst = 0;               // particles at the start of each cycle
    float RatePerSecond = 0.0f;  // particles while emitting
    Vec2 LifetimeSeconds{0.8f, 1.2f};
    Vec2 Speed{1.0f, 2.0f};
    float ConeDegrees = 25.0f;  // spread around the emitter's up axis
    float ShapeRadius = 0.0f;   // births on a disc of this radius (XZ)
    float Gravity = 0.0f;       // m/s^2 pulling down
    float Drag = 0.0f;          // fraction of speed lost per second (exponential)
    Vec2 Size{0.08f, 0.14f};
    float EndSizeFactor = 1.0f;  // size at death relative to birth
    Vec2 SpinDegreesPerSecond{0.0f, 0.0f};
    float Aspect = 1.0f;  // quad width / height (notes are wider than tall)
    float FadeInFraction = 0.0f;
    float FadeOutFraction = 0.3f;
    bool LocalSpace = false;  // particles follow the emitter
    ParticleShape Shape = ParticleShape::Square;
    std::vector<Color> Colors{Color(1, 1, 1, 1)};  // each particle picks one
    bool Collision = false;
    int CollisionLayerMask = LayerMask::EVERYTHING;

    void Reflect(Reflector& r) override;

    // ---- control ----
    void Play();
    // Ends emission; live particles finish their lives, then Stopped.
    void Stop();
    // Stop and drop every particle at once (Stopped fires when it was playing).
    void Clear();
    bool isPlaying() const { return playing; }
    bool isEmitting() const { return emitting; }
    int AliveCount() const { return static_cast<int>(alive); }
    std::span<const Particle> Particles() const { return {particles.data(), alive}; }
    // Where particle i is in world space.
    Vec3 WorldPosition(const Particle& p) const;
    // 0..1 opacity and metres across for particle p now.
    float AlphaOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    Event<> Stopped;
    // World point of the hit and the collider hit (valid within the call only).
    Event<Vec3, Collider*> Collided;

    // Enabled systems, for the renderer (same contract as MeshRenderer::Enabled).
    static const std::vector<ParticleSystem*>& Enabled();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // One simulation step of dt seconds (Update calls it with the scaled frame time).
    void Simulate(float dt);

private:
    void Emit(int count);
    void Finish();
    // True when the particle's next step hits something (Collided is raised).
    bool Collide(const Particle& p, float dt);

    std::vector<Particle> particles;  // sized once; [0, alive) are live
    std::size_t alive = 0;
    float cycleSeconds = 0.0f;
    float emitCarry = 0.0f;
    Vec3 origin{0, 0, 0};
    bool playing = false;
    bool emitting = false;
    int registryIndex = -1;
};

}  // namespace tt
