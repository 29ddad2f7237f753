/*
 * Checks the sounds the game computes for itself, first as raw samples and then by ear, so to
 * speak: the engine tone is played through a loopback device and its pitch measured in the
 * rendered output.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/Audio/GeneratedClips.h"
#include "engine/Audio/AudioListener.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Testing/Harness.h"
#include "tests/engine/Audio/LoopbackSupport.h"

namespace {

using Content::GeneratedClips;
using Engine::Testing::Harness;

// Every clip is usable and loops without an audible jump at the seam.
TEST(GeneratedClips, AreFiniteInRangeAndLoopSmoothly) {
    const std::vector<std::pair<const char*, std::shared_ptr<Engine::AudioClip>>> clips = {
        {"engine", GeneratedClips::EngineTone()}, {"squeal", GeneratedClips::TyreSqueal()},
        {"crash", GeneratedClips::Crash()},       {"glass", GeneratedClips::Glass()},
        {"click", GeneratedClips::Click()},       {"wind", GeneratedClips::Wind()},
        {"forest", GeneratedClips::ForestAmbience()}, {"surf", GeneratedClips::Surf()},
    };
    for (const auto& [name, clip] : clips) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(clip);
        const std::vector<float>& s = clip->Samples();
        ASSERT_GT(s.size(), 100u);
        EXPECT_EQ(clip->Frequency(), GeneratedClips::SampleRate);
        float peak = 0, largestStep = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            // This has to come before the peak is updated: std::max(peak, NaN) keeps peak, so a
            // NaN would otherwise pass unnoticed.
            ASSERT_TRUE(std::isfinite(s[i]));
            peak = std::max(peak, std::fabs(s[i]));
            if (i > 0) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        }
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0f);
        // The jump from the last sample to the first is judged against the clip's own largest
        // step. With a step of 0.02 the seam may be 0.03; for a nearly flat clip the floor of
        // 0.001 allows 0.0015.
        EXPECT_LE(std::fabs(s.front() - s.back()), std::max(largestStep, 1e-3f) * 1.5f);
    }
    EXPECT_EQ(GeneratedClips::EngineTone(), GeneratedClips::EngineTone());  // made once
}

TEST(GeneratedClips, EnginePitchFollowsRpmAndTwiceThePitchDoublesTheTone) {
    EXPECT_FLOAT_EQ(GeneratedClips::EnginePitchForRpm(GeneratedClips::EngineToneRpm), 1.0f);
    EXPECT_FLOAT_EQ(GeneratedClips::EnginePitchForRpm(6000), 2.0f);
    EXPECT_FLOAT_EQ(GeneratedClips::EnginePitchForRpm(-5), 0.01f);
    // NaN fails every ordered comparison, so the order of arguments in a clamp matters:
    // std::max(0.01f, NAN) gives 0.01, the reverse gives NaN.
    EXPECT_FLOAT_EQ(GeneratedClips::EnginePitchForRpm(NAN), 0.01f);

    Harness h;
    ASSERT_TRUE(Engine::AudioSystem::UseLoopback(AudioTest::Rate));
    Harness::CreateObject("Ears")->AddComponent<Engine::AudioListener>();
    auto* engine = Harness::CreateObject("Engine")->AddComponent<Engine::AudioSource>();
    engine->clip = GeneratedClips::EngineTone();
    engine->loop = true;
    engine->Play();
    h.Step();
    // The first stretch is rendered and thrown away, here and after the pitch change, so that the
    // measurement does not include the transition.
    AudioTest::Render(2400);
    const float base = AudioTest::DominantFrequency(AudioTest::Render(9600), 20, 1000);
    engine->pitch = GeneratedClips::EnginePitchForRpm(6000);
    h.Step();
    AudioTest::Render(2400);
    const float doubled = AudioTest::DominantFrequency(AudioTest::Render(9600), 20, 1000);
    EXPECT_NEAR(base, GeneratedClips::EngineToneHz, 2.0f);
    // Compared with the measured base, not the nominal tone; an error of 2 Hz in the base doubles
    // to 4 Hz here.
    EXPECT_NEAR(doubled, 2.0f * base, 4.0f);
}

}  // namespace
