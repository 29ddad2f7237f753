/*
 * Builds eight sound effects from sines and seeded noise and hands them out as shared clips. A
 * private maker returns raw samples at whatever level its sums reach; the matching accessor passes
 * it to S::Once, which runs it on the first call, scales it to the given peak and keeps the clip.
 * The loop point is handled by whole cycles over the length, by a spare tail that MakeLoopable
 * blends into the start, or by a decay ending on a zero sample, so lengths and frequencies depend
 * on each other.
 */
#include "content/Audio/GeneratedClips.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/Audio/ClipSynthesis.h"
#include "engine/Core/RandomStream.h"

namespace Content {

namespace {

using S = ClipSynthesis;
using Samples = ClipSynthesis::Samples;
constexpr float TwoPi = ClipSynthesis::TwoPi;
constexpr int Rate = GeneratedClips::SampleRate;

// At 100 Hz the second holds 100 firing periods, and 50 of the half-order rumble, so the end meets
// the start without a blend.
Samples MakeEngineTone() { return S::EngineHarmonics(3001, GeneratedClips::EngineToneHz, 1.0f, 0.15f); }

Samples MakeTyreSqueal() {
    const int frames = S::Frames(1.0f);
    // MakeLoopable uses up the spare 0.1 s: 52800 frames go in and 48000 come out. The whistle
    // repeats every second, so its tail is in phase with the start it is blended into.
    Samples noise = S::Noise(frames + S::Frames(0.1f), 3002);
    S::LowPass(noise, 3000);
    Samples s(noise.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        // A wavering whistle over rubber hiss; 6 Hz vibrato of whole cycles over the loop.
        const float whistle = std::sin(TwoPi * 900.0f * t + 3.0f * std::sin(TwoPi * 6.0f * t));
        s[i] = 0.7f * whistle + 0.5f * noise[i];
    }
    S::MakeLoopable(s, S::Frames(0.1f));
    return s;
}

Samples MakeCrash() {
    const int frames = S::Frames(0.8f);
    Samples noise = S::Noise(frames, 3003);
    S::LowPass(noise, 2500);
    Samples s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / Rate;
        const float thump = std::sin(TwoPi * 55.0f * t) * std::exp(-t * 12.0f);
        // The outer decay acts on the thump too, which falls at 12 + 6 = 18 per second against 6
        // for the noise.
        s[static_cast<size_t>(i)] = (0.8f * noise[static_cast<size_t>(i)] + thump) * std::exp(-t * 6.0f);
    }
    s.back() = 0;  // decays to silence: the loop point is quiet on both sides
    return s;
}

Samples MakeGlass() {
    const int frames = S::Frames(0.6f);
    Samples noise = S::Noise(frames, 3004);
    Samples s = S::Ringing(frames, {2150, 3420, 5230, 7010}, S::RandomPhases(4, 3005), 8.0f, 4.0f);
    for (size_t i = 0; i < s.size(); ++i) s[i] = s[i] * 0.5f + noise[i] * std::exp(-S::Seconds(i) * 30.0f);
    s.back() = 0;
    return s;
}

Samples MakeClick() {
    const int frames = S::Frames(0.03f);
    Samples s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / Rate;
        s[static_cast<size_t>(i)] = std::sin(TwoPi * 2000.0f * t) * std::exp(-t * 300.0f);
    }
    s.back() = 0;
    return s;
}

Samples MakeWind() {
    const int frames = S::Frames(4.0f);
    Samples s = S::Noise(frames + S::Frames(0.5f), 3006);
    S::LowPass(s, 400);
    S::LowPass(s, 400);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        s[i] *= 0.6f + 0.4f * std::sin(TwoPi * 0.25f * t);  // gusts
    }
    S::MakeLoopable(s, S::Frames(0.5f));
    return s;
}

// Rustling leaves under chirps of a few birds; every chirp ends well before the loop point.
Samples MakeForestAmbience() {
    const int frames = S::Frames(6.0f);
    Samples s = S::Noise(frames + S::Frames(0.5f), 3007);
    S::LowPass(s, 1800);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        s[i] *= 0.25f * (0.7f + 0.3f * std::sin(TwoPi * 0.33f * t));
    }
    S::MakeLoopable(s, S::Frames(0.5f));
    // Chirps are added after the blend, on the final 6 s, so none is mixed into the seam. Even
    // five notes from the latest start end by 5.2 + 4 * 0.13 + 0.09 = 5.81 s.
    Engine::RandomStream random(3008);
    for (int chirp = 0; chirp < 9; ++chirp) {
        const float start = random.Range(0.2f, 5.2f), pitch = random.Range(2600.0f, 4200.0f);
        const int notes = 2 + static_cast<int>(random.Range(0.0f, 3.0f));
        for (int n = 0; n < notes; ++n) {
            const float t0 = start + static_cast<float>(n) * 0.13f;
            for (int k = 0; k < S::Frames(0.09f); ++k) {
                const size_t i = static_cast<size_t>(S::Frames(t0)) + static_cast<size_t>(k);
                if (i >= s.size()) break;
                const float t = static_cast<float>(k) / Rate;
                // A quick upward sweep, softly in and out.
                const float envelope = std::sin(std::numbers::pi_v<float> * t / 0.09f);
                // The squared term raises the pitch by 8000 Hz per second: a note starting at 3000
                // Hz reaches 3720 Hz after 0.09 s.
                s[i] += 0.35f * envelope * std::sin(TwoPi * (pitch * t + 4000.0f * t * t));
            }
        }
    }
    return s;
}

// Waves breaking on rocks: deep noise that swells and falls every few seconds.
Samples MakeSurf() {
    const int frames = S::Frames(8.0f);
    Samples s = S::Noise(frames + S::Frames(0.5f), 3009);
    S::LowPass(s, 700);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        // One whole swell fits the 8 s. The phase of -1.2 puts the seam near the trough, where the
        // gain is about 0.2 of its full 1.0.
        const float swell = 0.5f + 0.5f * std::sin(TwoPi * 0.125f * t - 1.2f);
        s[i] *= 0.2f + 0.8f * swell * swell;
    }
    S::MakeLoopable(s, S::Frames(0.5f));
    return s;
}

}  // namespace

std::shared_ptr<Engine::AudioClip> GeneratedClips::EngineTone() { return S::Once<MakeEngineTone>("EngineTone", 0.8f); }

float GeneratedClips::EnginePitchForRpm(float rpm) {
    // Tested before the clamp because NaN would pass through it; infinity also lands here and
    // gives 0.01, not 10. Otherwise 6000 rpm gives 2.0.
    if (!std::isfinite(rpm) || rpm <= 0.0f) return 0.01f;
    return std::clamp(rpm / EngineToneRpm, 0.01f, 10.0f);
}

std::shared_ptr<Engine::AudioClip> GeneratedClips::TyreSqueal() { return S::Once<MakeTyreSqueal>("TyreSqueal", 0.7f); }
std::shared_ptr<Engine::AudioClip> GeneratedClips::Crash() { return S::Once<MakeCrash>("Crash", 0.9f); }
std::shared_ptr<Engine::AudioClip> GeneratedClips::Glass() { return S::Once<MakeGlass>("Glass", 0.8f); }
std::shared_ptr<Engine::AudioClip> GeneratedClips::Click() { return S::Once<MakeClick>("Click", 0.6f); }
std::shared_ptr<Engine::AudioClip> GeneratedClips::Wind() { return S::Once<MakeWind>("Wind", 0.5f); }
std::shared_ptr<Engine::AudioClip> GeneratedClips::ForestAmbience() { return S::Once<MakeForestAmbience>("ForestAmbience", 0.5f); }
std::shared_ptr<Engine::AudioClip> GeneratedClips::Surf() { return S::Once<MakeSurf>("Surf", 0.5f); }

}  // namespace Content
