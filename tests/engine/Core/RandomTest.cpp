/*
 * Checks the random number streams: known outputs, repeatable seeding, saved state, range limits
 * and geometric samples. A RandomStream made in a test keeps its own state, while the static
 * Random calls share one stream across the program. Tests that use the shared stream therefore
 * seed it, restore it or reset the engine before they compare draws.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/Core/Random.h"
#include "engine/Runtime/EngineReset.h"

namespace {

using Engine::Random;
using Engine::RandomStream;

TEST(Random, IsPcg32AndMatchesItsReferenceOutput) {
    // First outputs of PCG32 seeded with state 42 on sequence 54, as published with the generator.
    RandomStream r;
    r.Seed(42, 54);
    const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t e : expected) EXPECT_EQ(r.NextUInt(), e);
}

TEST(Random, SameSeedSameSequenceAndStateResumes) {
    RandomStream a(1234), b(1234), c(1235);
    std::vector<float> va, vb, vc;
    for (int i = 0; i < 100; ++i) {
        va.push_back(a.Value());
        vb.push_back(b.Value());
        vc.push_back(c.Value());
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);

    // The shared stream behaves the same way and can be saved and resumed exactly.
    Random::InitState(99);
    int first = Random::Range(0, 1000000);
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1000000), first);
    // The state is taken after one draw, so the ten values that follow are what a resumed stream
    // has to repeat, in the same order.
    RandomStream::State saved = Random::GetState();
    std::vector<int> after;
    for (int i = 0; i < 10; ++i) after.push_back(Random::Range(0, 1000000));
    Random::SetState(saved);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(0, 1000000), after[static_cast<size_t>(i)]);
    // Drawing from a component's own stream leaves the shared one alone.
    Random::SetState(saved);
    RandomStream own(5);
    // This draw falls between the restore and the comparison; if it moved the shared stream, the
    // next value would no longer be after[0].
    own.Value();
    EXPECT_EQ(Random::Range(0, 1000000), after[0]);
}

TEST(Random, AnEngineResetStartsTheSharedStreamFromSeedZero) {
    RandomStream fresh(0);
    // Another seed and one draw move the shared stream away from its seed-zero start, so the match
    // below has to come from the reset.
    Random::InitState(77);
    Random::Value();
    Engine::ResetEngine();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Value(), fresh.Value());
}

TEST(Random, RangesStayInBoundsAndCoverThem) {
    RandomStream r(3);
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 30000; ++i) {
        int v = r.Range(0, 3);
        // The bounds are asserted before v indexes counts, because a failed ASSERT leaves the test
        // before the write.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++counts[v];
    }
    // 30000 draws over three values give 10000 each on average, with a standard deviation near 82,
    // so 500 is a wide margin.
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);

    // An empty range returns its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        int rev = r.Range(3, 0);  // from 3 (included) down towards 0 (excluded)
        ASSERT_GE(rev, 1);
        ASSERT_LE(rev, 3);
        // The width of this range, 2^32 - 1, does not fit in an int.
        int wide = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        int neg = r.Range(-10000, 10000);
        ASSERT_GE(neg, -10000);
        ASSERT_LT(neg, 10000);
        float f = r.Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        // The float overload may return its upper bound, unlike the int one.
        ASSERT_LE(f, 3.0f);
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Random, GeometricSamplesHaveTheirShapes) {
    RandomStream r(11);
    Engine::Vector3 sum;
    for (int i = 0; i < 2000; ++i) {
        Engine::Vector3 in = r.InsideUnitSphere();
        ASSERT_LE(in.SqrMagnitude(), 1.0f);
        Engine::Vector3 on = r.OnUnitSphere();
        ASSERT_NEAR(on.Magnitude(), 1.0f, 1e-5f);
        sum += on;
        ASSERT_LE(r.InsideUnitCircle().SqrMagnitude(), 1.0f);
        Engine::Quaternion q = r.Rotation();
        ASSERT_NEAR(Engine::Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // The mean of 2000 evenly spread unit vectors has a length of about 1/sqrt(2000), or 0.022,
    // well under the limit.
    EXPECT_LT((sum / 2000.0f).Magnitude(), 0.1f);  // no preferred direction
}

}  // namespace
