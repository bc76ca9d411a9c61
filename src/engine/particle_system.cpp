/*
 * Runs an emitter whose live particles fill the front of a fixed pool; a dying one is overwritten
 * by the last live one. Play resets the cycle and emits the burst, then each Simulate step emits
 * what is due before it ages, slows and moves the live particles. Finish ends a run and raises
 * Stopped, once emission is over and the pool is empty or when Clear cuts it short. Enabling and
 * disabling keep a shared list of systems up to date.
 */
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(ParticleSystem)

namespace {
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> list = [] {
        std::vector<ParticleSystem*> v;
        v.reserve(256);
        return v;
    }();
    return list;
}

// Picks a value between x and y. When y is not above x, x is the fixed value, so (0, 0) always
// gives 0.
float RangeOf(const Vec2& r) {
    return r.x >= r.y ? r.x : Random::Range(r.x, r.y);
}
}  // namespace

void ParticleSystem::Reflect(Reflector& r) {
    r.Field("MaxParticles", MaxParticles);
    r.Field("DurationSeconds", DurationSeconds);
    r.Field("Loop", Loop);
    r.Field("PlayOnEnable", PlayOnEnable);
    r.Field("Burst", Burst);
    r.Field("RatePerSecond", RatePerSecond);
    r.Field("LifetimeSeconds", LifetimeSeconds);
    r.Field("Speed", Speed);
    r.Field("ConeDegrees", ConeDegrees);
    r.Field("ShapeRadius", ShapeRadius);
    r.Field("Gravity", Gravity);
    r.Field("Drag", Drag);
    r.Field("Size", Size);
    r.Field("EndSizeFactor", EndSizeFactor);
    r.Field("SpinDegreesPerSecond", SpinDegreesPerSecond);
    r.Field("Aspect", Aspect);
    r.Field("FadeInFraction", FadeInFraction);
    r.Field("FadeOutFraction", FadeOutFraction);
    r.Field("LocalSpace", LocalSpace);
    r.Field("Shape", Shape);
    r.Field("Colors", Colors);
    r.Field("Collision", Collision);
    r.Field("CollisionLayerMask", CollisionLayerMask);
}

const std::vector<ParticleSystem*>& ParticleSystem::Enabled() {
    return Registry();
}

void ParticleSystem::Awake() {
    // Checked before the resize below, where a negative count cast to size_t would ask for an
    // enormous pool.
    if (MaxParticles < 1 || MaxParticles > MAX_POOL) {
        Log::Error("ParticleSystem on '{}': MaxParticles {} is outside 1..{}; using 64", gameObject()->name(),
                   MaxParticles, MAX_POOL);
        MaxParticles = 64;
    }
    // Emit picks an index into Colors for each particle, so the list must hold at least one entry.
    if (Colors.empty()) Colors.push_back(Color(1, 1, 1, 1));
    particles.resize(static_cast<std::size_t>(MaxParticles));
}

void ParticleSystem::OnEnable() {
    auto& list = Registry();
    registryIndex = static_cast<int>(list.size());
    list.push_back(this);
    if (PlayOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    auto& list = Registry();
    // Removal moves the last entry into the gap, so list order is not kept. The moved system's
    // index must be updated too. Resetting registryIndex comes last because this system may itself
    // be the last entry.
    if (registryIndex >= 0) {
        ParticleSystem* last = list.back();
        list[static_cast<std::size_t>(registryIndex)] = last;
        last->registryIndex = registryIndex;
        list.pop_back();
        registryIndex = -1;
    }
    // A deactivated effect ends silently; whoever deactivated it owns what happens next.
    alive = 0;
    playing = false;
    emitting = false;
}

void ParticleSystem::Play() {
    if (particles.empty()) return;  // before Awake: OnEnable plays it
    alive = 0;
    cycleSeconds = 0.0f;
    emitCarry = 0.0f;
    playing = true;
    emitting = true;
    origin = transform()->Position();
    Emit(Burst);
}

void ParticleSystem::Stop() {
    emitting = false;
}

void ParticleSystem::Clear() {
    emitting = false;
    alive = 0;
    if (playing) Finish();
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return LocalSpace ? origin + p.position : p.position;
}

// The two fades multiply the colour's own alpha. With FadeOutFraction 0.3, a particle at 85% of
// its life has 0.15 / 0.3, half of its opacity, left.
float ParticleSystem::AlphaOf(const Particle& p) const {
    const float t =
        p.lifetimeSeconds > 0.0f ? std::clamp(p.ageSeconds / p.lifetimeSeconds, 0.0f, 1.0f) : 1.0f;
    float a = p.color.a;
    if (FadeInFraction > 0.0f && t < FadeInFraction) a *= t / FadeInFraction;
    if (FadeOutFraction > 0.0f && t > 1.0f - FadeOutFraction) a *= (1.0f - t) / FadeOutFraction;
    return a;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t =
        p.lifetimeSeconds > 0.0f ? std::clamp(p.ageSeconds / p.lifetimeSeconds, 0.0f, 1.0f) : 1.0f;
    return p.size * math::LerpUnclamped(1.0f, EndSizeFactor, t);
}

void ParticleSystem::Emit(int count) {
    const Transform* t = transform();
    const Quat rotation = t->Rotation();
    const Vec3 at = t->Position();
    const float cone = ConeDegrees * math::DEG2RAD;
    // Births beyond the pool's size are dropped, not queued for later.
    for (int i = 0; i < count && alive < particles.size(); ++i) {
        Particle& p = particles[alive++];
        // Uniform over the spherical cap around the emitter's up axis.
        const float cosA = math::LerpUnclamped(1.0f, std::cos(cone), Random::Value());
        // The max keeps a rounding error from putting a negative number under the root.
        const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
        const float turn = Random::Range(0.0f, 2.0f * math::PI);
        const Vec3 dir = rotation * Vec3(sinA * std::cos(turn), cosA, sinA * std::sin(turn));
        Vec3 offset(0, 0, 0);
        if (ShapeRadius > 0.0f) {
            // The square root spreads births evenly over the disc: a draw of 0.25 gives half the
            // radius, which encloses a quarter of the area. Without it they would crowd the
            // centre.
            const float r = ShapeRadius * std::sqrt(Random::Value());
            const float a = Random::Range(0.0f, 2.0f * math::PI);
            offset = rotation * Vec3(r * std::cos(a), 0, r * std::sin(a));
        }
        p.position = LocalSpace ? offset : at + offset;
        p.velocity = dir * RangeOf(Speed);
        p.color = Colors[static_cast<std::size_t>(Random::Range(0, static_cast<int>(Colors.size())))];
        p.ageSeconds = 0.0f;
        p.lifetimeSeconds = std::max(0.01f, RangeOf(LifetimeSeconds));
        p.size = RangeOf(Size);
        p.rotationDegrees = Random::Range(0.0f, 360.0f);
        p.spinDegreesPerSecond = RangeOf(SpinDegreesPerSecond) * (Random::Chance(0.5f) ? -1.0f : 1.0f);
    }
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (!playing || dt <= 0.0f) return;
    origin = transform()->Position();
    if (emitting) {
        cycleSeconds += dt;
        float emitFor = dt;
        if (cycleSeconds >= DurationSeconds) {
            // Only the part of the step inside the duration emits at the rate. With a duration of
            // 1 s, a 0.1 s step that ends at 1.05 s counts for 0.05 s.
            emitFor -= cycleSeconds - DurationSeconds;
            if (Loop) {
                cycleSeconds = 0.0f;
                Emit(Burst);
            } else {
                emitting = false;
            }
        }
        if (RatePerSecond > 0.0f) {
            // The carry keeps fractions of a particle between steps. At 10 per second and 0.016 s
            // steps, each adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
            emitCarry += RatePerSecond * std::max(0.0f, emitFor);
            const int n = static_cast<int>(emitCarry);
            emitCarry -= static_cast<float>(n);
            Emit(n);
        }
    }
    // The exponential makes the damping independent of the frame rate: two half steps slow a
    // particle as much as one whole step.
    const float damping = Drag > 0.0f ? std::exp(-Drag * dt) : 1.0f;
    // The index advances only for survivors. After a removal, slot i holds the former last
    // particle, which still needs its own step.
    for (std::size_t i = 0; i < alive;) {
        Particle& p = particles[i];
        p.ageSeconds += dt;
        if (p.ageSeconds >= p.lifetimeSeconds) {
            p = particles[--alive];  // order does not matter to a blended cloud
            continue;
        }
        p.velocity.y -= Gravity * dt;
        p.velocity *= damping;
        // Runs after the velocity change and before the move, so the ray covers exactly the
        // movement applied below.
        if (Collision && Collide(p, dt)) {
            p = particles[--alive];
            continue;
        }
        p.position += p.velocity * dt;
        p.rotationDegrees += p.spinDegreesPerSecond * dt;
        ++i;
    }
    if (!emitting && alive == 0) Finish();
}

bool ParticleSystem::Collide(const Particle& p, float dt) {
    const Vec3 step = p.velocity * dt;
    const float length = glm::length(step);
    // A particle that barely moves has no usable direction, and dividing by its length could
    // divide by zero.
    if (length <= math::EPSILON) return false;
    RaycastHit hit;
    if (!Physics::Raycast(WorldPosition(p), step / length, length, CollisionLayerMask, hit)) return false;
    Collided.Invoke(hit.point, hit.collider);
    return true;
}

void ParticleSystem::Finish() {
    // Cleared before the event, so a handler that calls Play starts a new run that is not switched
    // off again here.
    playing = false;
    Stopped.Invoke();
}

}  // namespace tt
