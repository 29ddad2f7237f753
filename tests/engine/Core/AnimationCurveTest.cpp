#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Core/AnimationCurve.h"
#include "engine/Core/Mathf.h"
#include "engine/Testing/LogCapture.h"

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;
using Engine::WeightedMode;
using Engine::WrapMode;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(AnimationCurve, NoKeysGivesZeroAndOneKeyGivesItsValueEverywhere) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(empty.Evaluate(-3.0f), 0.0f);
    EXPECT_EQ(empty.Length(), 0);

    AnimationCurve one{Keyframe(2.0f, 7.0f, 5.0f, 5.0f)};
    one.SetPreWrapMode(WrapMode::Loop);
    one.SetPostWrapMode(WrapMode::PingPong);
    for (float t : {-100.0f, 0.0f, 2.0f, 2.5f, 1e30f, kNaN}) EXPECT_EQ(one.Evaluate(t), 7.0f) << t;
}

TEST(AnimationCurve, LinearConstantAndEaseInOutShapes) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(line.Evaluate(1.0f), 2.0f, 1e-6f);
    EXPECT_NEAR(line.Evaluate(2.0f), 4.0f, 1e-6f);

    AnimationCurve flat = AnimationCurve::Constant(0, 1, 3);
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 9.0f}) EXPECT_EQ(flat.Evaluate(t), 3.0f);

    // Flat tangents make the Hermite segment a smoothstep.
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    for (float u : {0.1f, 0.25f, 0.5f, 0.8f}) EXPECT_NEAR(ease.Evaluate(u), Engine::Mathf::SmoothStep(0, 1, u), 1e-6f);

    // Degenerate ranges give a single key instead of a division by zero.
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 5).Length(), 1);
}

TEST(AnimationCurve, HermiteUsesTangentsScaledBySegmentLength) {
    // A segment from (1, 0) to (3, 0) leaving with slope 1 and arriving with slope -1 is the parabola
    // -(t - 1)(t - 3) / 2: Hermite must reproduce a quadratic exactly.
    AnimationCurve c{Keyframe(1, 0, 0, 1), Keyframe(3, 0, -1, 0)};
    for (float t : {1.25f, 1.5f, 2.0f, 2.7f}) EXPECT_NEAR(c.Evaluate(t), -(t - 1) * (t - 3) / 2, 1e-5f) << t;
}

TEST(AnimationCurve, InfiniteTangentMakesAStep) {
    AnimationCurve outStep{Keyframe(0, 1, 0, kInf), Keyframe(1, 5, 0, 0)};
    EXPECT_EQ(outStep.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(outStep.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(outStep.Evaluate(1.0f), 5.0f);
    AnimationCurve inStep{Keyframe(0, 1, 0, 0), Keyframe(1, 5, -kInf, 0)};
    EXPECT_EQ(inStep.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(inStep.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, WeightsOfOneThirdMatchTheUnweightedCurve) {
    Keyframe a(0, 0, 0, 2.5f), b(2, 1, -1.5f, 0);
    AnimationCurve plain{a, b};
    for (WeightedMode m0 : {WeightedMode::Out, WeightedMode::Both}) {
        for (WeightedMode m1 : {WeightedMode::None, WeightedMode::In, WeightedMode::Both}) {
            Keyframe wa = a, wb = b;
            wa.weightedMode = m0;
            wb.weightedMode = m1;
            AnimationCurve weighted{wa, wb};
            for (float t : {0.1f, 0.5f, 1.0f, 1.7f, 1.99f})
                EXPECT_NEAR(weighted.Evaluate(t), plain.Evaluate(t), 1e-5f)
                    << "modes " << int(m0) << "/" << int(m1) << " t " << t;
        }
    }
}

TEST(AnimationCurve, WeightsReshapeTheSegmentInTime) {
    // Flat tangents with both weights 0 put the time and value control points in the same place,
    // so the segment becomes the straight line value = time; unweighted it is a smoothstep.
    Keyframe a(0, 0, 0, 0, 1.0f / 3, 0.0f), b(1, 1, 0, 0, 0.0f, 1.0f / 3);
    a.weightedMode = WeightedMode::Out;
    b.weightedMode = WeightedMode::In;
    AnimationCurve weighted{a, b};
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) EXPECT_NEAR(weighted.Evaluate(t), t, 1e-5f) << t;

    // Only a weighted side uses its weight: the same weights with mode None change nothing.
    Keyframe na = a, nb = b;
    na.weightedMode = nb.weightedMode = WeightedMode::None;
    EXPECT_NEAR(AnimationCurve({na, nb}).Evaluate(0.25f), Engine::Mathf::SmoothStep(0, 1, 0.25f), 1e-6f);

    // Heavy weights on both sides make the time curve non-monotonic; evaluation must stay finite,
    // continuous at the ends and within the value range that flat tangents allow.
    Keyframe ha(0, 0, 0, 0, 1.0f / 3, 1.0f), hb(1, 1, 0, 0, 1.0f, 1.0f / 3);
    ha.weightedMode = hb.weightedMode = WeightedMode::Both;
    AnimationCurve heavy{ha, hb};
    for (int i = 0; i <= 100; ++i) {
        float v = heavy.Evaluate(i / 100.0f);
        ASSERT_TRUE(std::isfinite(v));
        EXPECT_GE(v, -1e-5f);
        EXPECT_LE(v, 1.0f + 1e-5f);
    }
    EXPECT_NEAR(heavy.Evaluate(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(heavy.Evaluate(0.9999f), 1.0f, 1e-2f);
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    // Keys from t = 1 to t = 3, value = t - 1, so wrapping about the wrong origin shows.
    struct Case { WrapMode mode; float t; float expected; };
    const Case cases[] = {
        {WrapMode::Clamp, 0.0f, 0.0f},      {WrapMode::Clamp, 5.0f, 2.0f},
        {WrapMode::Default, -7.0f, 0.0f},   {WrapMode::ClampForever, 9.0f, 2.0f},
        {WrapMode::Loop, 3.5f, 0.5f},       {WrapMode::Loop, 0.5f, 1.5f},
        {WrapMode::Loop, 5.0f, 0.0f},       {WrapMode::Loop, -3.0f, 0.0f},
        {WrapMode::PingPong, 3.5f, 1.5f},   {WrapMode::PingPong, 0.5f, 0.5f},
        {WrapMode::PingPong, 5.0f, 0.0f},   {WrapMode::PingPong, 7.0f, 2.0f},
        {WrapMode::Loop, kInf, 2.0f},       {WrapMode::PingPong, -kInf, 0.0f},
    };
    for (const Case& c : cases) {
        AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 2);
        curve.SetPreWrapMode(c.mode);
        curve.SetPostWrapMode(c.mode);
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f) << "mode " << int(c.mode) << " t " << c.t;
    }
    // Pre and post are independent.
    AnimationCurve mixed = AnimationCurve::Linear(0, 0, 1, 1);
    mixed.SetPreWrapMode(WrapMode::Loop);
    EXPECT_NEAR(mixed.Evaluate(-0.25f), 0.75f, 1e-5f);
    EXPECT_NEAR(mixed.Evaluate(1.25f), 1.0f, 1e-5f);
    EXPECT_NEAR(mixed.Evaluate(kNaN), 0.0f, 1e-6f);
    // The integers are part of the saved format.
    EXPECT_EQ(int(WrapMode::Once), 1);
    EXPECT_EQ(int(WrapMode::Loop), 2);
    EXPECT_EQ(int(WrapMode::PingPong), 4);
    EXPECT_EQ(int(WrapMode::ClampForever), 8);
    EXPECT_EQ(int(WeightedMode::Both), 3);
}

TEST(AnimationCurve, FindsTheRightSegmentAmongManyKeys) {
    // 200 keys of a piecewise-linear zig-zag; every tangent is its segment's slope, so the exact
    // value at any time is a linear interpolation that an off-by-one search gets wrong.
    std::vector<Keyframe> keys;
    auto valueAt = [](int i) { return (i % 3 == 0) ? 0.0f : static_cast<float>(i % 7); };
    for (int i = 0; i < 200; ++i) keys.emplace_back(i * 0.5f, valueAt(i));
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i + 1 < keys.size()) keys[i].outTangent = (keys[i + 1].value - keys[i].value) / 0.5f;
        if (i > 0) keys[i].inTangent = (keys[i].value - keys[i - 1].value) / 0.5f;
    }
    AnimationCurve curve(keys);
    for (int s = 0; s < 1990; ++s) {
        float t = s * 0.05f + 0.013f;
        int i = static_cast<int>(t / 0.5f);
        float u = (t - i * 0.5f) / 0.5f;
        float expected = valueAt(i) + (valueAt(i + 1) - valueAt(i)) * u;
        ASSERT_NEAR(curve.Evaluate(t), expected, 1e-4f) << "t " << t;
    }
    for (int i = 0; i < 200; ++i) ASSERT_EQ(curve.Evaluate(i * 0.5f), valueAt(i)) << "key " << i;
}

TEST(AnimationCurve, EqualTimesMakeAJumpToTheLaterKey) {
    AnimationCurve c;
    c.SetKeys({Keyframe(1, 5), Keyframe(0, 0), Keyframe(1, 0), Keyframe(2, 5)});
    // Sorted by time, equal times in the order given: (0,0) (1,5) (1,0) (2,5).
    EXPECT_EQ(c[1].value, 5.0f);
    EXPECT_EQ(c[2].value, 0.0f);
    EXPECT_NEAR(c.Evaluate(0.999f), 5.0f, 1e-2f);
    EXPECT_EQ(c.Evaluate(1.0f), 0.0f);
}

TEST(AnimationCurve, EditingKeysKeepsThemSorted) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(2, 20), 0);
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(1, 10), 1);
    EXPECT_EQ(c.AddKey(1, 99), -1);  // a key already sits there
    EXPECT_EQ(c.AddKey(kNaN, 1), -1);
    ASSERT_EQ(c.Length(), 3);
    EXPECT_EQ(c[1].value, 10.0f);

    // Moving past a neighbour re-sorts; moving onto an occupied time keeps the old time.
    EXPECT_EQ(c.MoveKey(0, Keyframe(5, 50)), 2);
    EXPECT_EQ(c.Keys().back(), Keyframe(5, 50));
    EXPECT_EQ(c.MoveKey(0, Keyframe(2, 11)), 0);  // key 0 is (1, 10); time 2 is taken
    EXPECT_EQ(c[0], Keyframe(1, 11));
    EXPECT_EQ(c.MoveKey(7, Keyframe(0, 0)), -1);

    c.RemoveKey(0);
    EXPECT_EQ(c.Length(), 2);
    EXPECT_EQ(c[0].time, 2.0f);
    {
        Engine::Testing::LogCapture log;
        c.RemoveKey(2);
        c.RemoveKey(-1);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, "out of range"), 2);
    }
    EXPECT_EQ(c.Length(), 2);

    Engine::Testing::LogCapture log;
    c.SetKeys({Keyframe(kNaN, 1), Keyframe(1, 1), Keyframe(kInf, 2)});
    EXPECT_EQ(c.Length(), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "non-finite"), 1);
}

}  // namespace
