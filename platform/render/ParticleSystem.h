#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Vector3.h"

namespace engine {

struct Particle {
    Vector3 position;  // world space
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    float rotation = 0.0f;  // degrees, around the view axis
};

// Where new particles start and which way they fly.
enum class ParticleShape { Cone, Sphere, Box };
// What the system does once it has stopped and its last particle is gone.
enum class ParticleStopAction { None, Disable, Destroy };

// A simple emitter of billboard particles. Runs on game time from its own Update: a cycle
// of `duration` seconds emits `rateOverTime` particles a second plus `burstCount` at its
// start; a looping system starts the next cycle, another one stops emitting and is no
// longer playing once its last particle has died. Particles are kept in a buffer sized
// to maxParticles when playback starts; none is allocated while it runs.
class ParticleSystem : public Component {
public:
    // Main module.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    float startRotationRange = 0.0f;  // each particle gets a random roll in +- this, degrees
    Color startColor = Color::white();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};  // colour at the end of a particle's life
    float endSizeMultiplier = 1.0f;          // size at the end of life, times startSize
    float gravityModifier = 0.0f;            // times 9.81 down
    float drag = 0.0f;                       // share of speed lost per second
    int maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;
    // Emission.
    float rateOverTime = 10.0f;
    int burstCount = 0;
    // Shape, around the object's up axis (the cone opens along it).
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // cone half angle, degrees
    float shapeRadius = 0.5f;
    // Look.
    std::shared_ptr<Material> material;  // none: a soft round dot
    uint32_t randomSeed = 1;

    // Starts (or resumes) playback; children's systems too when withChildren.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless clear is set.
    void Stop(bool withChildren = true, bool clear = false);
    void Pause() { paused_ = true; }
    void Clear();
    // Emits count particles at once, playing or not.
    void Emit(int count);
    // Advances the system by dt seconds (Update calls it with the frame's game step).
    void Simulate(float dt);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return cycleTime_; }
    // Colour of a particle at its age, for the renderer.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    FramePhase framePhase() const override { return FramePhase::Rendering; }
    void Update() override;

private:
    float Random01();
    void SpawnOne();
    void Finish();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float cycleTime_ = 0.0f;
    float delayLeft_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool burstDone_ = false;
    uint32_t rng_ = 1;
};

}  // namespace engine
