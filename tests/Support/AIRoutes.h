#pragma once

// Routes and computer drivers the way a scene sets them up: a route's waypoints placed before it
// wakes, a content car with a driver component added, configuration assets made in code, and boxes
// that the drivers' rays see.

#include <memory>
#include <string>
#include <vector>

#include "content/PhysicsLayers.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "engine/Core/Quaternion.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Storage/Resources.h"
#include "orvik/GamePlay/AI/AIPath.h"
#include "orvik/GamePlay/AI/BaseAIConfigAsset.h"
#include "orvik/GamePlay/AI/BaseAIControl.h"
#include "orvik/GamePlay/CarController.h"

namespace AITest {

using Engine::Vector3;

struct Waypoint {
    Vector3 at;
    float left = 1, right = 2, limit = 10;  // metres, metres, m/s
};

// A route created the way a scene creates it: its waypoints set before it wakes.
inline Orvik::AIPath* MakeRoute(const std::vector<Waypoint>& points, bool looped = true, float maxSpeedLimit = 150,
                                Orvik::BaseAIConfigAsset* config = nullptr) {
    auto* o = Engine::SceneObject::Create("Route");
    o->SetActive(false);
    auto* path = o->AddComponent<Orvik::AIPath>();
    path->LoopedPath = looped;
    path->MaxSpeedLimit = maxSpeedLimit;
    path->AIConfigAsset = config;
    for (const Waypoint& w : points) {
        auto* point = Engine::SceneObject::Create("Waypoint", o->GetTransform())->GetTransform();
        point->SetPosition(w.at);
        path->Waypoints.push_back({point, w.left, w.right, w.limit});
    }
    o->SetActive(true);
    return path;
}

// A straight route along +Z from z0 to z1 through x, a waypoint every `spacing` metres.
inline Orvik::AIPath* StraightRoute(float z0, float z1, float limit, bool looped = false, Orvik::BaseAIConfigAsset* config = nullptr,
                                    float room = 4, float x = 0, float spacing = 10) {
    std::vector<Waypoint> points;
    for (float z = z0; z <= z1 + 0.01f; z += spacing) points.push_back({{x, 0, z}, room, room, limit});
    return MakeRoute(points, looped, 150, config);
}

// A configuration asset of class T (BaseAIConfigAsset or one derived from it) registered under `name`.
template <class T = Orvik::BaseAIConfigAsset>
T* MakeConfig(const std::string& name) {
    return static_cast<T*>(Engine::Resources::Add(name, std::make_unique<T>()));
}

// The content vehicle `id` on its wheels at `at`, facing `yaw` degrees from +Z.
inline Orvik::CarController* MakeCar(const Vector3& at, float yaw = 0, const std::string& id = "hatch") {
    const std::string key = Content::VehicleTemplateKey(id);
    Engine::SceneObject* root = Engine::Instantiate(key, at + Vector3{0, Content::VehicleSpawnHeight(key), 0}, Engine::Quaternion::Euler(0, yaw, 0));
    return root->GetComponent<Orvik::CarController>();
}

// That vehicle with a driver of class T on its root.
template <class T>
T* MakeDriver(const Vector3& at, float yaw = 0, Orvik::AIPath* path = nullptr, Orvik::BaseAIConfigAsset* config = nullptr,
              const std::string& id = "hatch") {
    auto* driver = MakeCar(at, yaw, id)->GetSceneObject()->AddComponent<T>();
    if constexpr (requires { driver->AIPath; }) driver->AIPath = path;
    driver->AIConfigAsset = config;
    return driver;
}

// Holds a car where it stands: the driver's decisions can be read without the car acting on them.
inline void HoldStill(Orvik::CarController* car) { car->RB()->SetIsKinematic(true); }

// Sets the car moving at `speed` m/s, `slide` degrees to the right of its nose, and lets the
// driver decide once, the car where it is.
inline void DecideAt(Orvik::BaseAIControl* ai, float speed, float slide = 0) {
    Orvik::CarController* car = ai->Car();
    car->RB()->SetIsKinematic(false);
    car->RB()->SetVelocity(Engine::Quaternion::AngleAxis(slide, Vector3::up()) * car->GetTransform()->Forward() * speed);
    car->VehicleController::FixedUpdate();  // the speed and slide angle the driver reads
    ai->FixedUpdate();
}

// A box on the AI-detection layer (what the drivers' rays see of a vehicle), a trigger like a
// vehicle's, with a rigid body of its own when `body` is set.
inline Engine::SceneObject* DetectionBox(const Vector3& centre, const Vector3& size, bool body = false, const std::string& name = "Seen Box") {
    auto* o = Engine::SceneObject::Create(name);
    o->GetTransform()->SetPosition(centre);
    o->SetLayer(Content::PhysicsLayers::AIDetection);
    auto* box = o->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    if (body) {
        auto* rb = o->AddComponent<Engine::Rigidbody>();
        rb->SetUseGravity(false);
    }
    return o;
}

}  // namespace AITest
