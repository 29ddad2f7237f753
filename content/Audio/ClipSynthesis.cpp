/*
 * Builds sounds as buffers of float samples: noise, engine tones and decaying rings are generated
 * first, then filtered or made loopable in place, and finally levelled and wrapped as a clip.
 * Randomness comes from a stream seeded by the caller, and no state is kept between calls. Filters
 * start from silence, so they belong before the loop fade, or the seam would jump.
 */
#include "content/Audio/ClipSynthesis.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/RandomStream.h"

namespace Content {

int ClipSynthesis::Frames(float seconds) { return static_cast<int>(seconds * Rate); }

ClipSynthesis::Samples ClipSynthesis::Noise(int frames, int seed) {
    Engine::RandomStream random(seed);
    Samples s(static_cast<size_t>(frames));
    for (float& v : s) v = random.Range(-1.0f, 1.0f);
    return s;
}

void ClipSynthesis::LowPass(Samples& s, float cutoff) {
    // One-pole smoothing factor: a cutoff of 0 gives a = 0 and silence, and higher cutoffs bring
    // it towards 1, where the input passes unchanged.
    const float a = 1.0f - std::exp(-TwoPi * cutoff / Rate);
    float y = 0;
    for (float& v : s) v = y += a * (v - y);
}

void ClipSynthesis::HighPass(Samples& s, float cutoff) {
    const float a = 1.0f - std::exp(-TwoPi * cutoff / Rate);
    float low = 0;
    for (float& v : s) {
        low += a * (v - low);
        v -= low;
    }
}

void ClipSynthesis::MakeLoopable(Samples& s, int fade) {
    // Head and tail must not overlap: 1000 samples with a fade of 800 use 500 and come out 500
    // long.
    fade = std::min<int>(fade, static_cast<int>(s.size()) / 2);
    const size_t tail = s.size() - static_cast<size_t>(fade);
    // At i = 0 the head is wholly s[tail], the sample that followed the last one kept, so the wrap
    // continues the original signal. A fade of 0 skips the division.
    for (int i = 0; i < fade; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(fade);
        s[static_cast<size_t>(i)] = s[static_cast<size_t>(i)] * t + s[tail + static_cast<size_t>(i)] * (1.0f - t);
    }
    s.resize(tail);
}

void ClipSynthesis::Normalise(Samples& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    // Silence stays silence instead of dividing by zero.
    if (m > 0)
        for (float& v : s) v *= peak / m;
}

std::shared_ptr<Engine::AudioClip> ClipSynthesis::Make(const char* name, Samples s, float peak) {
    Normalise(s, peak);
    return Engine::AudioClip::Create(name, std::move(s), Rate);
}

// One second that repeats without a fade if firingHz is an even whole number: 80 gives 40 periods
// of the half order and 80 to 640 of the rest.
ClipSynthesis::Samples ClipSynthesis::EngineHarmonics(int seed, float firingHz, float harmonics, float rumble) {
    const int frames = Rate;
    Engine::RandomStream random(seed);
    struct Partial {
        int harmonic;
        float amplitude, phase;
    };
    std::vector<Partial> partials = {{1, 1.0f, 0}};
    // Amplitude is drawn before phase; swapping the draws would change the sound of each seed.
    for (int h = 2; h <= 8; ++h)
        partials.push_back({h, harmonics * random.Range(0.1f, 0.4f) / static_cast<float>(h - 1), random.Range(0.0f, TwoPi)});
    // Half-order rumble of an uneven engine, still whole periods over the second.
    partials.push_back({0, rumble, random.Range(0.0f, TwoPi)});
    Samples s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / Rate;
        float v = 0;
        for (const Partial& p : partials) {
            const float hz = p.harmonic == 0 ? firingHz * 0.5f : firingHz * static_cast<float>(p.harmonic);
            v += p.amplitude * std::sin(TwoPi * hz * t + p.phase);
        }
        s[static_cast<size_t>(i)] = v;
    }
    return s;
}

std::vector<float> ClipSynthesis::RandomPhases(int count, int seed) {
    Engine::RandomStream random(seed);
    std::vector<float> phases(static_cast<size_t>(count));
    for (float& p : phases) p = random.Range(0.0f, TwoPi);
    return phases;
}

ClipSynthesis::Samples ClipSynthesis::Ringing(int frames, const std::vector<float>& partialsHz, const std::vector<float>& phases,
                                              float decay, float decayStep) {
    Samples s(static_cast<size_t>(frames));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = Seconds(i);
        float ring = 0;
        // Partial k fades at decay + decayStep * k, so with 5 and 2 partial 3 fades at 11 per
        // second. phases needs at least as many entries as partialsHz.
        for (size_t k = 0; k < partialsHz.size(); ++k)
            ring += std::sin(TwoPi * partialsHz[k] * t + phases[k]) * std::exp(-t * (decay + decayStep * static_cast<float>(k)));
        s[i] = ring;
    }
    return s;
}

}  // namespace Content
