#pragma once

#include <memory>

#include "engine/Audio/AudioClip.h"

namespace Content {

// The game's sound effects, synthesised once per process from fixed seeds (no sound files ship).
// Each is mono at SampleRate and loops without a click.
class GeneratedClips {
public:
    static constexpr int SampleRate = 48000;      // samples per second
    static constexpr float EngineToneRpm = 3000;  // engine speed the tone is made at, rpm
    static constexpr float EngineToneHz = 100;    // its firing frequency, Hz (4 cylinders, 4 strokes)

    static std::shared_ptr<Engine::AudioClip> EngineTone();
    // Source pitch that makes the engine tone sound at `rpm` (0 or less, and NaN, give the lowest).
    static float EnginePitchForRpm(float rpm);
    static std::shared_ptr<Engine::AudioClip> TyreSqueal();
    static std::shared_ptr<Engine::AudioClip> Crash();
    static std::shared_ptr<Engine::AudioClip> Glass();
    static std::shared_ptr<Engine::AudioClip> Click();
    static std::shared_ptr<Engine::AudioClip> Wind();
    // Ambience of the track places: leaves and birdsong, and surf breaking far below.
    static std::shared_ptr<Engine::AudioClip> ForestAmbience();
    static std::shared_ptr<Engine::AudioClip> Surf();
};

}  // namespace Content
