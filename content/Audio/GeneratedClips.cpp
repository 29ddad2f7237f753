#include "content/Audio/GeneratedClips.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Core/RandomStream.h"

namespace Content {

namespace {

using Samples = std::vector<float>;
constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr int Rate = GeneratedClips::SampleRate;

int Frames(float seconds) { return static_cast<int>(seconds * Rate); }

// White noise in -1..1 from a fixed seed.
Samples Noise(int frames, int seed) {
    Engine::RandomStream random(seed);
    Samples s(static_cast<size_t>(frames));
    for (float& v : s) v = random.Range(-1.0f, 1.0f);
    return s;
}

// One-pole low-pass; `cutoff` in Hz.
void LowPass(Samples& s, float cutoff) {
    const float a = 1.0f - std::exp(-TwoPi * cutoff / Rate);
    float y = 0;
    for (float& v : s) v = y += a * (v - y);
}

// Blends the last `fade` frames into the first ones and drops them, so the end runs into the start.
void MakeLoopable(Samples& s, int fade) {
    fade = std::min<int>(fade, static_cast<int>(s.size()) / 2);
    const size_t tail = s.size() - static_cast<size_t>(fade);
    for (int i = 0; i < fade; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(fade);
        s[static_cast<size_t>(i)] = s[static_cast<size_t>(i)] * t + s[tail + static_cast<size_t>(i)] * (1.0f - t);
    }
    s.resize(tail);
}

void Normalise(Samples& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : s) v *= peak / m;
}

std::shared_ptr<Engine::AudioClip> Make(const char* name, Samples s, float peak) {
    Normalise(s, peak);
    return Engine::AudioClip::Create(name, std::move(s), Rate);
}

// Whole periods of the firing frequency and its harmonics: the loop point falls on a period edge.
Samples MakeEngineTone() {
    const int frames = Rate;  // 1 s = 100 periods
    Engine::RandomStream random(3001);
    struct Partial {
        int harmonic;
        float amplitude, phase;
    };
    std::vector<Partial> partials = {{1, 1.0f, 0}};
    for (int h = 2; h <= 8; ++h) partials.push_back({h, random.Range(0.1f, 0.4f) / static_cast<float>(h - 1), random.Range(0.0f, TwoPi)});
    // Half-order rumble of an uneven engine, still whole periods over the second.
    partials.push_back({0, 0.15f, random.Range(0.0f, TwoPi)});
    Samples s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / Rate;
        float v = 0;
        for (const Partial& p : partials) {
            const float hz = p.harmonic == 0 ? GeneratedClips::EngineToneHz * 0.5f : GeneratedClips::EngineToneHz * static_cast<float>(p.harmonic);
            v += p.amplitude * std::sin(TwoPi * hz * t + p.phase);
        }
        s[static_cast<size_t>(i)] = v;
    }
    return s;
}

Samples MakeTyreSqueal() {
    const int frames = Frames(1.0f);
    Samples noise = Noise(frames + Frames(0.1f), 3002);
    LowPass(noise, 3000);
    Samples s(noise.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        // A wavering whistle over rubber hiss; 6 Hz vibrato of whole cycles over the loop.
        const float whistle = std::sin(TwoPi * 900.0f * t + 3.0f * std::sin(TwoPi * 6.0f * t));
        s[i] = 0.7f * whistle + 0.5f * noise[i];
    }
    MakeLoopable(s, Frames(0.1f));
    return s;
}

Samples MakeCrash() {
    const int frames = Frames(0.8f);
    Samples noise = Noise(frames, 3003);
    LowPass(noise, 2500);
    Samples s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / Rate;
        const float thump = std::sin(TwoPi * 55.0f * t) * std::exp(-t * 12.0f);
        s[static_cast<size_t>(i)] = (0.8f * noise[static_cast<size_t>(i)] + thump) * std::exp(-t * 6.0f);
    }
    s.back() = 0;  // decays to silence: the loop point is quiet on both sides
    return s;
}

Samples MakeGlass() {
    const int frames = Frames(0.6f);
    Samples noise = Noise(frames, 3004);
    Engine::RandomStream random(3005);
    Samples s(static_cast<size_t>(frames));
    const float partials[] = {2150, 3420, 5230, 7010};
    float phases[4];
    for (float& p : phases) p = random.Range(0.0f, TwoPi);
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / Rate;
        float ring = 0;
        for (int k = 0; k < 4; ++k) ring += std::sin(TwoPi * partials[k] * t + phases[k]) * std::exp(-t * (8.0f + 4.0f * static_cast<float>(k)));
        s[static_cast<size_t>(i)] = ring * 0.5f + noise[static_cast<size_t>(i)] * std::exp(-t * 30.0f);
    }
    s.back() = 0;
    return s;
}

Samples MakeClick() {
    const int frames = Frames(0.03f);
    Samples s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / Rate;
        s[static_cast<size_t>(i)] = std::sin(TwoPi * 2000.0f * t) * std::exp(-t * 300.0f);
    }
    s.back() = 0;
    return s;
}

Samples MakeWind() {
    const int frames = Frames(4.0f);
    Samples s = Noise(frames + Frames(0.5f), 3006);
    LowPass(s, 400);
    LowPass(s, 400);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        s[i] *= 0.6f + 0.4f * std::sin(TwoPi * 0.25f * t);  // gusts
    }
    MakeLoopable(s, Frames(0.5f));
    return s;
}

// Rustling leaves under chirps of a few birds; every chirp ends well before the loop point.
Samples MakeForestAmbience() {
    const int frames = Frames(6.0f);
    Samples s = Noise(frames + Frames(0.5f), 3007);
    LowPass(s, 1800);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        s[i] *= 0.25f * (0.7f + 0.3f * std::sin(TwoPi * 0.33f * t));
    }
    MakeLoopable(s, Frames(0.5f));
    Engine::RandomStream random(3008);
    for (int chirp = 0; chirp < 9; ++chirp) {
        const float start = random.Range(0.2f, 5.2f), pitch = random.Range(2600.0f, 4200.0f);
        const int notes = 2 + static_cast<int>(random.Range(0.0f, 3.0f));
        for (int n = 0; n < notes; ++n) {
            const float t0 = start + static_cast<float>(n) * 0.13f;
            for (int k = 0; k < Frames(0.09f); ++k) {
                const size_t i = static_cast<size_t>(Frames(t0)) + static_cast<size_t>(k);
                if (i >= s.size()) break;
                const float t = static_cast<float>(k) / Rate;
                // A quick upward sweep, softly in and out.
                const float envelope = std::sin(std::numbers::pi_v<float> * t / 0.09f);
                s[i] += 0.35f * envelope * std::sin(TwoPi * (pitch * t + 4000.0f * t * t));
            }
        }
    }
    return s;
}

// Waves breaking on rocks: deep noise that swells and falls every few seconds.
Samples MakeSurf() {
    const int frames = Frames(8.0f);
    Samples s = Noise(frames + Frames(0.5f), 3009);
    LowPass(s, 700);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        const float swell = 0.5f + 0.5f * std::sin(TwoPi * 0.125f * t - 1.2f);
        s[i] *= 0.2f + 0.8f * swell * swell;
    }
    MakeLoopable(s, Frames(0.5f));
    return s;
}

// Each clip is synthesised on first use and shared from then on.
template <Samples (*Maker)()>
std::shared_ptr<Engine::AudioClip> Once(const char* name, float peak) {
    static const auto clip = Make(name, Maker(), peak);
    return clip;
}

}  // namespace

std::shared_ptr<Engine::AudioClip> GeneratedClips::EngineTone() { return Once<MakeEngineTone>("EngineTone", 0.8f); }

float GeneratedClips::EnginePitchForRpm(float rpm) {
    if (!std::isfinite(rpm) || rpm <= 0.0f) return 0.01f;
    return std::clamp(rpm / EngineToneRpm, 0.01f, 10.0f);
}

std::shared_ptr<Engine::AudioClip> GeneratedClips::TyreSqueal() { return Once<MakeTyreSqueal>("TyreSqueal", 0.7f); }
std::shared_ptr<Engine::AudioClip> GeneratedClips::Crash() { return Once<MakeCrash>("Crash", 0.9f); }
std::shared_ptr<Engine::AudioClip> GeneratedClips::Glass() { return Once<MakeGlass>("Glass", 0.8f); }
std::shared_ptr<Engine::AudioClip> GeneratedClips::Click() { return Once<MakeClick>("Click", 0.6f); }
std::shared_ptr<Engine::AudioClip> GeneratedClips::Wind() { return Once<MakeWind>("Wind", 0.5f); }
std::shared_ptr<Engine::AudioClip> GeneratedClips::ForestAmbience() { return Once<MakeForestAmbience>("ForestAmbience", 0.5f); }
std::shared_ptr<Engine::AudioClip> GeneratedClips::Surf() { return Once<MakeSurf>("Surf", 0.5f); }

}  // namespace Content
