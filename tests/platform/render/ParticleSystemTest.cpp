/*
 * Steps particle systems through fixed-length runtime frames and checks their emission, stopping,
 * restarting, motion and seeding through their public state. Each test configures a system inside
 * a build block, advances the fixture's Runtime with Run, then reads counts and flags. Simulated
 * time passes only in Run, so expected counts follow from rate, lifetime and elapsed seconds.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

constexpr float kStep = 0.02f;

class ParticleSystemTest : public ::testing::Test {
protected:
    // A system configured before it comes into play (as a scene builder does).
    ParticleSystem* Make(const std::function<void(ParticleSystem&)>& setup) {
        // The setup callback has to run before EndBuild: the system is expected to be playing as
        // soon as Make returns, before a single frame.
        runtime.BeginBuild();
        GameObject* o = runtime.CreateObject("Effect");
        ParticleSystem* p = o->AddComponent<ParticleSystem>();
        setup(*p);
        runtime.EndBuild();
        return p;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count, so a quotient just below a whole number
        // doesn't lose a frame. Run(0.5f) gives 25 frames.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
            runtime.Frame(kStep);
        }
    }
    Runtime runtime;
};

TEST_F(ParticleSystemTest, PlaysOnAwakeEmitsAtItsRateAndCapsAtMax) {
    ParticleSystem* p = Make([](ParticleSystem& s) {
        s.rateOverTime = 50.0f;
        s.startLifetime = 10.0f;
        s.maxParticles = 80;
    });
    EXPECT_TRUE(p->isPlaying());
    Run(1.0f);
    EXPECT_NEAR(p->particleCount(), 50, 1);
    // After 3 seconds the rate alone would have given 150 particles, and none has reached its 10
    // second lifetime, so only the cap explains 80.
    Run(2.0f);
    EXPECT_EQ(p->particleCount(), 80);
    EXPECT_EQ(RenderWorld::Of(runtime).particleSystems().size(), 1u);
}

TEST_F(ParticleSystemTest, OneShotStopsByItselfOnceItsParticlesDie) {
    ParticleSystem* p = Make([](ParticleSystem& s) {
        s.loop = false;
        s.duration = 0.5f;
        s.rateOverTime = 0.0f;
        s.burstCount = 12;
        s.startLifetime = 1.0f;
    });
    Run(0.1f);
    EXPECT_EQ(p->particleCount(), 12);
    // At 0.7 s the 0.5 s duration is over, but the burst particles live for 1 s. Emitting and
    // playing therefore differ here.
    Run(0.6f);
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying()) << "still playing while particles live";
    Run(0.5f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->isStopped());
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishAndStopClearEndsAtOnce) {
    ParticleSystem* p = Make([](ParticleSystem& s) {
        s.rateOverTime = 20.0f;
        s.startLifetime = 0.5f;
    });
    Run(1.0f);
    ASSERT_GT(p->particleCount(), 0);
    p->Stop();
    const int before = p->particleCount();
    Run(0.1f);
    EXPECT_LE(p->particleCount(), before) << "nothing new after Stop";
    EXPECT_TRUE(p->isPlaying());
    // 0.7 s after Stop is longer than the 0.5 s lifetime, so the last particle is gone.
    Run(0.6f);
    EXPECT_FALSE(p->isPlaying());

    p->Play();
    Run(0.5f);
    EXPECT_GT(p->particleCount(), 0);
    // No frame runs between this call and the checks, so the particles must vanish within the call
    // itself.
    p->Stop(true, true);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, FrozenAtTimeScaleZeroAndMovesWithGravity) {
    ParticleSystem* p = Make([](ParticleSystem& s) {
        s.rateOverTime = 0.0f;
        s.burstCount = 1;
        s.startSpeed = 0.0f;
        s.gravityModifier = 1.0f;
        s.startLifetime = 5.0f;
    });
    Run(0.02f);
    ASSERT_EQ(p->particleCount(), 1);
    const float y0 = p->particles()[0].position.y;
    runtime.SetTimeScale(0.0f);
    Run(1.0f);
    // Exact equality is intended: a frame with zero scaled time must not move the particle at all.
    EXPECT_EQ(p->particles()[0].position.y, y0);
    runtime.SetTimeScale(1.0f);
    Run(1.0f);
    // Falling from rest for 1 s at 9.81 covers about 4.9 units, so 3 leaves room for the
    // integration method.
    EXPECT_LT(p->particles()[0].position.y, y0 - 3.0f);
}

TEST_F(ParticleSystemTest, ReshownSystemRestartsAndStopActionDestroys) {
    ParticleSystem* p = Make([](ParticleSystem& s) {
        s.loop = false;
        s.duration = 0.1f;
        s.burstCount = 3;
        s.rateOverTime = 0.0f;
        s.startLifetime = 0.2f;
    });
    Run(0.5f);
    EXPECT_FALSE(p->isPlaying());
    p->gameObject()->SetActive(false);
    p->gameObject()->SetActive(true);
    EXPECT_TRUE(p->isPlaying());

    // A Ref is held instead of a raw pointer because the object is destroyed during Run; the Ref
    // then tests false.
    Ref<GameObject> doomed = Make([](ParticleSystem& s) {
                                 s.loop = false;
                                 s.duration = 0.1f;
                                 s.burstCount = 2;
                                 s.startLifetime = 0.1f;
                                 s.stopAction = ParticleStopAction::Destroy;
                             })->gameObject();
    Run(0.5f);
    EXPECT_FALSE(doomed);
}

TEST_F(ParticleSystemTest, SameSeedSamePattern) {
    auto setup = [](ParticleSystem& s) {
        s.rateOverTime = 30.0f;
        s.shape = ParticleShape::Sphere;
        s.randomSeed = 7;
    };
    // Both systems exist before the first frame, so they go through the same steps.
    ParticleSystem* a = Make(setup);
    ParticleSystem* b = Make(setup);
    Run(0.5f);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i) {
        EXPECT_EQ(a->particles()[static_cast<size_t>(i)].velocity,
                  b->particles()[static_cast<size_t>(i)].velocity);
    }
}

}  // namespace
}  // namespace engine
