#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSystem.h"

namespace AudioTest {

constexpr int Rate = 48000;

// A loopable sine: whole periods over one second.
inline std::shared_ptr<Engine::AudioClip> Sine(float hz, float seconds = 1.0f, float amplitude = 0.5f) {
    std::vector<float> s(static_cast<size_t>(seconds * Rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / Rate);
    return Engine::AudioClip::Create("sine", std::move(s), Rate);
}

// Stereo frames of the loopback mix.
inline std::vector<float> Render(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    Engine::AudioSystem::RenderLoopback(out.data(), frames);
    return out;
}

// Root mean square over both channels of `frames`, after letting gain ramps settle.
inline float Rms(int frames = 4800) {
    Render(2400);
    const std::vector<float> s = Render(frames);
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Strongest frequency of the left channel between lo and hi Hz, by a Goertzel scan in 1 Hz steps.
inline float DominantFrequency(const std::vector<float>& stereo, int lo, int hi) {
    const size_t n = stereo.size() / 2;
    float best = 0;
    double bestPower = -1;
    for (int hz = lo; hz <= hi; ++hz) {
        const double w = 2.0 * std::numbers::pi * hz / Rate;
        const double c = 2.0 * std::cos(w);
        double s1 = 0, s2 = 0;
        for (size_t i = 0; i < n; ++i) {
            const double s0 = stereo[2 * i] + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
        if (power > bestPower) {
            bestPower = power;
            best = static_cast<float>(hz);
        }
    }
    return best;
}

}  // namespace AudioTest
