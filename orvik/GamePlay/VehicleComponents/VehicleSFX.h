#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "orvik/GamePlay/GroundDetection/GroundType.h"
#include "orvik/GamePlay/VehicleComponents/ColissionEvent.h"
#include "orvik/GamePlay/VehicleComponents/FrictionSoundData.h"
#include "orvik/GamePlay/VehicleComponents/GlassShardsType.h"
#include "orvik/GamePlay/VehicleComponents/GroundSound.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Collision;
class SceneObject;
}  // namespace Engine

namespace Orvik {

class VehicleController;

// The sound of any vehicle, on a child of its body: rolling and skidding loops per ground type under
// the wheels, scraping loops while the body slides along something, collision one-shots by what was
// hit and how hard, suspension knocks and breaking glass. Only the updaters whose sources exist join
// UpdateAction, so a vehicle pays nothing for sounds it does not have. Every source made at run time
// joins the vehicle sound manager's list of the source it was made from, so fades and pauses reach it.
class VehicleSFX : public Engine::Component {
public:
    // Designer-set. A knock level is the suspension's change of travel share in one step x its travel
    // (m) x 10.
    float LowSuspensionForce = 0.2f;
    std::shared_ptr<Engine::AudioClip> LowSuspensionClip;
    float MediumSuspensionForce = 0.4f;
    std::shared_ptr<Engine::AudioClip> MediumSuspensionClip;
    float HighSuspensionForce = 0.6f;
    std::shared_ptr<Engine::AudioClip> HighSuspensionClip;
    float MinTimeBetweenSuspensionSounds = 0.2f;  // seconds since the scene loaded, per clip
    Engine::Ref<Engine::AudioSource> WheelsEffectSourceRef;  // model of the wheel loops
    std::vector<GroundSound> GroundSounds;                   // the first one stands in for a ground without its own
    float MinTimeBetweenCollisions = 0.1f;                   // seconds of game time between collision one-shots
    float DefaultMagnitudeDivider = 20.0f;                   // m/s of impact that sounds at full volume when nothing matches
    std::shared_ptr<Engine::AudioClip> DefaultCollisionClip;
    std::vector<ColissionEvent> CollisionEvents;
    Engine::Ref<Engine::AudioSource> FrictionEffectSourceRef;  // model of the scraping loops
    float PlayFrictionTime = 0.5f;                             // seconds a scrape sounds on after its last contact
    std::shared_ptr<Engine::AudioClip> DefaultFrictionClip;
    std::vector<ColissionEvent> FrictionEvents;
    std::shared_ptr<Engine::AudioClip> EasyShardsClip, MediumShardsClip, HardShardsClip;
    Engine::Ref<Engine::AudioSource> OtherEffectsSource;  // plays every one-shot

    static constexpr float WheelSoundSpeed = 30.0f;  // m/s at which the rolling loops are at full volume
    static constexpr float ShardsCooldown = 0.5f;    // seconds of real time between glass sounds of one kind

    // Breaking glass at a world point (metres), as the glass parts report it.
    void PlayGlassShards(GlassShardsType shardsType, const Engine::Vector3& position);
    // An audio listener on the vehicle's object (enabled when it already has one), and away again.
    void AddStudioListiner();
    void RemoveStudioListiner();

    // The start step; a car's sound extends it.
    void Start() override;
    // The per-frame step: runs UpdateAction.
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Run-time state.
    std::map<GroundType, GroundSound> WheelSounds;
    std::map<std::shared_ptr<Engine::AudioClip>, FrictionSoundData> FrictionSounds;  // by clip
    Engine::Ref<VehicleController> Vehicle;
    std::shared_ptr<Engine::AudioClip> CurrentFrictionClip;
    float LastCollisionTime = -1e9f;  // seconds of game time; far past, so that the first collision sounds
    Engine::Event<void()> UpdateAction;
    std::map<std::shared_ptr<Engine::AudioClip>, float> LastPlaySoundTime;  // seconds since the scene loaded, by suspension clip
    float EasyLastPlayTime = -1e9f, MediumLastPlayTime = -1e9f, HardLastPlayTime = -1e9f;  // seconds of real time

protected:
    // A new source on `object` set up like `model` (placement, loop, routing, play on enable), without
    // a clip, stopped; it joins the vehicle sound manager's list of `model`.
    Engine::AudioSource* AddSourceLike(Engine::AudioSource& model, Engine::SceneObject& object);
    // Joins `created` to the vehicle sound manager's list of `model`.
    void JoinSoundManager(Engine::AudioSource& model, Engine::AudioSource& created);

    // A source that exists and whose object is active.
    static bool IsActive(const Engine::Ref<Engine::AudioSource>& source);
    // Starts a source when it may play (enabled on an active object) and is not playing.
    static void PlayIfStopped(Engine::AudioSource& source);

private:
    void SetUpWheelSounds(Engine::AudioSource& model);
    void SetUpFrictionSounds(Engine::AudioSource& model);
    // The wheel loops of a ground type, made from its designer record (or the first one) on first use.
    GroundSound* WheelSoundFor(GroundType type);

    void UpdateWheelSounds();
    void UpdateFrictionSounds();
    void UpdateSuspensionSounds();
    void OnCollision(VehicleController* vehicle, const Engine::Collision& collision);
    void OnCollisionStay(VehicleController* vehicle, const Engine::Collision& collision);
    void PlayFrictionSound(const Engine::Collision& collision, float magnitude);

    bool _missingGroundSoundsReported = false;
};

}  // namespace Orvik
