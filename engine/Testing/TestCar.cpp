/*
 * Builds a drivable car and its ground out of ordinary scene objects and colliders. BuildCar fills
 * the Car handle first and then passes it to AddWheel, which reads the root and the setup from it.
 * The driving calls rely on the wheel order fixed there: 0 and 1 are the front pair, 2 and 3 the
 * rear pair. Car holds plain pointers to scene objects, so it is usable just as long as those
 * objects exist.
 */
#include "engine/Testing/TestCar.h"

#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/WheelCollider.h"

namespace Engine::Testing {

float Car::RestHeight(const CarSetup& s) {
    const float share = s.mass * s.gravity / 4.0f;                   // N per wheel
    // The spring pushes from its target position, so the load adds to that offset. Defaults: share
    // 2943 N, compression 0.1 + 0.084 = 0.184 m, x = 0.016 m, result 0.35 + 0.016 + 0.1 = 0.466 m.
    const float compression = s.target * s.suspension + share / s.spring;  // m
    const float x = s.suspension - compression;                      // m: top to centre
    return s.radius + x - s.wheelTop;
}

Vector3 Car::Position() const { return body->Position(); }
float Car::Speed() const { return body->Velocity().Magnitude(); }
// Signed, unlike Speed: negative while the car rolls backwards.
float Car::ForwardSpeed() const { return Vector3::Dot(body->Velocity(), root->GetTransform()->Forward()); }

int Car::GroundedWheels() const {
    int n = 0;
    for (WheelCollider* w : wheels) n += w->IsGrounded() ? 1 : 0;
    return n;
}

void Car::Motor(float torqueRearEach) {
    wheels[2]->SetMotorTorque(torqueRearEach);
    wheels[3]->SetMotorTorque(torqueRearEach);
}
void Car::Brake(float torqueEach) {
    for (WheelCollider* w : wheels) w->SetBrakeTorque(torqueEach);
}
void Car::Steer(float degrees) {
    wheels[0]->SetSteerAngle(degrees);
    wheels[1]->SetSteerAngle(degrees);
}

WheelCollider* AddWheel(const Car& car, Vector3 spot, const char* name) {
    auto* w = SceneObject::Create(name, car.root->GetTransform());
    w->GetTransform()->SetLocalPosition(spot);
    auto* wc = w->AddComponent<WheelCollider>();
    wc->SetRadius(car.setup.radius);
    wc->SetMass(car.setup.wheelMass);
    wc->SetSuspensionDistance(car.setup.suspension);
    wc->SetSuspensionSpring({car.setup.spring, car.setup.damper, car.setup.target});
    return wc;
}

Car BuildCar(Vector3 position, const CarSetup& setup, Quaternion rotation, const char* name) {
    Car car;
    // Setup and root must be in place before the AddWheel loop below, which reads both.
    car.setup = setup;
    car.root = SceneObject::Create(name);
    car.root->GetTransform()->SetPositionAndRotation(position, rotation);
    auto* box = car.root->AddComponent<BoxCollider>();
    // Defaults give -0.1 - 0.35 + 0.25 = -0.2, so the 0.8 m high box spans -0.2 to 0.6 in body
    // space.
    const float bottom = setup.wheelTop - setup.radius + 0.25f;  // m, body local
    box->SetSize({1.8f, 0.8f, 4.2f});
    box->SetCenter({0, bottom + 0.4f, 0});
    car.body = car.root->AddComponent<Rigidbody>();
    car.body->SetMass(setup.mass);
    // With the wheels placed symmetrically around the origin, this gives each a quarter of the
    // weight, as RestHeight assumes.
    car.body->SetCenterOfMass({0, 0, 0});
    const float zf = setup.wheelbase * 0.5f, zr = -setup.wheelbase * 0.5f, xl = -setup.track * 0.5f, xr = setup.track * 0.5f;
    const Vector3 spots[4] = {{xl, setup.wheelTop, zf}, {xr, setup.wheelTop, zf}, {xl, setup.wheelTop, zr}, {xr, setup.wheelTop, zr}};
    const char* names[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    for (int i = 0; i < 4; ++i) car.wheels[i] = AddWheel(car, spots[i], names[i]);
    car.wheels[0]->ConfigureVehicleSubsteps(40.0f, 100, 20);
    return car;
}

BoxCollider* Ground(float topY, float pitchDegrees, Vector3 size, const char* name) {
    auto* o = SceneObject::Create(name);
    const Quaternion q = Quaternion::Euler(pitchDegrees, 0, 0);
    o->GetTransform()->SetRotation(q);
    // Rotating the offset too makes the slab pivot about the world origin; with topY 0 the top
    // face passes through the origin at any pitch.
    o->GetTransform()->SetPosition(q * Vector3{0, topY - size.y * 0.5f, 0});
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

}  // namespace Engine::Testing
