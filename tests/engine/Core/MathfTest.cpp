/*
 * Checks the scalar math helpers, damping, noise and the Blend functions against worked values and
 * general properties. Simple helpers go through one table of results and expectations. SmoothDamp
 * and PerlinNoise are sampled over many steps instead, because what matters there is behaviour
 * across calls: no overshoot, limited speed, continuity and range. Edge inputs such as equal
 * bounds, zero length, zero time step and NaN have fixed expectations too.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Core/Blend.h"
#include "engine/Core/Mathf.h"

namespace {

using Engine::Mathf;

TEST(Mathf, ScalarHelpersTable) {
    // Results are computed while the table is built, so the loop below only compares. Integer
    // results are cast to float to share the column.
    struct Case { const char* what; float got, expected; };
    // Angle results are not wrapped into one turn. LerpAngle(350, 10, 0.5) goes half of the +20
    // difference and gives 360, not 0. MoveTowardsAngle(350, 20, 15) gives 365, but a step of 45
    // covers the whole 30 degree gap and returns the target as passed, 20. SmoothStep at a quarter
    // is 0.25 * 0.25 * (3 - 2 * 0.25) = 0.15625.
    const Case cases[] = {
        {"InverseLerp middle", Mathf::InverseLerp(2, 4, 3), 0.5f},
        {"InverseLerp clamps above", Mathf::InverseLerp(2, 4, 9), 1.0f},
        {"InverseLerp reversed range", Mathf::InverseLerp(4, 2, 3.5f), 0.25f},
        {"InverseLerp a == b is 0", Mathf::InverseLerp(3, 3, 3), 0.0f},
        {"InverseLerp a == b above is 0", Mathf::InverseLerp(3, 3, 10), 0.0f},
        {"Lerp clamps", Mathf::Lerp(0, 10, 1.5f), 10.0f},
        {"LerpUnclamped extrapolates", Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f},
        {"Sign of 0 is 1", Mathf::Sign(0.0f), 1.0f},
        {"Sign of -0 is 1", Mathf::Sign(-0.0f), 1.0f},
        {"Sign negative", Mathf::Sign(-3.0f), -1.0f},
        {"Repeat negative", Mathf::Repeat(-1, 5), 4.0f},
        {"Repeat exact multiple", Mathf::Repeat(10, 5), 0.0f},
        {"Repeat tiny negative stays below length", Mathf::Repeat(-1e-9f, 360), 0.0f},
        {"Repeat zero length", Mathf::Repeat(3, 0), 0.0f},
        {"PingPong rising", Mathf::PingPong(0.5f, 2), 0.5f},
        {"PingPong falling", Mathf::PingPong(3, 2), 1.0f},
        {"PingPong negative mirrors", Mathf::PingPong(-0.5f, 2), 0.5f},
        {"DeltaAngle across 0", Mathf::DeltaAngle(350, 10), 20.0f},
        {"DeltaAngle backwards", Mathf::DeltaAngle(10, 350), -20.0f},
        {"DeltaAngle half turn is +180", Mathf::DeltaAngle(0, 180), 180.0f},
        {"DeltaAngle many turns", Mathf::DeltaAngle(0, 725), 5.0f},
        {"LerpAngle takes the short way", Mathf::LerpAngle(350, 10, 0.5f), 360.0f},
        {"MoveTowards stops at target", Mathf::MoveTowards(1, 2, 5), 2.0f},
        {"MoveTowards steps", Mathf::MoveTowards(1, -5, 2), -1.0f},
        {"MoveTowardsAngle short way", Mathf::MoveTowardsAngle(350, 20, 15), 365.0f},
        {"MoveTowardsAngle lands on target", Mathf::MoveTowardsAngle(350, 20, 45), 20.0f},
        {"SmoothStep middle", Mathf::SmoothStep(0, 10, 0.5f), 5.0f},
        {"SmoothStep quarter", Mathf::SmoothStep(0, 1, 0.25f), 0.15625f},
        {"SmoothStep clamps", Mathf::SmoothStep(0, 10, 2), 10.0f},
        {"Clamp01 below", Mathf::Clamp01(-2), 0.0f},
        {"RoundToInt half to even (2.5)", static_cast<float>(Mathf::RoundToInt(2.5f)), 2.0f},
        {"RoundToInt half to even (3.5)", static_cast<float>(Mathf::RoundToInt(3.5f)), 4.0f},
        {"RoundToInt half to even (-2.5)", static_cast<float>(Mathf::RoundToInt(-2.5f)), -2.0f},
        {"FloorToInt negative", static_cast<float>(Mathf::FloorToInt(-0.5f)), -1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-4f) << c.what;
}

TEST(Mathf, ApproximatelyZeroUsesTheTinyAbsoluteFloor) {
    // The smallest positive float. The limit is eight of these and is exclusive: seven count as
    // zero, eight do not.
    const float tiny = std::numeric_limits<float>::denorm_min();
    EXPECT_TRUE(Mathf::IsApproximatelyZero(0.0f));
    EXPECT_TRUE(Mathf::IsApproximatelyZero(-0.0f));
    EXPECT_TRUE(Mathf::IsApproximatelyZero(7 * tiny));
    EXPECT_FALSE(Mathf::IsApproximatelyZero(8 * tiny));
    EXPECT_FALSE(Mathf::IsApproximatelyZero(1e-30f));  // small, but a real value
    EXPECT_FALSE(Mathf::IsApproximatelyZero(-1e-6f));

    // The tolerance grows with the operands: 0.5 apart at a million is a relative gap of 5e-7 and
    // passes, while 1e-5 apart at 1 fails. Against zero only the tiny absolute floor is left, so
    // 1e-30 is already different.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    float velocity = 0.0f, x = 0.0f;
    float previous = x;
    for (int i = 0; i < 200; ++i) {
        // SmoothDamp keeps its state in velocity, which it updates by reference, so the same
        // variable must be passed on every step. The 200 steps of 0.02 cover 4 seconds, over 13
        // smoothing times, enough to settle.
        x = Mathf::SmoothDamp(x, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
        EXPECT_LE(x, 10.0f);
        EXPECT_GE(x, previous);
        previous = x;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);

    // The speed limit holds (units per second).
    velocity = 0.0f;
    x = 0.0f;
    for (int i = 0; i < 50; ++i) {
        float next = Mathf::SmoothDamp(x, 1000.0f, velocity, 0.1f, 5.0f, 0.02f);
        // At 5 units per second a 0.02 step may move at most 0.1. The extra 1% absorbs float
        // rounding in the difference and division.
        EXPECT_LE((next - x) / 0.02f, 5.0f * 1.01f);
        x = next;
    }
    // A zero time step changes nothing and does not divide by zero.
    velocity = 3.0f;
    float still = Mathf::SmoothDamp(4.0f, 4.0f, velocity, 0.0f, Mathf::Infinity, 0.0f);
    EXPECT_TRUE(std::isfinite(still));
    EXPECT_TRUE(std::isfinite(velocity));
}

TEST(Mathf, PerlinNoiseIsDeterministicSmoothAndInRange) {
    // The extremes start at the opposite ends of the range, so the first sample in 0 to 1 replaces
    // or matches both.
    float minV = 1, maxV = 0;
    for (int i = 0; i < 400; ++i) {
        // Fractional steps keep samples from sitting only on lattice points, where the noise is
        // 0.5. The path also crosses zero on both axes, so negative coordinates are covered.
        float x = -37.3f + i * 0.173f, y = 11.9f - i * 0.091f;
        float v = Mathf::PerlinNoise(x, y);
        EXPECT_EQ(v, Mathf::PerlinNoise(x, y));
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        EXPECT_NEAR(v, Mathf::PerlinNoise(x + 1e-3f, y), 0.01f);  // continuous
        minV = std::min(minV, v);
        maxV = std::max(maxV, v);
    }
    EXPECT_GT(maxV - minV, 0.3f);  // it actually varies
    EXPECT_NEAR(Mathf::PerlinNoise(3, -4), 0.5f, 1e-6f);  // lattice points are mid-grey
    // Inputs with no usable position inside a cell, NaN or a value too large to hold a fraction,
    // give the exact midpoint.
    EXPECT_EQ(Mathf::PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 1), 0.5f);
    EXPECT_EQ(Mathf::PerlinNoise(1e30f, 1), 0.5f);
}

TEST(Blend, TowardsByShareClampsTheShareAndByStepStopsAtTarget) {
    using Engine::Blend;
    // A share is a fraction of the remaining gap: 2 + 8 * 0.25 = 4. Shares of 3 and -1 are clamped
    // to 1 and 0, giving the target and the start.
    EXPECT_FLOAT_EQ(Blend::TowardsByShare(2.0f, 10.0f, 0.25f), 4.0f);
    EXPECT_FLOAT_EQ(Blend::TowardsByShare(2.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(Blend::TowardsByShare(2.0f, 10.0f, -1.0f), 2.0f);
    Engine::Vector3 v = Blend::TowardsByShare(Engine::Vector3{0, 0, 0}, Engine::Vector3{4, 8, -4}, 0.5f);
    EXPECT_EQ(v, (Engine::Vector3{2, 4, -2}));
    // A step is an absolute distance: 2 moves 3 to reach 5, while 9 is only 1 away and stops at
    // 10.
    EXPECT_FLOAT_EQ(Blend::TowardsByStep(2.0f, 10.0f, 3.0f), 5.0f);
    EXPECT_FLOAT_EQ(Blend::TowardsByStep(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Blend::TowardsByStep(Engine::Vector3{0, 0, 0}, Engine::Vector3{0, 0, 10}, 4.0f), (Engine::Vector3{0, 0, 4}));
}

}  // namespace
