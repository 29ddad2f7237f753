// The lift beside the road: a platform level with the road at its lower stop, in a frame of four
// posts, that rises to its upper stop and comes back on its timer.

#include <algorithm>
#include <memory>

#include "content/Track/PlaceStyle.h"
#include "content/Track/TrackPropSettings.h"
#include "content/Track/TrackProps.h"
#include "content/Visuals/MeshBuilder.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/ConfigurableJoint.h"
#include "engine/Physics/Rigidbody.h"
#include "korvanta/Obstacle/Elevator.h"

namespace Content::TrackProps {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

const Color kDeck{0.36f, 0.38f, 0.42f, 1};
const Color kHazard{1.0f, 0.78f, 0.08f, 1};
const Color kFrame{0.85f, 0.32f, 0.12f, 1};
constexpr float kPostSize = 0.4f;      // m
constexpr float kBelowWater = 12.0f;   // m the frame reaches down where there is no ground
constexpr float kGroundClearance = 0.03f;  // m between the platform at its lower stop and the ground

// Only up and down: the platform keeps its place and its level however a car lands on it.
void HoldUpright(SceneObject& o) {
    auto* joint = o.AddComponent<Engine::ConfigurableJoint>();
    joint->SetXMotion(Engine::ConfigurableJointMotion::Locked);
    joint->SetZMotion(Engine::ConfigurableJointMotion::Locked);
    joint->SetAngularXMotion(Engine::ConfigurableJointMotion::Locked);
    joint->SetAngularYMotion(Engine::ConfigurableJointMotion::Locked);
    joint->SetAngularZMotion(Engine::ConfigurableJointMotion::Locked);
}

}  // namespace

void Elevator(const Place& at) {
    const TrackPropSettings::Elevator& s = at.settings.elevator;
    const Vector3 size = s.platformSize;
    // Its parent turns only about the vertical, so the local height is the world height from the
    // marker; the platform's top is level with the road at the lower stop, unless the ground beside
    // the road lies too close below it: then it stops just clear of the ground, or it would come to
    // rest on the ground short of its stop and never arrive.
    const float roadY = at.marker->Position().y;
    float down = -size.y * 0.5f;
    if (at.place.hasGround) down = std::max(down, at.place.groundTop - roadY + size.y * 0.5f + kGroundClearance);
    const float up = down + s.lift;

    auto* o = SceneObject::Create("Elevator", at.marker);
    o->SetActive(false);
    o->GetTransform()->SetLocalPosition({0, down, 0});
    MeshBuilder deck;
    deck.Box({0, 0, 0}, size, kDeck);
    for (float side : {-1.0f, 1.0f}) {  // hazard bands along the edges facing the road and away
        deck.Box({side * (size.x * 0.5f - 0.25f), size.y * 0.5f + 0.005f, 0}, {0.5f, 0.01f, size.z}, kHazard);
    }
    SceneVisuals::AddPainted("Elevator Deck", deck.Build("Elevator Deck"), o->GetTransform());
    SceneVisuals::MakeSolid(*o, size);
    auto* body = o->AddComponent<Engine::Rigidbody>();
    body->SetMass(s.mass);
    body->SetUseGravity(false);
    body->SetIsKinematic(true);  // held at its stop until its first trip
    HoldUpright(*o);
    auto* elevator = o->AddComponent<Korvanta::Elevator>();
    elevator->downTargetYPosition = down;
    elevator->upTargetYPosition = up;
    elevator->isUp = true;
    elevator->waitDuration = s.waitDuration;
    elevator->minVelocity = s.minVelocity;
    elevator->maxVelocity = s.maxVelocity;
    elevator->distanceVelocityCurve = s.distanceVelocityCurve;
    o->SetActive(true);

    // The frame stands on the ground (or in the water) and rises above the upper stop.
    const float bottom = (at.place.hasGround ? at.place.groundTop : roadY - kBelowWater) - roadY;
    const float top = s.lift + 2.5f, height = top - bottom;
    MeshBuilder frame;
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) {
            const Vector3 corner{x * (size.x * 0.5f + kPostSize), bottom + height * 0.5f, z * (size.z * 0.5f + kPostSize)};
            frame.Box(corner, {kPostSize, height, kPostSize}, kFrame);
        }
    for (float z : {-1.0f, 1.0f})
        frame.Box({0, top, z * (size.z * 0.5f + kPostSize)}, {size.x + 3 * kPostSize, kPostSize, kPostSize}, kFrame);
    auto* frameObject = SceneObject::Create("Elevator Frame", at.marker);
    SceneVisuals::AddPainted("Elevator Frame Look", frame.Build("Elevator Frame"), frameObject->GetTransform());
}

}  // namespace Content::TrackProps
