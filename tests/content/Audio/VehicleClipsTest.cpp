/*
 * Checks the synthesised vehicle sounds by their samples and by how they play. Clips are gathered
 * with a label each, and Measure reduces a clip to its peak and its largest step between
 * neighbouring samples. The loop test uses that step as the yardstick for the seam from end to
 * start, while the one-shot test looks at the last sample instead. The pitch test plays the engine
 * loops through a loopback audio system and reads the frequency back from the rendered output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/Audio/GeneratedClips.h"
#include "content/Audio/VehicleClips.h"
#include "engine/Audio/AudioListener.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Testing/Harness.h"
#include "tests/engine/Audio/LoopbackSupport.h"

namespace {

using Content::VehicleClips;
using Clip = std::shared_ptr<Engine::AudioClip>;
using Orvik::GroundType;

struct Shape {
    float peak = 0, largestStep = 0;
};
// Dereferences the clip at once, so callers rule out null first. Samples 0, 0.3, -0.1 give a peak
// of 0.3 and a largest step of 0.4.
Shape Measure(const Clip& clip) {
    Shape s;
    const auto& v = clip->Samples();
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_TRUE(std::isfinite(v[i]));
        s.peak = std::max(s.peak, std::fabs(v[i]));
        if (i > 0) s.largestStep = std::max(s.largestStep, std::fabs(v[i] - v[i - 1]));
    }
    return s;
}

TEST(VehicleClips, LoopsRunIntoTheirStartWithoutAJump) {
    std::vector<std::pair<std::string, Clip>> loops = {
        {"engine low", VehicleClips::EngineLow()}, {"engine high", VehicleClips::EngineHigh()},
        {"turbo", VehicleClips::TurboWhine()},     {"nitro", VehicleClips::NitroHiss()},
        {"scrape", VehicleClips::Scrape()},
    };
    // Six grounds, rolling and skidding, add twelve loops to the five above. Default is left out
    // here because it is compared with Asphalt below.
    for (GroundType g : {GroundType::Asphalt, GroundType::Ground, GroundType::Sand, GroundType::Gravel, GroundType::Dirt,
                         GroundType::Desert})
        for (bool skid : {false, true})
            loops.emplace_back((skid ? "skid " : "roll ") + std::to_string(static_cast<int>(g)),
                               skid ? VehicleClips::Skid(g) : VehicleClips::Roll(g));
    for (const auto& [name, clip] : loops) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Frequency(), Content::GeneratedClips::SampleRate);
        EXPECT_GE(clip->Length(), 0.99f);
        const Shape s = Measure(clip);
        EXPECT_GT(s.peak, 0.1f);
        EXPECT_LE(s.peak, 1.0f);
        const auto& v = clip->Samples();
        // The wrap from last sample to first may be at most half as large again as the largest
        // step inside the clip: with a largest step of 0.02 the seam may be 0.03. The floor of
        // 1e-3 keeps a nearly flat clip from being held to almost zero.
        EXPECT_LE(std::fabs(v.front() - v.back()), std::max(s.largestStep, 1e-3f) * 1.5f);
    }
    // These compare shared pointers, so equal means the very same clip object, not merely the same
    // samples.
    EXPECT_EQ(VehicleClips::Roll(GroundType::Default), VehicleClips::Roll(GroundType::Asphalt));
    EXPECT_EQ(VehicleClips::Skid(GroundType::Asphalt), Content::GeneratedClips::TyreSqueal());
    EXPECT_NE(VehicleClips::Roll(GroundType::Sand), VehicleClips::Roll(GroundType::Gravel));
}

TEST(VehicleClips, OneShotsEndInSilence) {
    std::vector<std::pair<std::string, Clip>> shots = {
        {"start", VehicleClips::EngineStart()},  {"stop", VehicleClips::EngineStop()},
        {"blow-off", VehicleClips::TurboBlowOff()}, {"knock light", VehicleClips::KnockLight()},
        {"knock medium", VehicleClips::KnockMedium()}, {"knock heavy", VehicleClips::KnockHeavy()},
        {"thud", VehicleClips::Thud()},           {"crash", VehicleClips::CrashHeavy()},
        {"tinkle", VehicleClips::GlassTinkle()},
    };
    for (size_t i = 0; i < VehicleClips::BackfirePops().size(); ++i)
        shots.emplace_back("backfire " + std::to_string(i), VehicleClips::BackfirePops()[i]);
    EXPECT_EQ(VehicleClips::BackfirePops().size(), 3u);
    for (const auto& [name, clip] : shots) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(clip);
        const Shape s = Measure(clip);
        EXPECT_GT(s.peak, 0.1f);
        EXPECT_LE(s.peak, 1.0f);
        // A one-shot is not wrapped round, so a last sample away from zero would be heard as a
        // click when it stops.
        EXPECT_LT(std::fabs(clip->Samples().back()), 1e-3f);
    }
}

// The three engine loops fire at the same rate, so the pitch the car gives them all puts each at
// the engine's speed.
TEST(VehicleClips, EveryEngineLoopSoundsAtTheFiringRate) {
    Engine::Testing::Harness h;
    ASSERT_TRUE(Engine::AudioSystem::UseLoopback(AudioTest::Rate));
    Engine::Testing::Harness::CreateObject("Ears")->AddComponent<Engine::AudioListener>();
    auto* source = Engine::Testing::Harness::CreateObject("Engine")->AddComponent<Engine::AudioSource>();
    source->loop = true;
    for (const Clip& clip : {VehicleClips::EngineLow(), Content::GeneratedClips::EngineTone(), VehicleClips::EngineHigh()}) {
        SCOPED_TRACE(clip->Name());
        source->clip = clip;
        source->Play();
        h.Step();
        // This stretch is thrown away, so the start of the newly played clip stays out of the
        // measurement below.
        AudioTest::Render(2400);
        EXPECT_NEAR(AudioTest::DominantFrequency(AudioTest::Render(9600), 20, 1000), Content::GeneratedClips::EngineToneHz, 2.0f);
    }
}

}  // namespace
