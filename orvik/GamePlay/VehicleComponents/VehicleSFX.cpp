/*
 * Turns rolling, skidding, scraping, impacts, suspension travel and breaking glass into sound.
 * Start subscribes handlers according to which model sources are active, and Update then runs just
 * the loop updates that were subscribed. Loops get sources of their own, kept by ground type for
 * wheels and by clip for scrapes; contacts feed these records and the per-frame updates set volume
 * and pitch. Impacts and suspension thumps are one-shots on a shared source, driven by collision
 * events and the physics step.
 */
#include "orvik/GamePlay/VehicleComponents/VehicleSFX.h"

#include <string>

#include "engine/Audio/AudioListener.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/WheelCollider.h"
#include "engine/Runtime/Time.h"
#include "korvanta/Vehicle/VehicleSoundManager.h"
#include "orvik/GamePlay/GroundDetection/GroundConfig.h"
#include "orvik/GamePlay/VehicleController.h"
#include "orvik/GamePlay/VehicleComponents/CollisionEffectRules.h"
#include "orvik/GamePlay/Wheel.h"

namespace Orvik {

namespace {

using Engine::Mathf;

constexpr float SlipClipThreshold = 0.9f;      // normalised slip from which a ground's skid loop plays
constexpr float WheelVolumeBlendRate = 10.0f;  // 1/s, share per second the wheel loops move towards their target
constexpr float SuspensionQuietSeconds = 0.5f;   // after the scene loads, while the car settles on its springs

// The first event for the layer whose range holds the magnitude (m/s), or null.
const ColissionEvent* Match(const std::vector<ColissionEvent>& events, const Engine::Collision& collision, float magnitude) {
    return CollisionEffectRules::Match(events, &ColissionEvent::CollisionMask, CollisionEffectRules::OtherLayer(collision), magnitude);
}

}  // namespace

// Looks at the object's activity alone; whether the source component itself is enabled is tested
// later, at the moment of playing.
bool VehicleSFX::IsActive(const Engine::Ref<Engine::AudioSource>& source) {
    return source && source->GetSceneObject()->ActiveInHierarchy();
}

void VehicleSFX::PlayIfStopped(Engine::AudioSource& source) {
    if (!source.IsPlaying() && source.IsActiveAndEnabled()) source.Play();
}

// Activity is sampled once here: a model source switched on later gets no handler and stays unused
// by that effect. Suspension sounds need no subscription and check their source each time.
void VehicleSFX::Start() {
    Vehicle = VehicleController::OfPart(*this, "VehicleSFX");
    if (!Vehicle) return;
    VehicleController* vehicle = Vehicle.Get();
    if (IsActive(OtherEffectsSource)) vehicle->CollisionAction.Add({this, &VehicleSFX::OnCollision});
    if (IsActive(WheelsEffectSourceRef)) SetUpWheelSounds(*WheelsEffectSourceRef.Get());
    if (IsActive(FrictionEffectSourceRef)) SetUpFrictionSounds(*FrictionEffectSourceRef.Get());
}

void VehicleSFX::SetUpWheelSounds(Engine::AudioSource& model) {
    model.volume = 0.0f;
    if (model.clip) {
        for (const GroundSound& g : GroundSounds) {
            if (g.IdleGroundClip != model.clip) continue;
            // A copy, so that run-time source, slip and wheel count never end up in the designer's
            // list. The model itself becomes this ground's loop, which spares creating a second
            // source for the same clip.
            GroundSound own = g;
            own.Source = &model;
            WheelSounds[g.GroundType] = own;
            break;
        }
    } else {
        model.Stop();
    }
    UpdateAction.Add({this, &VehicleSFX::UpdateWheelSounds});
}

void VehicleSFX::SetUpFrictionSounds(Engine::AudioSource& model) {
    // A scrape loop without a clip could never sound: it gets no record, and the clips of the
    // friction events get sources of their own when first heard.
    if (model.clip) FrictionSounds[model.clip] = {&model, Engine::Time::GameTime()};
    model.Stop();
    UpdateAction.Add({this, &VehicleSFX::UpdateFrictionSounds});
    Vehicle->CollisionStayAction.Add({this, &VehicleSFX::OnCollisionStay});
}

void VehicleSFX::Update() { UpdateAction.Invoke(); }

// Clip, volume and pitch are not copied: the callers set what they need on the new source. Null
// means that no source could be added, and the callers then give up on that sound.
Engine::AudioSource* VehicleSFX::AddSourceLike(Engine::AudioSource& model, Engine::SceneObject& object) {
    auto* source = object.AddComponent<Engine::AudioSource>();
    if (!source) return nullptr;
    // A copy that did not loop would restart audibly each time its clip ran out; a copy routed or
    // placed differently would not sound like the loop it stands beside.
    source->playOnAwake = model.playOnAwake;
    source->spatialBlend = model.spatialBlend;
    source->loop = model.loop;
    source->mute = model.mute;
    source->minDistance = model.minDistance;
    source->maxDistance = model.maxDistance;
    source->outputAudioMixerGroup = model.outputAudioMixerGroup;
    source->Stop();
    JoinSoundManager(model, *source);
    return source;
}

void VehicleSFX::JoinSoundManager(Engine::AudioSource& model, Engine::AudioSource& created) {
    VehicleController* vehicle = Vehicle.Get();
    auto* manager = vehicle ? vehicle->GetComponentInParent<Korvanta::VehicleSoundManager>(true) : nullptr;
    if (manager) manager->AddRuntimeSource(model, created);
}

GroundSound* VehicleSFX::WheelSoundFor(GroundType type) {
    if (auto it = WheelSounds.find(type); it != WheelSounds.end()) return &it->second;
    Engine::AudioSource* model = WheelsEffectSourceRef.Get();
    if (!model) return nullptr;
    if (GroundSounds.empty()) {
        // The flag keeps this to one message; the lookup runs for every living wheel on every
        // frame.
        if (!_missingGroundSoundsReported)
            Engine::Log::Error("[" + GetSceneObject()->GetName() + "] VehicleSFX has no ground sounds: the wheels roll silently");
        _missingGroundSoundsReported = true;
        return nullptr;
    }
    // A ground type the designer did not list borrows the clips of the first entry, but is still
    // stored under its own type.
    const GroundSound* pattern = &GroundSounds.front();
    for (const GroundSound& g : GroundSounds)
        if (g.GroundType == type) {
            pattern = &g;
            break;
        }
    // A record of its own: sharing the pattern's would leave the pattern's source orphaned and let
    // two ground types fight over one loop.
    GroundSound own;
    own.GroundType = type;
    own.IdleGroundClip = pattern->IdleGroundClip;
    own.SlipGroundClip = pattern->SlipGroundClip;
    Engine::AudioSource* source = AddSourceLike(*model, *model->GetSceneObject());
    if (!source) return nullptr;
    source->volume = 0.0f;
    own.Source = source;
    return &WheelSounds.emplace(type, std::move(own)).first->second;
}

// Works in two passes: living wheels first add their count and largest slip to the record of their
// ground, then every record is turned into clip, volume and pitch. Grounds no wheel touches any
// more are still visited, which lets their loops fade out.
void VehicleSFX::UpdateWheelSounds() {
    VehicleController* vehicle = Vehicle.Get();
    if (!vehicle) return;
    for (const Engine::Ref<Wheel>& ref : vehicle->Wheels) {
        const Wheel* wheel = ref.Get();
        if (!wheel || wheel->IsDead()) continue;
        const auto& config = wheel->CurrentGroundConfig();
        GroundSound* sound = WheelSoundFor(config ? config->GroundType : GroundType::Default);
        if (!sound) continue;
        sound->WheelsCount += 1;
        sound->Slip = Mathf::Max(sound->Slip, wheel->SlipNormalized);
    }
    const float speed = vehicle->CurrentSpeed();
    // Rolling volume grows with speed and is full from WheelSoundSpeed upwards.
    const float s = Mathf::Clamp01(speed / WheelSoundSpeed);
    const float share = Mathf::Clamp01(Engine::Time::DeltaTime() * WheelVolumeBlendRate);
    for (auto& [type, sound] : WheelSounds) {
        Engine::AudioSource* source = sound.Source.Get();
        const bool skidding = sound.Slip >= SlipClipThreshold;
        const std::shared_ptr<Engine::AudioClip>& clip = skidding ? sound.SlipGroundClip : sound.IdleGroundClip;
        // Skid volume follows slip, not speed: slip 0.9 gives 0.4, 1.2 gives 0.7, and 1.5 or more
        // gives full volume.
        const float wanted = skidding ? Mathf::Clamp01(sound.Slip - 0.5f) : s;
        // At standstill the target is silence even for a spinning wheel. A ground without wheels,
        // or without the clip now wanted, fades out too.
        const float target = s != 0.0f && sound.WheelsCount > 0 && clip ? wanted : 0.0f;
        // Cleared before the source check, so that the next frame gathers from zero even for a
        // record whose source is gone.
        sound.Slip = 0.0f;
        sound.WheelsCount = 0;
        if (!source) continue;
        if (clip && source->clip != clip) {
            // The voice keeps the clip it was started with: the new loop starts below.
            source->clip = clip;
            source->Stop();
        }
        // Moves a share of the remaining distance each frame: at 0.02 s the share is 0.2, so a
        // loop heading for 1 goes 0, 0.2, 0.36. The clamp on the share makes frames of 0.1 s or
        // longer land on the target instead of overshooting.
        source->volume += (target - source->volume) * share;
        // Pitch follows the smoothed volume, from 0.7 when silent to 1.2 at full volume, so it
        // glides along with the fade.
        source->pitch = 0.7f + 0.5f * Mathf::Clamp01(source->volume);
        // A faded loop is stopped rather than left playing at no volume, and starts again once its
        // volume rises.
        if (Mathf::IsApproximatelyZero(source->volume)) {
            if (source->IsPlaying()) source->Stop();
        } else {
            PlayIfStopped(*source);
        }
    }
}

void VehicleSFX::OnCollisionStay(VehicleController* vehicle, const Engine::Collision& collision) {
    if (!CollisionEffectRules::Scrapes(vehicle, collision)) return;
    PlayFrictionSound(collision, collision.RelativeVelocity().Magnitude());
}

// Loops are keyed by clip, so events that share a clip share one loop, while different clips can
// overlap. This method only starts the loop and stamps the contact time; UpdateFrictionSounds does
// the fading.
void VehicleSFX::PlayFrictionSound(const Engine::Collision& collision, float magnitude) {
    const ColissionEvent* e = Match(FrictionEvents, collision, magnitude);
    // The default stands in only when no event matches. A matching event without a clip means
    // silence.
    std::shared_ptr<Engine::AudioClip> clip = e ? e->AudioClip : DefaultFrictionClip;
    if (!clip) return;
    CurrentFrictionClip = clip;
    auto it = FrictionSounds.find(clip);
    // A record whose source has since been destroyed is treated like a missing one and replaced.
    if (it == FrictionSounds.end() || !it->second.Source) {
        Engine::AudioSource* model = FrictionEffectSourceRef.Get();
        if (!model) return;
        Engine::AudioSource* source = AddSourceLike(*model, *model->GetSceneObject());
        if (!source) return;
        source->clip = clip;
        it = FrictionSounds.insert_or_assign(clip, FrictionSoundData{source, 0.0f}).first;
    }
    FrictionSoundData& data = it->second;
    PlayIfStopped(*data.Source.Get());
    // Renewed on each scraping contact, which is what keeps the loop from fading.
    data.LastFrictionTime = Engine::Time::GameTime();
}

void VehicleSFX::UpdateFrictionSounds() {
    VehicleController* vehicle = Vehicle.Get();
    if (!vehicle) return;
    const float s = Mathf::Clamp01(vehicle->CurrentSpeed() / WheelSoundSpeed);
    const float now = Engine::Time::GameTime();
    for (auto& [clip, data] : FrictionSounds) {
        Engine::AudioSource* source = data.Source.Get();
        if (!source || !source->IsPlaying()) continue;
        const float elapsed = now - data.LastFrictionTime;
        if (elapsed > PlayFrictionTime) {
            source->pitch = 0.0f;
            source->volume = 0.0f;
            source->Stop();
        } else {
            // Speed sets both values: pitch runs from 0.4 to 1.2, and volume starts at the speed
            // share and falls linearly with the time since the last contact. At full speed,
            // halfway through PlayFrictionTime, the volume is 0.5.
            source->pitch = 0.4f + 0.8f * s;
            // A zero fade time counts as no fade at all rather than dividing by it.
            source->volume = s * (1.0f - Mathf::InverseLerp(0.0f, PlayFrictionTime, elapsed));
        }
    }
}

void VehicleSFX::OnCollision(VehicleController* vehicle, const Engine::Collision& collision) {
    if (!vehicle || !vehicle->VehicleIsVisible()) return;
    const float now = Engine::Time::GameTime();
    if (now - LastCollisionTime < MinTimeBetweenCollisions) return;
    // Stamped before the strength is known, so even a faint hit holds back the ones that follow
    // within the minimum time.
    LastCollisionTime = now;
    float magnitude = collision.RelativeVelocity().Magnitude();
    const Engine::Rigidbody* other = collision.GetRigidbody();
    const Engine::Rigidbody* own = vehicle->RB();
    // Between two bodies the difference of their current velocities replaces the collision's own
    // figure, both for choosing the event and for the volume.
    if (other && own) magnitude = (own->Velocity() - other->Velocity()).Magnitude();

    std::shared_ptr<Engine::AudioClip> clip = DefaultCollisionClip;
    float divider = DefaultMagnitudeDivider;
    if (const ColissionEvent* e = Match(CollisionEvents, collision, magnitude)) {
        clip = e->AudioClip;
        // The top of the matched range is the speed of full volume; an open-ended range has no
        // top, so the default divider serves. With a top of 20, a hit at 10 m/s plays at 0.5.
        // Dividers above 40 count as 40.
        divider = e->MaxMagnitudeCollision == Mathf::Infinity ? DefaultMagnitudeDivider : e->MaxMagnitudeCollision;
    }
    Engine::AudioSource* source = OtherEffectsSource.Get();
    if (!source || !source->IsActiveAndEnabled()) return;
    // A divider of 0 (or less) is a range of nothing: silence, rather than a division by zero.
    source->PlayOneShot(clip, Mathf::InverseLerp(0.0f, Mathf::Clamp(divider, 0.0f, 40.0f), magnitude));
}

void VehicleSFX::FixedUpdate() { UpdateSuspensionSounds(); }

void VehicleSFX::UpdateSuspensionSounds() {
    const float sinceLoad = Engine::Time::TimeSinceLevelLoad();
    // The time since loading serves as both the quiet period at the start and the clock for the
    // repeat limit below.
    if (sinceLoad < SuspensionQuietSeconds) return;
    if (!LowSuspensionClip && !MediumSuspensionClip && !HighSuspensionClip) return;
    VehicleController* vehicle = Vehicle.Get();
    if (!vehicle) return;
    const Wheel* loudest = nullptr;
    for (const Engine::Ref<Wheel>& ref : vehicle->Wheels) {
        const Wheel* wheel = ref.Get();
        if (!wheel || wheel->IsDead()) continue;
        // Only the wheel with the largest travel is heard, so landing on four wheels gives one
        // thump, not four.
        if (!loudest || wheel->SuspensionPosDiff > loudest->SuspensionPosDiff) loudest = wheel;
    }
    Engine::AudioSource* source = OtherEffectsSource.Get();
    if (!loudest || !source || !source->IsActiveAndEnabled()) return;
    const Engine::WheelCollider* collider = loudest->WheelCollider.Get();
    // Scaled by the spring's travel: a difference of 0.5 on a 0.2 m suspension gives level 1.
    // Without a collider the level is 0.
    const float level = loudest->SuspensionPosDiff * (collider ? collider->SuspensionDistance() : 0.0f) * 10.0f;

    std::shared_ptr<Engine::AudioClip> clip;
    // Tried from strongest to weakest, so a hard knock whose own clip is not assigned falls back
    // to the next weaker one that is.
    if (level >= HighSuspensionForce && HighSuspensionClip) clip = HighSuspensionClip;
    else if (level >= MediumSuspensionForce && MediumSuspensionClip) clip = MediumSuspensionClip;
    else if (level >= LowSuspensionForce && LowSuspensionClip) clip = LowSuspensionClip;
    if (!clip) return;
    // The limit is kept per clip: a harder knock can sound straight after a softer one with a
    // different clip.
    if (auto last = LastPlaySoundTime.find(clip); last != LastPlaySoundTime.end() &&
                                                  sinceLoad - last->second <= MinTimeBetweenSuspensionSounds)
        return;
    source->PlayOneShot(clip, Mathf::Clamp01(level + 0.4f));
    LastPlaySoundTime[clip] = sinceLoad;
}

// Each weight has its own clip and cooldown, so a heavy break is not swallowed by a light one just
// before. The cooldown runs on real time, independent of the game's time scale, and the clip plays
// at the given point rather than on the car's sources.
void VehicleSFX::PlayGlassShards(GlassShardsType shardsType, const Engine::Vector3& position) {
    float* last = nullptr;
    std::shared_ptr<Engine::AudioClip> clip;
    switch (shardsType) {
        case GlassShardsType::Easy: last = &EasyLastPlayTime; clip = EasyShardsClip; break;
        case GlassShardsType::Medium: last = &MediumLastPlayTime; clip = MediumShardsClip; break;
        case GlassShardsType::Hard: last = &HardLastPlayTime; clip = HardShardsClip; break;
        case GlassShardsType::None: return;
    }
    const float now = Engine::Time::RealtimeSinceStartup();
    if (!last || now - *last <= ShardsCooldown) return;
    Engine::AudioSource::PlayClipAtPoint(clip, position);
    *last = now;
}

void VehicleSFX::AddStudioListiner() {
    // Vehicle is set in Start; the search through the parents lets this work before then.
    VehicleController* vehicle = Vehicle ? Vehicle.Get() : GetComponentInParent<VehicleController>(true);
    if (!vehicle) return;
    if (auto* listener = vehicle->GetComponent<Engine::AudioListener>()) listener->SetEnabled(true);
    else vehicle->GetSceneObject()->AddComponent<Engine::AudioListener>();
}

void VehicleSFX::RemoveStudioListiner() {
    VehicleController* vehicle = Vehicle ? Vehicle.Get() : GetComponentInParent<VehicleController>(true);
    if (!vehicle) return;
    // The listener is removed, not disabled, so a later AddStudioListiner creates a new one.
    if (auto* listener = vehicle->GetComponent<Engine::AudioListener>()) Engine::Destroy(listener);
}

// The loops are separate source components on the models' objects, so they are stopped explicitly
// instead of relying on this component's removal to silence them.
void VehicleSFX::OnDestroy() {
    for (auto& [type, sound] : WheelSounds)
        if (Engine::AudioSource* s = sound.Source.Get()) s->Stop();
    for (auto& [clip, data] : FrictionSounds)
        if (Engine::AudioSource* s = data.Source.Get()) s->Stop();
}

}  // namespace Orvik
