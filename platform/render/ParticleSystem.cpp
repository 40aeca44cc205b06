/*
 * Simulates a particle emitter and works out each particle's colour and size from its age. Play()
 * arms the delay, cycle and burst counters; Update() then passes each frame's time to Simulate(),
 * which ages and moves the live particles before spawning new ones. Emission and playback are
 * separate states: Stop() ends emission, but playing_ stays set while particles remain, and
 * Simulate() calls Finish() for the stop action once they are gone.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

// A bound on one frame's emission, so a long hitch cannot flood the buffer's work.
constexpr int kMaxEmitPerStep = 10000;

}  // namespace

float ParticleSystem::Random01() {
    // xorshift32: cheap and the same on every run for the same seed.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The low 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
    return static_cast<float>(rng_ & 0xffffffu) / static_cast<float>(0x1000000);
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        std::vector<ParticleSystem*> all = gameObject()->GetComponentsInChildren<ParticleSystem>();
        for (ParticleSystem* p : all) {
            if (p != this) {
                p->Play(false);
            }
        }
    }
    // A paused system only resumes: its timers, carry and particles stay as they were.
    if (paused_) {
        paused_ = false;
        return;
    }
    // A stopped system whose particles are still alive gets past this check: it starts a new cycle
    // beside them and continues the random sequence.
    if (playing_ && emitting_) {
        return;
    }
    // xorshift can never leave a zero state, so a zero seed is replaced by a fixed non-zero one.
    if (!playing_) {
        // Each playback from rest repeats the same pattern for the same seed.
        rng_ = randomSeed == 0 ? 0x9e3779b9u : randomSeed;
    }
    particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    delayLeft_ = std::max(0.0f, startDelay);
    emitCarry_ = 0.0f;
    burstDone_ = false;
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (withChildren) {
        std::vector<ParticleSystem*> all =
            gameObject()->GetComponentsInChildren<ParticleSystem>(true);
        for (ParticleSystem* p : all) {
            if (p != this) {
                p->Stop(false, clear);
            }
        }
    }
    emitting_ = false;
    paused_ = false;
    if (clear) {
        particles_.clear();
    }
    // With particles left, playing_ must stay true or Simulate() would return early and freeze
    // them.
    if (particles_.empty()) {
        playing_ = false;
    }
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Reserving the full limit at once avoids reallocations while spawning.
    if (particles_.capacity() < static_cast<size_t>(std::max(0, maxParticles))) {
        particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    }
    for (int i = 0; i < count; ++i) {
        SpawnOne();
    }
}

void ParticleSystem::SpawnOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) {
        return;
    }
    const Transform* t = transform();
    Vector3 localDir;
    Vector3 localPos;
    switch (shape) {
        case ParticleShape::Cone: {
            const float angle = Random01() * 2.0f * Mathf::PI;
            const float spread = std::tan(Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            // The square root spreads points evenly over the disc. The same r sets the tilt: the
            // centre goes straight along local +y, and the rim leans by the full shapeAngle (45
            // degrees gives a spread of 1).
            const float r = std::sqrt(Random01());
            localPos = {std::cos(angle) * r * shapeRadius, 0.0f, std::sin(angle) * r * shapeRadius};
            localDir = Vector3{std::cos(angle) * r * spread, 1.0f, std::sin(angle) * r * spread}
                           .normalized();
            break;
        }
        case ParticleShape::Sphere: {
            // Uniform direction: z uniform in [-1, 1], angle uniform.
            const float z = Random01() * 2.0f - 1.0f;
            const float angle = Random01() * 2.0f * Mathf::PI;
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            localDir = {r * std::cos(angle), z, r * std::sin(angle)};
            // The cube root fills the volume evenly; a plain random radius would crowd the centre.
            localPos = localDir * (shapeRadius * std::cbrt(Random01()));
            break;
        }
        case ParticleShape::Box: {
            // shapeRadius is half the edge here: 2 gives -2..2 on each axis.
            localPos = {(Random01() - 0.5f) * shapeRadius * 2.0f,
                        (Random01() - 0.5f) * shapeRadius * 2.0f,
                        (Random01() - 0.5f) * shapeRadius * 2.0f};
            localDir = Vector3::up();
            break;
        }
    }
    Particle p;
    p.position = t->TransformPoint(localPos);
    p.velocity = t->TransformDirection(localDir) * startSpeed;
    // The floor also keeps ColorOf() and SizeOf() from dividing by zero.
    p.lifetime = std::max(0.01f, startLifetime);
    p.size = startSize;
    p.rotation = (Random01() * 2.0f - 1.0f) * startRotationRange;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (!playing_ || paused_ || dt <= 0.0f) {
        return;
    }
    // Age and move the live particles, dropping the dead in place (order is kept).
    const Vector3 gravity{0.0f, -9.81f * gravityModifier, 0.0f};
    // Drag 2 over 0.1 s keeps 0.8 of the velocity; the floor at 0 stops a long step from reversing
    // it.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    size_t live = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        particles_[live++] = p;
    }
    particles_.resize(live);

    // Spawning comes after the move, so new particles are first aged in the next step.
    if (emitting_) {
        float step = dt;
        // Only time beyond the delay emits: 0.05 s of delay in a 0.1 s step leaves 0.05 s.
        if (delayLeft_ > 0.0f) {
            const float used = std::min(delayLeft_, step);
            delayLeft_ -= used;
            step -= used;
        }
        // Splits the step at cycle ends so each cycle gets its own burst: at 0.9 of a 1 s loop, a
        // 0.25 s step emits for 0.1 s, restarts, then emits for 0.15 s.
        while (step > 0.0f && emitting_) {
            if (!burstDone_) {
                burstDone_ = true;
                Emit(burstCount);
            }
            const float cycleLeft = std::max(0.0f, duration - cycleTime_);
            const float slice = std::min(step, cycleLeft);
            // Fractions carry over so low rates still emit: 10 per second at 0.016 s adds 0.16 a
            // frame, and the seventh frame reaches 1.12, spawns one and keeps 0.12. Anything above
            // the cap is carried too.
            emitCarry_ += rateOverTime * slice;
            const int count = std::min(kMaxEmitPerStep, static_cast<int>(emitCarry_));
            emitCarry_ -= static_cast<float>(count);
            Emit(count);
            cycleTime_ += slice;
            step -= slice;
            if (cycleTime_ >= duration) {
                if (loop) {
                    cycleTime_ = 0.0f;
                    burstDone_ = false;
                    // The slice is 0 here, so step would never shrink and the loop would not end.
                    if (duration <= 0.0f) {
                        break;  // a zero-length loop emits its burst once a frame
                    }
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    if (!emitting_ && particles_.empty()) {
        Finish();
    }
}

void ParticleSystem::Finish() {
    playing_ = false;
    switch (stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            runtime().Destroy(gameObject());
            break;
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float t = Mathf::Clamp01(p.age / p.lifetime);
    return {Mathf::Lerp(startColor.r, endColor.r, t), Mathf::Lerp(startColor.g, endColor.g, t),
            Mathf::Lerp(startColor.b, endColor.b, t), Mathf::Lerp(startColor.a, endColor.a, t)};
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = Mathf::Clamp01(p.age / p.lifetime);
    // The multiplier is relative to the start size: size 2 with multiplier 0.5 is 1.5 at half
    // life.
    return p.size * Mathf::Lerp(1.0f, endSizeMultiplier, t);
}

void ParticleSystem::OnEnable() {
    RenderWorld::Of(runtime()).Add(this);
    // Like the engine: a system that plays on awake starts afresh each time it is shown.
    if (playOnAwake) {
        // Both flags must be cleared, or Play() would merely resume or return early instead of
        // reseeding and restarting.
        particles_.clear();
        playing_ = false;
        paused_ = false;
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    if (RenderWorld* world = RenderWorld::Find(runtime())) {
        world->Remove(this);
    }
}

void ParticleSystem::Update() {
    Simulate(runtime().time().deltaTime);
}

}  // namespace engine
