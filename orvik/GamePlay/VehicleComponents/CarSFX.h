#pragma once

#include <memory>
#include <vector>

#include "engine/Core/RandomStream.h"
#include "engine/Objects/Ref.h"
#include "orvik/GamePlay/VehicleComponents/VehicleSFX.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Orvik {

class CarController;

// The sound of a car on top of the vehicle's: up to three engine loops cross-faded by engine speed,
// the engine's start and stop, the turbo's whine and blow-off, the nitro loop, the wind the player
// hears at speed, and backfire bangs. One-shots play on the vehicle sound's OtherEffectsSource.
class CarSFX : public VehicleSFX {
public:
    // Designer-set.
    Engine::Ref<Engine::AudioSource> EngineSourceRef;  // model of the engine loops
    std::shared_ptr<Engine::AudioClip> StartEngineClip, StopEngineClip;
    std::shared_ptr<Engine::AudioClip> LowEngineClip, MediumEngineClip, HighEngineClip;
    float MinEnginePitch = 0.5f;  // pitch of the engine loops at the idle speed
    float MaxEnginePitch = 1.5f;  // pitch at the highest engine speed
    Engine::Ref<Engine::AudioSource> TurboSource;
    std::shared_ptr<Engine::AudioClip> TurboBlowOffClip;
    float MaxBlowOffVolume = 0.5f;
    float MinTimeBetweenBlowOffSounds = 1.0f;  // seconds of real time
    float MaxTurboVolume = 0.5f;
    float MinTurboPith = 0.5f, MaxTurboPith = 1.5f;  // turbo pitch at no boost and at full boost
    Engine::Ref<Engine::AudioSource> BoostSource;    // nitro loop
    std::vector<std::shared_ptr<Engine::AudioClip>> BackFireClips;
    Engine::Ref<Engine::AudioSource> SpeedWindSource;
    float WindSoundStartSpeed = 20.0f, WindSoundMaxSpeed = 100.0f;  // m/s: wind silent below, full above
    float WindSoundStartPitch = 0.4f, WindSoundMaxPitch = 1.5f;

    // One of BackFireClips at random, once.
    void OnBackFire();

    void Start() override;

    // Run-time state.
    Engine::Ref<CarController> Car;
    float LastBlowOffTime = -1e9f;  // seconds of real time; far past, so that the first blow-off sounds
    std::vector<float> EngineSourcesRanges{1.0f};  // per engine loop, the top of its engine-speed share (0..1)
    std::vector<Engine::Ref<Engine::AudioSource>> EngineSources;

private:
    void SetUpEngineSources(Engine::AudioSource& model);
    // Engine speed as a share of the idle-to-highest range (the idle end when that range is empty).
    float EngineShare() const;
    // Volume of engine loop `index` at engine-speed share `r` while two or more loops cross-fade.
    float EngineSourceVolume(size_t index, float r) const;

    void UpdateEngine();
    void UpdateEngineOn(float r);
    void UpdateEngineOff();
    void UpdateTurbo();
    void UpdateBoost();
    void UpdateWind();
    void OnStartEngine(float startDelay);
    void OnStopEngine();
    void PlayOneShot(const std::shared_ptr<Engine::AudioClip>& clip, float volume = 1.0f);

    Engine::RandomStream _random;  // its own stream, so the sound never shifts the car's random draws
};

}  // namespace Orvik
