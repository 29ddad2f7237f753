/*
 * Builds the scene objects that the vehicle tests share: drawn boxes, a flat ground and a
 * four-wheeled car. The car is described as a template, so its body, centre of mass and wheels are
 * put together by the registered builder when the template is instantiated. Each wheel is a
 * ScriptedWheel, which lets a test take over its ground contact and spin through WheelAt. The
 * options given to TestCar are passed on unchanged to all four wheels.
 */
#include "tests/orvik/GamePlay/TestCar.h"

#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/WheelCollider.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "orvik/GamePlay/VehicleController.h"
#include "orvik/GamePlay/Wheel.h"

namespace OrvikTesting {

using Engine::SceneObject;
using Engine::Vector3;

SceneObject* MeshBox(const std::string& name, Engine::Transform* parent, const Vector3& size, const Vector3& localPosition) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->GetTransform()->SetLocalPosition(localPosition);
    o->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Box(size));
    o->AddComponent<Engine::MeshRenderer>();
    return o;
}

SceneObject* FlatGround(float topY) {
    SceneObject* ground = SceneObject::Create("Ground");
    // The box is 2 m high, so its centre sits 1 m under the wanted surface: topY 0 gives a box
    // from -2 to 0.
    ground->GetTransform()->SetPosition({0, topY - 1.0f, 0});
    ground->AddComponent<Engine::BoxCollider>()->SetSize({400, 2, 400});
    return ground;
}

namespace {

void AddWheel(SceneObject& root, Orvik::VehicleController& vehicle, const char* name, const Vector3& at, bool front,
              const TestCarOptions& options) {
    SceneObject* o = SceneObject::Create(name, root.GetTransform());
    o->GetTransform()->SetLocalPosition(at);
    auto* collider = o->AddComponent<Engine::WheelCollider>();
    collider->SetRadius(0.35f);
    collider->SetMass(20.0f);
    collider->SetSuspensionDistance(options.suspensionDistance);
    collider->SetSuspensionSpring({35000.0f, 4500.0f, 0.5f});
    // The curve is read, changed in one field and written back, so its other values stay as the
    // collider had them. The sideways curve below is handled in the same way.
    auto forward = collider->ForwardFriction();
    forward.extremumSlip = options.forwardExtremumSlip;
    collider->SetForwardFriction(forward);
    auto sideways = collider->SidewaysFriction();
    sideways.extremumSlip = options.sidewaysExtremumSlip;
    collider->SetSidewaysFriction(sideways);

    SceneObject* view = SceneObject::Create(std::string(name) + " View", o->GetTransform());
    MeshBox("Tyre", view->GetTransform(), {0.25f, 0.7f, 0.7f}, Vector3::zero());
    SceneObject* fallOff = SceneObject::Create("Fall-off collider", view->GetTransform());
    auto* fallOffCollider = fallOff->AddComponent<Engine::MeshCollider>();
    fallOffCollider->SetSharedMesh(Engine::PrimitiveMeshes::Box({0.25f, 0.7f, 0.7f}));
    fallOffCollider->SetConvex(true);
    // Off while the wheel is fitted. The lost-wheel test expects it to be on once the view has
    // come loose, and off again after a restore.
    fallOffCollider->SetEnabled(false);

    auto* wheel = o->AddComponent<ScriptedWheel>();
    wheel->WheelView = view->GetTransform();
    wheel->SteerPercent = front ? 1.0f : 0.0f;
    wheel->DriveWheel = !front;
    wheel->HandBrakeWheel = !front;
    wheel->MaxBrakeTorque = options.maxBrakeTorque;
    wheel->AntiRollBar = options.antiRollBar;
    wheel->MaxSuspensionWheelAngle = options.maxSuspensionWheelAngle;
    // The order of the AddWheel calls fixes each wheel's index, on which the axle pairing and
    // WheelAt depend.
    vehicle.Wheels.emplace_back(wheel);
}

}  // namespace

Orvik::VehicleController* TestCar(const Vector3& position, const TestCarOptions& options, const Engine::Quaternion& rotation) {
    // The builder captures the options by value, as it is stored beyond this call's parameters.
    // The name is the same for every car, so registering comes directly before instantiating.
    Engine::Templates::Register("TestCar", [options](SceneObject& root) {
        auto* body = root.AddComponent<Engine::Rigidbody>();
        body->SetMass(1000.0f);
        if (options.withBody) {
            root.AddComponent<Engine::BoxCollider>()->SetSize({1.8f, 0.6f, 4.0f});
            MeshBox("Body", root.GetTransform(), {1.8f, 0.6f, 4.0f}, Vector3::zero());
        }
        SceneObject* com = SceneObject::Create("COM", root.GetTransform());
        com->GetTransform()->SetLocalPosition({0, -0.2f, 0.1f});
        auto* vehicle = root.AddComponent<Orvik::VehicleController>();
        vehicle->COM = com->GetTransform();
        AddWheel(root, *vehicle, "FL", {-0.8f, -0.1f, 1.3f}, true, options);
        AddWheel(root, *vehicle, "FR", {0.8f, -0.1f, 1.3f}, true, options);
        AddWheel(root, *vehicle, "RL", {-0.8f, -0.1f, -1.3f}, false, options);
        AddWheel(root, *vehicle, "RR", {0.8f, -0.1f, -1.3f}, false, options);
        // The loop visits indices 0 and 2, pairing 0 with 1 and 2 with 3. Each partner points at
        // the other.
        for (int axle = 0; axle < 4; axle += 2) {
            vehicle->Wheels[axle]->AntiRollWheel = vehicle->Wheels[axle + 1];
            vehicle->Wheels[axle + 1]->AntiRollWheel = vehicle->Wheels[axle];
        }
    });
    SceneObject* car = Engine::Instantiate("TestCar", position, rotation);
    return car ? car->GetComponent<Orvik::VehicleController>() : nullptr;
}

// An index out of range, negative ones included, throws from at(). A wheel of another type gives
// null.
ScriptedWheel* WheelAt(Orvik::VehicleController& car, int index) {
    return dynamic_cast<ScriptedWheel*>(car.Wheels.at(static_cast<size_t>(index)).Get());
}

}  // namespace OrvikTesting
