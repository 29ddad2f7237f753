/*
 * Turns the car's state into sound: engine loops crossfaded by engine speed, turbo, boost and wind
 * loops, and one-shot effects. Start picks the work: it adds to UpdateAction just the updaters
 * whose source is usable at that moment, and subscribes the one-shots to the car's events. The
 * engine loops are built by SetUpEngineSources before UpdateEngine is registered, and
 * EngineSources and EngineSourcesRanges are matched by index from then on.
 */
#include "orvik/GamePlay/VehicleComponents/CarSFX.h"

#include <string>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/CarController.h"

namespace Orvik {

namespace {

using Engine::Mathf;

constexpr float EngineFadeInShare = 0.2f;   // engine-speed share over which a loop fades in below its range
constexpr float EngineFadeOutShare = 0.3f;  // and over which it fades out above it
constexpr float BlowOffMinTurbo = 0.2f;     // turbo share above which a lift or a shift blows off
constexpr float BlowOffMaxThrottle = 0.2f;  // throttle below which the turbo counts as lifted

}  // namespace

void CarSFX::Start() {
    VehicleSFX::Start();
    Car = dynamic_cast<CarController*>(Vehicle.Get());
    if (!Car) {
        Engine::Log::Error("[" + GetSceneObject()->GetName() + "] CarSFX without CarController in parent");
        // Leaves before anything is subscribed, so the handlers below can count on a car having
        // been there at start.
        SetEnabled(false);
        return;
    }
    // Seeding with the instance's own ID lets cars draw their backfire clips in different orders.
    _random.Seed(GetInstanceID(), 0xca5f);
    CarController* car = Car.Get();
    if (Engine::AudioSource* boost = BoostSource.Get()) {
        // A source that could already be playing is silenced when the car has no boost, and no
        // updater is added to start it again.
        if (!car->Engine.EnableBoost || !IsActive(BoostSource)) boost->Stop();
        else UpdateAction.Add({this, &CarSFX::UpdateBoost});
    }
    if (Engine::AudioSource* turbo = TurboSource.Get()) {
        if (!car->Engine.EnableTurbo || !IsActive(TurboSource)) turbo->Stop();
        else UpdateAction.Add({this, &CarSFX::UpdateTurbo});
    }
    car->OnStartEngineAction.Add({this, &CarSFX::OnStartEngine});
    car->OnStopEngineAction.Add({this, &CarSFX::OnStopEngine});
    // The car raises its backfires for anyone to show; the bang belongs with the flash.
    car->BackFireAction.Add({this, &CarSFX::OnBackFire});
    if (IsActive(EngineSourceRef)) {
        SetUpEngineSources(*EngineSourceRef.Get());
        UpdateAction.Add({this, &CarSFX::UpdateEngine});
    }
    if (IsActive(SpeedWindSource)) UpdateAction.Add({this, &CarSFX::UpdateWind});
}

// Builds one loop per engine clip, ordered from low to high engine speed. The model source is
// reused for the clip it already holds; the other clips get a copy beside it.
void CarSFX::SetUpEngineSources(Engine::AudioSource& model) {
    std::vector<std::shared_ptr<Engine::AudioClip>> clips;
    // Missing clips are dropped before the ranges are chosen, so low and high alone still cover
    // the whole span with {0.3, 1.0}.
    for (const auto& clip : {LowEngineClip, MediumEngineClip, HighEngineClip})
        if (clip) clips.push_back(clip);
    // Each number is the engine-speed share at which that loop's full-volume range ends. The last
    // is 1, so the top loop does not fade out at full speed.
    if (clips.size() == 3) EngineSourcesRanges = {0.3f, 0.6f, 1.0f};
    else if (clips.size() == 2) EngineSourcesRanges = {0.3f, 1.0f};
    else EngineSourcesRanges = {1.0f};

    Engine::SceneObject& modelObject = *model.GetSceneObject();
    Engine::Transform* parent = modelObject.GetTransform()->Parent();
    bool modelUsed = false;
    for (size_t i = 0; i < clips.size(); ++i) {
        Engine::AudioSource* source = nullptr;
        // The flag lets the model serve one clip only; a second slot with the same clip gets a
        // source of its own.
        if (!modelUsed && clips[i] == model.clip) {
            // Copies are created one after another under the same parent, so moving the model last
            // at its turn keeps the siblings in clip order.
            modelObject.GetTransform()->SetAsLastSibling();
            source = &model;
            modelUsed = true;
        } else {
            Engine::SceneObject* copy = Engine::SceneObject::Create(modelObject.GetName(), parent);
            copy->GetTransform()->SetLocalPositionAndRotation(modelObject.GetTransform()->LocalPosition(),
                                                              modelObject.GetTransform()->LocalRotation());
            copy->SetLayer(modelObject.Layer());
            source = AddSourceLike(model, *copy);
            if (!source) continue;
            // Volume, pitch and clip are set before playback starts, so the copy does not begin
            // with other settings.
            source->volume = model.volume;
            source->pitch = model.pitch;
            source->clip = clips[i];
            PlayIfStopped(*source);
        }
        source->GetSceneObject()->SetName("Engine source (" + std::to_string(i) + ")");
        EngineSources.emplace_back(source);
    }
    // Without any engine clip the model stays: it is then the engine's only loop.
    if (!modelUsed && !EngineSources.empty()) Engine::Destroy(&model);

    // With the engine off the loops begin at pitch 0 and rise from there once it runs. The model
    // is touched only when there are no engine sources, because otherwise it may just have been
    // destroyed.
    if (!Car->EngineIsOn) {
        if (EngineSources.empty()) model.pitch = 0.0f;
        for (const auto& s : EngineSources)
            if (s) s->pitch = 0.0f;
    }
}

float CarSFX::EngineShare() const {
    const CarController& car = *Car.Get();
    // Idle maps to 0 and top speed to 1: with 800 and 6800 rpm as the limits, 3800 rpm gives 0.5.
    return Mathf::InverseLerp(car.Engine.MinRPM, car.Engine.MaxRPM, car.EngineRPM);
}

// Gives the volume of one loop at engine share r: full inside its range, with linear fades on both
// sides. With ranges {0.3, 0.6, 1.0} the middle loop fades in from 0.1 to 0.3 and out from 0.6 to
// 0.9, so r = 0.2 and r = 0.75 both give 0.5.
float CarSFX::EngineSourceVolume(size_t index, float r) const {
    const std::vector<float>& R = EngineSourcesRanges;
    if (index >= R.size()) return 0.0f;
    // The first loop has no range below it and so no fade-in, which keeps idle at full volume.
    if (index > 0 && r < R[index - 1]) return Mathf::Clamp01((r - (R[index - 1] - EngineFadeInShare)) / EngineFadeInShare);
    if (r <= R[index]) return 1.0f;
    return Mathf::Clamp01(1.0f - (r - R[index]) / EngineFadeOutShare);
}

void CarSFX::UpdateEngine() {
    // The helpers below dereference Car without testing it, so this check has to come before them.
    if (!Car) return;
    if (Car->EngineIsOn) UpdateEngineOn(EngineShare());
    else UpdateEngineOff();
}

void CarSFX::UpdateEngineOn(float r) {
    const float pitch = MinEnginePitch + (MaxEnginePitch - MinEnginePitch) * r;
    // A lone loop has nothing to crossfade with, so its volume stays as it was set up.
    if (EngineSources.size() <= 1) {
        // One loop (the model, or the single clip's source) is pitched by engine speed alone.
        Engine::AudioSource* only = EngineSources.empty() ? EngineSourceRef.Get() : EngineSources.front().Get();
        if (only && only->GetSceneObject()->ActiveInHierarchy()) only->pitch = pitch;
        return;
    }
    for (size_t i = 0; i < EngineSources.size(); ++i) {
        Engine::AudioSource* source = EngineSources[i].Get();
        if (!source) continue;
        // All loops share one pitch, so neighbours stay matched while one fades into the other.
        source->pitch = pitch;
        source->volume = EngineSourceVolume(i, r);
        // A loop faded to nothing is stopped instead of running on silently, and it is started
        // again once its range comes near.
        if (Mathf::IsApproximatelyZero(source->volume)) {
            if (source->IsPlaying()) source->Stop();
        } else {
            PlayIfStopped(*source);
        }
    }
}

void CarSFX::UpdateEngineOff() {
    const CarController& car = *Car.Get();
    // The pitch follows the engine as it runs down: at half of MinRPM the target is half of
    // MinEnginePitch, and at standstill it is 0.
    const float target = MinEnginePitch * Mathf::InverseLerp(0.0f, car.Engine.MinRPM, car.EngineRPM);
    // Used as the largest pitch change per call, this limits the glide to 1 unit of pitch per
    // second.
    const float step = Engine::Time::DeltaTime();
    if (EngineSources.size() <= 1) {
        Engine::AudioSource* only = EngineSources.empty() ? EngineSourceRef.Get() : EngineSources.front().Get();
        if (only) only->pitch = Mathf::MoveTowards(only->pitch, target, step);
        return;
    }
    for (size_t i = 0; i < EngineSources.size(); ++i) {
        Engine::AudioSource* source = EngineSources[i].Get();
        if (!source) continue;
        // Only the lowest loop carries the run-down; the higher ones are cut off at once.
        if (i == 0) {
            source->pitch = Mathf::MoveTowards(source->pitch, target, step);
        } else {
            source->pitch = target;
            source->Stop();
        }
    }
}

void CarSFX::UpdateTurbo() {
    const CarController* car = Car.Get();
    Engine::AudioSource* source = TurboSource.Get();
    if (!car || !car->Engine.EnableTurbo || !source || !source->GetSceneObject()->ActiveInHierarchy()) return;
    const float turbo = Mathf::Clamp01(car->CurrentTurbo);
    source->volume = MaxTurboVolume * turbo;
    source->pitch = MinTurboPith + (MaxTurboPith - MinTurboPith) * turbo;
    // A gear change counts as a lift even with the throttle held down.
    const bool lifted = car->CurrentAcceleration < BlowOffMaxThrottle || car->ChangeGearTimer > 0.0f;
    const float now = Engine::Time::RealtimeSinceStartup();
    Engine::AudioSource* effects = OtherEffectsSource.Get();
    // The sound needs some pressure, a lift and enough time since the last one. Without the time
    // limit it would fire again on every update while the pressure is still above the threshold.
    if (car->CurrentTurbo > BlowOffMinTurbo && lifted && now - LastBlowOffTime > MinTimeBetweenBlowOffSounds && effects &&
        effects->IsActiveAndEnabled()) {
        // Louder with more pressure: a turbo of 0.5 plays at half of MaxBlowOffVolume.
        effects->PlayOneShot(TurboBlowOffClip, car->CurrentTurbo * MaxBlowOffVolume);
        LastBlowOffTime = now;
    }
}

void CarSFX::UpdateBoost() {
    const CarController* car = Car.Get();
    Engine::AudioSource* source = BoostSource.Get();
    if (!car || !car->Engine.EnableBoost || !source || !source->IsActiveAndEnabled()) return;
    // Testing IsPlaying keeps a held boost from restarting the sound on every update.
    if (car->InBoost && !source->IsPlaying()) source->Play();
    else if (!car->InBoost && source->IsPlaying()) source->Stop();
}

void CarSFX::UpdateWind() {
    const CarController* car = Car.Get();
    Engine::AudioSource* source = SpeedWindSource.Get();
    if (!car || !source) return;
    // Checked on each update, so the wind stops when the player leaves this car and can return
    // when the car is taken again.
    if (!car->IsPlayerVehicle) {
        if (source->IsPlaying()) source->Stop();
        return;
    }
    // Equal speeds would divide by zero, and they give no wind instead. Otherwise the share is
    // linear: from 20 to 60, a speed of 40 gives 0.5.
    const float a = WindSoundStartSpeed == WindSoundMaxSpeed
                        ? 0.0f
                        : Mathf::Clamp01((car->CurrentSpeed() - WindSoundStartSpeed) / (WindSoundMaxSpeed - WindSoundStartSpeed));
    // The loop starts with the first wind; below the start speed it is kept playing at volume 0
    // and not stopped.
    if (a > 0.0f) PlayIfStopped(*source);
    source->volume = a;
    source->pitch = WindSoundStartPitch + a * (WindSoundMaxPitch - WindSoundStartPitch);
}

// A missing clip or an unusable source just means no sound, so the event handlers need no checks
// of their own.
void CarSFX::PlayOneShot(const std::shared_ptr<Engine::AudioClip>& clip, float volume) {
    Engine::AudioSource* source = OtherEffectsSource.Get();
    if (clip && source && source->IsActiveAndEnabled()) source->PlayOneShot(clip, volume);
}

void CarSFX::OnStartEngine(float) { PlayOneShot(StartEngineClip); }
void CarSFX::OnStopEngine() { PlayOneShot(StopEngineClip); }

void CarSFX::OnBackFire() {
    // With no clips there is no valid index to draw.
    if (BackFireClips.empty()) return;
    PlayOneShot(BackFireClips[static_cast<size_t>(_random.Range(0, static_cast<int>(BackFireClips.size())))]);
}

}  // namespace Orvik
