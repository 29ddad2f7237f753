// One fixed step of the test car on our wheel colliders against the same body driven by Bullet's
// btRaycastVehicle, and twenty of our cars on one ground. Run side by side in one process.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/WheelCollider.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Testing/Harness.h"

namespace {

using Engine::Vector3;

constexpr float kMass = 1200.0f;       // kg
constexpr float kWheelbase = 2.6f;     // m
constexpr float kTrack = 1.6f;         // m
constexpr float kRadius = 0.35f;       // m
constexpr float kTravel = 0.2f;        // m
constexpr float kSpring = 35000.0f;    // N/m per wheel
constexpr float kDamper = 4500.0f;     // N·s/m per wheel
constexpr float kWheelTop = -0.1f;     // m, wheel centre at full compression, body local

struct OurCar {
    Engine::Rigidbody* body;
    Engine::WheelCollider* wheels[4];
};

void OurGround() {
    auto* g = Engine::SceneObject::Create("Ground");
    g->GetTransform()->SetPosition({0, -1, 0});
    g->AddComponent<Engine::BoxCollider>()->SetSize({2000, 2, 2000});
}

OurCar BuildOurCar(Vector3 at) {
    OurCar car{};
    auto* root = Engine::SceneObject::Create("Car");
    root->GetTransform()->SetPosition(at);
    auto* box = root->AddComponent<Engine::BoxCollider>();
    box->SetSize({1.8f, 0.8f, 4.2f});
    box->SetCenter({0, 0.2f, 0});
    car.body = root->AddComponent<Engine::Rigidbody>();
    car.body->SetMass(kMass);
    car.body->SetCenterOfMass({0, 0, 0});
    const Vector3 spots[4] = {{-kTrack / 2, kWheelTop, kWheelbase / 2}, {kTrack / 2, kWheelTop, kWheelbase / 2},
                              {-kTrack / 2, kWheelTop, -kWheelbase / 2}, {kTrack / 2, kWheelTop, -kWheelbase / 2}};
    for (int i = 0; i < 4; ++i) {
        auto* w = Engine::SceneObject::Create("Wheel", root->GetTransform());
        w->GetTransform()->SetLocalPosition(spots[i]);
        auto* wc = w->AddComponent<Engine::WheelCollider>();
        wc->SetRadius(kRadius);
        wc->SetSuspensionDistance(kTravel);
        wc->SetSuspensionSpring({kSpring, kDamper, 0.5f});
        car.wheels[i] = wc;
    }
    car.wheels[0]->ConfigureVehicleSubsteps(40.0f, 100, 20);
    return car;
}

// Keeps the car circling at about 10 m/s so every step does the full work (grounded, slipping).
void Drive(OurCar& car) {
    const float v = car.body->Velocity().Magnitude();
    car.wheels[0]->SetSteerAngle(8.0f);
    car.wheels[1]->SetSteerAngle(8.0f);
    car.wheels[2]->SetMotorTorque(v < 10.0f ? 600.0f : 0.0f);
    car.wheels[3]->SetMotorTorque(v < 10.0f ? 600.0f : 0.0f);
}

void BM_OurCarFixedStep(benchmark::State& state) {
    Engine::Testing::Harness h;
    OurGround();
    OurCar car = BuildOurCar({0, 0.55f, 0});
    if (state.range(0) != 100) car.wheels[0]->ConfigureVehicleSubsteps(40.0f, static_cast<int>(state.range(0)), 20);
    for (int i = 0; i < 300; ++i) {  // settle and get going
        Drive(car);
        h.StepFixed(1);
    }
    for (auto _ : state) {
        Drive(car);
        Engine::FrameLoop::RunFixedSteps(1);
    }
    state.counters["speed_mps"] = car.body->Velocity().Magnitude();
}
// Argument: sub-steps below 40 m/s (100 is the configuration the game uses; 1 shows the cost of
// everything but the sub-steps).
BENCHMARK(BM_OurCarFixedStep)->Arg(100)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TwentyOurCarsFixedStep(benchmark::State& state) {
    Engine::Testing::Harness h;
    OurGround();
    std::vector<OurCar> cars;
    for (int i = 0; i < 20; ++i) cars.push_back(BuildOurCar({(i % 5) * 60.0f - 120.0f, 0.55f, (i / 5) * 60.0f - 90.0f}));
    for (int i = 0; i < 300; ++i) {
        for (auto& c : cars) Drive(c);
        h.StepFixed(1);
    }
    for (auto _ : state) {
        for (auto& c : cars) Drive(c);
        Engine::FrameLoop::RunFixedSteps(1);
    }
}
BENCHMARK(BM_TwentyOurCarsFixedStep)->Unit(benchmark::kMicrosecond);

// The same body on Bullet's own raycast vehicle, in a bare Bullet world.
struct BulletScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(1000, 1, 1000)};
    std::unique_ptr<btRigidBody> ground;
    btBoxShape chassisShape{btVector3(0.9f, 0.4f, 2.1f)};
    btCompoundShape chassisCompound;
    struct Car {
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btRaycastVehicle> vehicle;
    };
    std::unique_ptr<btVehicleRaycaster> raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    std::vector<Car> cars;

    BulletScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        ground = std::make_unique<btRigidBody>(0.0f, nullptr, &groundShape);
        ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)));
        world.addRigidBody(ground.get());
        chassisCompound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.2f, 0)), &chassisShape);
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        tuning.m_suspensionStiffness = kSpring / (kMass / 4.0f);          // per unit of sprung mass
        tuning.m_suspensionDamping = kDamper / (kMass / 4.0f);
        tuning.m_suspensionCompression = kDamper / (kMass / 4.0f);
        tuning.m_maxSuspensionTravelCm = kTravel * 100.0f;
        tuning.m_frictionSlip = 1.2f;
        tuning.m_maxSuspensionForce = 60000.0f;
    }
    void AddCar(btVector3 at) {
        Car c;
        btVector3 inertia;
        chassisCompound.calculateLocalInertia(kMass, inertia);
        c.motion = std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at));
        c.body = std::make_unique<btRigidBody>(kMass, c.motion.get(), &chassisCompound, inertia);
        c.body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(c.body.get());
        c.vehicle = std::make_unique<btRaycastVehicle>(tuning, c.body.get(), raycaster.get());
        c.vehicle->setCoordinateSystem(0, 1, 2);
        const btVector3 down(0, -1, 0), axle(-1, 0, 0);
        const float rest = kTravel * 0.5f;
        for (int i = 0; i < 4; ++i) {
            btVector3 p((i % 2 ? 1 : -1) * kTrack / 2, kWheelTop, (i < 2 ? 1 : -1) * kWheelbase / 2);
            c.vehicle->addWheel(p, down, axle, rest, kRadius, tuning, i < 2);
        }
        world.addAction(c.vehicle.get());
        cars.push_back(std::move(c));
    }
    void Drive() {
        for (auto& c : cars) {
            float v = c.body->getLinearVelocity().length();
            c.vehicle->setSteeringValue(8.0f * 0.0174533f, 0);
            c.vehicle->setSteeringValue(8.0f * 0.0174533f, 1);
            c.vehicle->applyEngineForce(v < 10.0f ? 2.0f * 600.0f / kRadius / 2.0f : 0.0f, 2);
            c.vehicle->applyEngineForce(v < 10.0f ? 2.0f * 600.0f / kRadius / 2.0f : 0.0f, 3);
        }
    }
    // One fixed step of 0.02 s with the drive inputs applied, as our cars get from the frame loop.
    void Step() {
        Drive();
        world.stepSimulation(0.02f, 0, 0.02f);
    }
    ~BulletScene() {
        for (auto& c : cars) {
            world.removeAction(c.vehicle.get());
            world.removeRigidBody(c.body.get());
        }
        world.removeRigidBody(ground.get());
    }
};

void BM_BulletRaycastVehicleStep(benchmark::State& state) {
    BulletScene scene;
    scene.AddCar(btVector3(0, 0.55f, 0));
    for (int i = 0; i < 300; ++i) scene.Step();
    for (auto _ : state) scene.Step();
    state.counters["speed_mps"] = scene.cars[0].body->getLinearVelocity().length();
}
BENCHMARK(BM_BulletRaycastVehicleStep)->Unit(benchmark::kMicrosecond);

void BM_TwentyBulletRaycastVehiclesStep(benchmark::State& state) {
    BulletScene scene;
    for (int i = 0; i < 20; ++i) scene.AddCar(btVector3((i % 5) * 60.0f - 120.0f, 0.55f, (i / 5) * 60.0f - 90.0f));
    for (int i = 0; i < 300; ++i) scene.Step();
    for (auto _ : state) scene.Step();
}
BENCHMARK(BM_TwentyBulletRaycastVehiclesStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
