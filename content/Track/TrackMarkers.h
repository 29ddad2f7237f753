#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/Track/CourseLine.h"
#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"
#include "korvanta/ScriptableObjects/BaseSceneName.h"

namespace Engine {
class AudioClip;
class SceneObject;
class Transform;
}

namespace Content {

// The objects of the track scenes that the race's components sit on, one function per kind. Each
// makes one clearly named object with its pose and, for the trigger points, a trigger box (layer
// "Ignore Raycast", so that queries for the ground pass through it), and adds the kind's component
// with its data. A marker made under its scene's root (or its group) links itself there: the start
// point and the checkpoint group to the additive root, each checkpoint to its group at its index,
// each ambient sound to the base root's references.
//
// Points lying across the road stand on the road surface facing along it, their trigger box
// rising from there; a respawn at a checkpoint puts the car at the checkpoint's position.
namespace TrackMarkers {

// Additive scene.
inline constexpr const char* AdditiveRootName = "AdditiveTrackManager";
inline constexpr const char* CheckpointGroupName = "CheckpointManager";
inline constexpr const char* TriggerGroupName = "Trigger Points";

// With the scene's AdditiveTrackManager.
Engine::SceneObject* AdditiveRoot();
// At the world origin, facing +Z, with the start line painted across a road `width` m wide.
Engine::SceneObject* StartPoint(Engine::Transform* parent, float width);
Engine::SceneObject* CheckpointGroup(Engine::Transform* parent);
// "Checkpoint <index>" across the road, `size` m (width, height, depth along the road).
Engine::SceneObject* Checkpoint(Engine::Transform* parent, int index, const CoursePose& pose, const Engine::Vector3& size);
Engine::SceneObject* ObjectivePoint(Engine::Transform* parent, const CoursePose& pose, const Engine::Vector3& size);
Engine::SceneObject* FinishPoint(Engine::Transform* parent, const CoursePose& pose, const Engine::Vector3& size);
// The trigger that the finish camera's point is, across the road.
Engine::SceneObject* FinishCameraPoint(Engine::Transform* parent, const CoursePose& pose, const Engine::Vector3& size);
// Where the finish camera stands, looking at `target`: its controller, and a camera that, once the
// race ends, orbits the player's car from that side (the player may turn it by free look).
Engine::SceneObject* FinishCamera(Engine::Transform* parent, const Engine::Vector3& position, const Engine::Vector3& target);
Engine::SceneObject* BoosterArea(Engine::Transform* parent, const CoursePose& pose, const Engine::Vector3& size);
// At the ramp's lip; `force` m/s of velocity straight up.
Engine::SceneObject* JumpArea(Engine::Transform* parent, const CoursePose& pose, const Engine::Vector3& size, float force);
// `seconds` of nitro; stands at `position` on the road.
Engine::SceneObject* NitroPickup(Engine::Transform* parent, int index, const Engine::Vector3& position, float seconds);

// A trigger volume, centred on `centre`, turned by `rotation`, `size` m along its own axes.
struct Zone {
    Engine::Vector3 centre;
    Engine::Quaternion rotation;
    Engine::Vector3 size;
};
// `id` tells the zones apart; `waitSeconds` is the countdown the race gives a car inside.
Engine::SceneObject* OutOfBoundsZone(Engine::Transform* parent, int id, const Zone& zone, float waitSeconds = 2.0f);
Engine::SceneObject* StuckZone(Engine::Transform* parent, int index, const Zone& zone);
enum class UnfollowKind { Sea, Sky };
Engine::SceneObject* CameraUnfollowZone(Engine::Transform* parent, int index, const Zone& zone, UnfollowKind kind);

struct Shot {
    Engine::Vector3 position, target;  // m, world
    float duration = 2;                // s
};
// "TrackCinematicController" with one "Shot <i>" camera per shot and the timeline that shows them
// one after the other.
Engine::SceneObject* Cinematic(Engine::Transform* parent, const std::vector<Shot>& shots);

struct RoutePoint {
    Engine::Vector3 position;        // m, on the road
    float speedLimit = 0;            // m/s
    float overtakeLeft = 0, overtakeRight = 0;  // m of road beside the racing line
};
// The computer drivers' route, "AIPath", with one "Waypoint <i>" per point, in driving order; the
// route does not loop. Drivers without a driving style of their own take RouteDriverConfig's.
inline constexpr const char* RouteDriverConfig = "AI/AutopilotAIConfig";
Engine::SceneObject* AIPath(Engine::Transform* parent, const std::vector<RoutePoint>& points);

// Room kept for a prop that is placed later ("Mine", "BoxWall", "Ragdoll", "Elevator").
Engine::SceneObject* PropSlot(Engine::Transform* parent, const std::string& kind, int index, const CoursePose& pose,
                              const Engine::Vector3& position);

// Base scene.
inline constexpr const char* BaseRootName = "BaseTrackManager";
// With the scene's BaseTrackManager and its references, the vehicle spawner, the place's marker, the
// shadow settings, and the player (keyboard and gamepad) that the spawner hands the vehicle.
Engine::SceneObject* BaseRoot(Korvanta::Common::BaseSceneName place);
// A looping ambient sound of the place: everywhere alike (`spatial` false) or from `position`. The
// race end and the pause stop it with the other ambient sounds.
Engine::SceneObject* AmbientSound(Engine::Transform* parent, const std::string& name, std::shared_ptr<Engine::AudioClip> clip,
                                  const Engine::Vector3& position, float volume, bool spatial);

}  // namespace TrackMarkers
}  // namespace Content
