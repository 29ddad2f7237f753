// One fixed step of the test car on our wheel colliders against the same body driven by Bullet's
// btRaycastVehicle, and twenty of our cars on one ground. Run side by side in one process.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/WheelCollider.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/TestCar.h"

namespace {

using Engine::Vector3;

using Engine::Testing::Car;
using Engine::Testing::CarSetup;

const CarSetup kCar;                      // the physics tests' car, on both sides
constexpr float kCruise = 10.0f;          // m/s
constexpr float kDriveTorque = 600.0f;    // N·m per rear wheel below the cruise speed
constexpr float kSteer = 8.0f;            // degrees, front wheels, > 0 turns right

void OurGround() { Engine::Testing::Ground(0.0f, 0.0f, {2000, 2, 2000}); }

Car BuildOurCar(Vector3 at) { return Engine::Testing::BuildCar(at + Vector3{0, Car::RestHeight(kCar), 0}, kCar); }

// Keeps the car circling at about 10 m/s so every step does the full work (grounded, slipping).
void Drive(Car& car) {
    car.Steer(kSteer);
    car.Motor(car.Speed() < kCruise ? kDriveTorque : 0.0f);
}

// Both sides must do the same work: all four wheels on the ground, at the cruise speed.
void CheckSameWork(benchmark::State& state, double groundedWheels, double speed, double yawRate) {
    state.counters["grounded_wheels"] = groundedWheels;
    state.counters["speed_mps"] = speed;
    state.counters["yaw_rate_radps"] = yawRate;
    if (groundedWheels < 3.95 || speed < 0.9 * kCruise || speed > 1.1 * kCruise)
        state.SkipWithError("the car is not cruising on four wheels");
}

void BM_OurCarFixedStep(benchmark::State& state) {
    Engine::Testing::Harness h;
    OurGround();
    Car car = BuildOurCar({0, 0, 0});
    if (state.range(0) != 100) car.wheels[0]->ConfigureVehicleSubsteps(40.0f, static_cast<int>(state.range(0)), 20);
    for (int i = 0; i < 300; ++i) {  // settle and get going
        Drive(car);
        h.StepFixed(1);
    }
    double grounded = 0.0, steps = 0.0;
    for (auto _ : state) {
        Drive(car);
        Engine::FrameLoop::RunFixedSteps(1);
        grounded += car.GroundedWheels();
        steps += 1.0;
    }
    CheckSameWork(state, grounded / std::max(1.0, steps), car.Speed(), car.body->AngularVelocity().y);
}
// Argument: sub-steps below 40 m/s (100 is the configuration the game uses; 1 shows the cost of
// everything but the sub-steps).
BENCHMARK(BM_OurCarFixedStep)->Arg(100)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TwentyOurCarsFixedStep(benchmark::State& state) {
    Engine::Testing::Harness h;
    OurGround();
    std::vector<Car> cars;
    for (int i = 0; i < 20; ++i) cars.push_back(BuildOurCar({(i % 5) * 60.0f - 120.0f, 0, (i / 5) * 60.0f - 90.0f}));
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
    // A plane, so the ray test is exact as ours is (on a large box it is centimetres off).
    btStaticPlaneShape groundShape{btVector3(0, 1, 0), 0};
    std::unique_ptr<btRigidBody> ground;
    btBoxShape chassisShape{btVector3(0.9f, 0.4f, 2.1f)};
    btCompoundShape chassisCompound;
    struct BulletCar {
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btRaycastVehicle> vehicle;
    };
    std::unique_ptr<btVehicleRaycaster> raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    std::vector<BulletCar> cars;

    BulletScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        ground = std::make_unique<btRigidBody>(0.0f, nullptr, &groundShape);
        world.addRigidBody(ground.get());
        chassisCompound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.2f, 0)), &chassisShape);
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        // btRaycastVehicle scales its suspension by the whole chassis mass, not by the wheel's share.
        tuning.m_suspensionStiffness = kCar.spring / kCar.mass;
        tuning.m_suspensionDamping = kCar.damper / kCar.mass;
        tuning.m_suspensionCompression = kCar.damper / kCar.mass;
        // Travel about the rest length both ways: full compression meets ours.
        tuning.m_maxSuspensionTravelCm = kCar.suspension * (1.0f - kCar.target) * 100.0f;
        tuning.m_frictionSlip = 1.2f;
        tuning.m_maxSuspensionForce = 60000.0f;
    }
    void AddCar(btVector3 at) {
        BulletCar c;
        btVector3 inertia;
        chassisCompound.calculateLocalInertia(kCar.mass, inertia);
        at += btVector3(0, Car::RestHeight(kCar), 0);
        c.motion = std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at));
        c.body = std::make_unique<btRigidBody>(kCar.mass, c.motion.get(), &chassisCompound, inertia);
        c.body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(c.body.get());
        c.vehicle = std::make_unique<btRaycastVehicle>(tuning, c.body.get(), raycaster.get());
        c.vehicle->setCoordinateSystem(0, 1, 2);
        const btVector3 down(0, -1, 0), axle(-1, 0, 0);
        // Bullet's rest length is where its spring pushes nothing: ours at the target share.
        const float rest = kCar.suspension * (1.0f - kCar.target);
        for (int i = 0; i < 4; ++i) {
            btVector3 p((i % 2 ? 1 : -1) * kCar.track / 2, kCar.wheelTop, (i < 2 ? 1 : -1) * kCar.wheelbase / 2);
            c.vehicle->addWheel(p, down, axle, rest, kCar.radius, tuning, i < 2);
        }
        world.addAction(c.vehicle.get());
        cars.push_back(std::move(c));
    }
    void Drive() {
        for (auto& c : cars) {
            const float v = c.body->getLinearVelocity().length();
            c.vehicle->setSteeringValue(kSteer * Engine::Mathf::Deg2Rad, 0);
            c.vehicle->setSteeringValue(kSteer * Engine::Mathf::Deg2Rad, 1);
            // Bullet takes a force at the tread: our torque over the radius.
            c.vehicle->applyEngineForce(v < kCruise ? kDriveTorque / kCar.radius : 0.0f, 2);
            c.vehicle->applyEngineForce(v < kCruise ? kDriveTorque / kCar.radius : 0.0f, 3);
        }
    }
    int GroundedWheels(const BulletCar& c) const {
        int n = 0;
        for (int i = 0; i < c.vehicle->getNumWheels(); ++i) n += c.vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
        return n;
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
    scene.AddCar(btVector3(0, 0, 0));
    for (int i = 0; i < 300; ++i) scene.Step();
    double grounded = 0.0, steps = 0.0;
    for (auto _ : state) {
        scene.Step();
        grounded += scene.GroundedWheels(scene.cars[0]);
        steps += 1.0;
    }
    const btRigidBody& body = *scene.cars[0].body;
    CheckSameWork(state, grounded / std::max(1.0, steps), body.getLinearVelocity().length(), body.getAngularVelocity().y());
}
BENCHMARK(BM_BulletRaycastVehicleStep)->Unit(benchmark::kMicrosecond);

void BM_TwentyBulletRaycastVehiclesStep(benchmark::State& state) {
    BulletScene scene;
    for (int i = 0; i < 20; ++i) scene.AddCar(btVector3((i % 5) * 60.0f - 120.0f, 0, (i / 5) * 60.0f - 90.0f));
    for (int i = 0; i < 300; ++i) scene.Step();
    for (auto _ : state) scene.Step();
}
BENCHMARK(BM_TwentyBulletRaycastVehiclesStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
