#pragma once

#include <memory>
#include <vector>

#include "engine/Audio/AudioClip.h"

namespace Content {

// The building blocks the generated sounds are made of: mono samples at one rate, shaped and
// finished into clips. Every random part comes from a fixed seed, so a sound is the same each run.
class ClipSynthesis {
public:
    using Samples = std::vector<float>;
    static constexpr int Rate = 48000;  // samples per second
    static constexpr float TwoPi = 6.28318530718f;

    static int Frames(float seconds);
    // The time of sample `frame` from the start, in seconds.
    static float Seconds(size_t frame) { return static_cast<float>(frame) / Rate; }
    // White noise in -1..1.
    static Samples Noise(int frames, int seed);
    // One-pole filters; cutoffs in Hz.
    static void LowPass(Samples& s, float cutoff);
    static void HighPass(Samples& s, float cutoff);
    // Blends the last `fade` frames into the first ones and drops them, so the end runs into the start.
    static void MakeLoopable(Samples& s, int fade);
    static void Normalise(Samples& s, float peak);
    // Normalised to `peak` (0..1) and made a clip.
    static std::shared_ptr<Engine::AudioClip> Make(const char* name, Samples s, float peak);

    // One second of an engine firing at `firingHz` (a whole number of periods, so it loops): the
    // firing tone, seven harmonics of random strength and phase scaled by `harmonics`, and a
    // half-order rumble of strength `rumble`.
    static Samples EngineHarmonics(int seed, float firingHz, float harmonics, float rumble);

    // `count` phases in 0..2π (radians) from `seed`.
    static std::vector<float> RandomPhases(int count, int seed);
    // Struck partials ringing down: partial k sounds at `partialsHz[k]` from `phases[k]` (radians)
    // and dies away at (decay + k * decayStep) per second.
    static Samples Ringing(int frames, const std::vector<float>& partialsHz, const std::vector<float>& phases, float decay,
                           float decayStep);

    // The clip `Maker` makes, synthesised on first use and shared from then on.
    template <Samples (*Maker)()>
    static std::shared_ptr<Engine::AudioClip> Once(const char* name, float peak) {
        static const auto clip = Make(name, Maker(), peak);
        return clip;
    }
};

}  // namespace Content
