/*
 * Runs particle systems on a simulated clock and checks how many particles exist, what they carry
 * and when playing ends. A Harness comes to life before MakeSmoke builds a system in it, and
 * stepping that harness emits and ages the particles. The expected counts follow from MakeSmoke's
 * 20 particles a second and 1 s lifetime.
 */
#include <gtest/gtest.h>

#include "engine/Objects/SceneObject.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/Harness.h"

namespace Engine {
namespace {

ParticleSystem* MakeSmoke(const char* name, bool unscaled = false) {
    auto* ps = Testing::Harness::CreateObject(name)->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 1.0f;
    ps->emission.rateOverTime = 20.0f;
    ps->main.useUnscaledTime = unscaled;
    return ps;
}

TEST(ParticleSystemTest, EmitsAtItsRateAndParticlesDieOnTheClock) {
    Testing::Harness h;
    h.SetFrameDelta(0.05);
    ParticleSystem* ps = MakeSmoke("Smoke");
    EXPECT_TRUE(ps->IsPlaying()) << "plays on awake";
    // 0.5 s x 20 per second = 10, all younger than 1 s, so none has died yet.
    h.StepSeconds(0.5);
    EXPECT_EQ(ps->ParticleCount(), 10);
    h.StepSeconds(2.0);
    EXPECT_EQ(ps->ParticleCount(), 20) << "a steady state of rate x lifetime";

    // A plain Stop() ends emission but leaves living particles to run out, hence alive though not
    // playing.
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // One 0.05 s frame more than the lifetime, so even the last particle born has expired.
    h.StepSeconds(1.05);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystemTest, UnscaledSystemsRunOnWhileTimeIsStopped) {
    Testing::Harness h;
    ParticleSystem* scaled = MakeSmoke("Scaled");
    ParticleSystem* unscaled = MakeSmoke("Unscaled", true);
    Time::SetTimeScale(0);
    h.StepSeconds(0.5);
    EXPECT_EQ(scaled->ParticleCount(), 0);
    EXPECT_EQ(unscaled->ParticleCount(), 10);
}

TEST(ParticleSystemTest, SameSeedSameParticles) {
    auto run = [](std::uint32_t seed) {
        Testing::Harness h;
        ParticleSystem* ps = MakeSmoke("Sparks");
        ps->randomSeed = seed;
        ps->main.gravityModifier = 1.0f;
        h.StepSeconds(0.7);
        return ps->Particles();
    };
    // A fresh harness per run gives all three the same start; only the seed differs.
    const auto a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_NE(a.back().velocity, c.back().velocity);
}

TEST(ParticleSystemTest, EmitTakesItsParametersAndRespectsTheCap) {
    Testing::Harness h;
    ParticleSystem* ps = MakeSmoke("Shards");
    ps->Stop(true);
    ps->main.maxParticles = 5;
    ParticleSystem::EmitParams p;
    p.position = Vector3(1, 2, 3);
    p.startColor = Color::red();
    p.startSize = 0.2f;
    // Eight are asked for, but the cap leaves room for five.
    ps->Emit(p, 8);
    ASSERT_EQ(ps->ParticleCount(), 5);
    EXPECT_EQ(ps->Particles()[0].position, Vector3(1, 2, 3));
    EXPECT_EQ(ps->Particles()[0].color, Color::red());
    EXPECT_FLOAT_EQ(ps->Particles()[0].size, 0.2f);

    p.startLifetime = std::nanf("");
    ps->Clear();
    ps->Emit(p, 3);
    EXPECT_EQ(ps->ParticleCount(), 0) << "a particle with no usable life is not made";
    ps->Emit(-4);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST(ParticleSystemTest, OneShotFinishesAfterItsCycle) {
    Testing::Harness h;
    h.SetFrameDelta(0.1);
    ParticleSystem* ps = MakeSmoke("Puff");
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    h.StepSeconds(1.0);
    EXPECT_EQ(ps->ParticleCount(), 10) << "emission stopped at the end of the cycle";
    // A one-shot counts as playing until its last particle dies: emission ends at 0.5 s, the last
    // death comes near 1.5 s.
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsEmitting());
    h.StepSeconds(1.0);
    EXPECT_FALSE(ps->IsPlaying());
}

}  // namespace
}  // namespace Engine
