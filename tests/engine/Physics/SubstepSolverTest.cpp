#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixtures.h"
#include "engine/Physics/Internal/SubstepSolver.h"
#include "engine/Physics/Internal/WheelSystem.h"

using namespace PhysicsTest;

namespace {

// Poses of a 600-step drive (a drop onto the bump stops, then drive, steer, brake) of the test car,
// with `extraWheels` more on a middle axle (a second lane group).
std::vector<float> Drive(int extraWheels, bool plain) {
    Engine::UsePlainLanesForTesting(plain);
    Engine::Testing::Harness h;
    Ground(0.0f);
    CarSetup setup;
    Car car = BuildCar({0, Car::RestHeight(setup) + 3.0f, 0}, setup);
    for (int i = 0; i < extraWheels; ++i) AddWheel(car, {i % 2 ? 0.8f : -0.8f, setup.wheelTop, 0.0f}, "Wheel M");
    std::vector<float> trace = ScriptedDriveTrace(h, car, 600);
    Engine::UsePlainLanesForTesting(false);
    return trace;
}

// One car of a scene of several, each doing something else.
struct CarKind {
    const char* what;
    Vector3 spot;            // m, on the ground
    float drop = 0.0f;       // m above its rest height
    int substeps = 100;      // below 40 m/s
    bool sixWheels = false;
    float motor = 0.0f;      // N·m per driven wheel over the first half
    float steer = 0.0f;      // degrees from the 50th step
    float brake = 0.0f;      // N·m per wheel over the last sixth
};

const CarKind kKinds[] = {
    {"cruising", {-60, 0, -60}, 0.0f, 100, false, 600.0f},
    {"turning hard on its bump stops", {-20, 0, -60}, 0.0f, 100, false, 900.0f, 25.0f},
    {"braking", {20, 0, -60}, 0.0f, 100, false, 800.0f, 5.0f, 3000.0f},
    {"parked", {60, 0, -60}},
    {"dropped", {-60, 0, 0}, 3.0f, 100, false, 500.0f, 10.0f},
    {"on fifty sub-steps", {-20, 0, 0}, 0.0f, 50, false, 700.0f, -15.0f},
    {"on six wheels", {20, 0, 0}, 0.0f, 100, true, 500.0f, 10.0f},
    {"on one sub-step", {60, 0, 0}, 0.0f, 1, false, 400.0f, 8.0f},
    {"turning left on its bump stops", {-60, 0, 60}, 0.0f, 100, false, 1000.0f, -22.0f},
    {"turning right on its bump stops", {-20, 0, 60}, 0.0f, 100, false, 800.0f, 18.0f},
    {"dropped while turning", {20, 0, 60}, 2.0f, 100, false, 700.0f, 20.0f},
};

Car BuildKind(const CarKind& k) {
    CarSetup setup;
    if (k.sixWheels) setup.mass = 1800.0f;  // kg: as much per wheel as on four
    Car car = BuildCar(k.spot + Vector3{0, Car::RestHeight(setup) + k.drop, 0}, setup);
    if (k.sixWheels)
        for (float x : {-setup.track * 0.5f, setup.track * 0.5f}) AddWheel(car, {x, setup.wheelTop, 0.0f}, "Wheel M");
    if (k.substeps != 100) car.wheels[0]->ConfigureVehicleSubsteps(40.0f, k.substeps, 20);
    return car;
}

// Each car's poses and rear-wheel rpm over 300 steps, with all of `kinds` in one scene.
std::vector<std::vector<float>> DriveTogether(const std::vector<CarKind>& kinds) {
    Engine::Testing::Harness h;
    Ground(0.0f);
    std::vector<Car> cars;
    for (const CarKind& k : kinds) cars.push_back(BuildKind(k));
    std::vector<std::vector<float>> traces(cars.size());
    const int steps = 300;
    for (int i = 0; i < steps; ++i) {
        for (size_t c = 0; c < cars.size(); ++c) {
            cars[c].Motor(i < steps / 2 ? kinds[c].motor : 0.0f);
            cars[c].Steer(i >= 50 ? kinds[c].steer : 0.0f);
            cars[c].Brake(i > steps * 5 / 6 ? kinds[c].brake : 0.0f);
        }
        h.StepFixed(1);
        for (size_t c = 0; c < cars.size(); ++c) {
            const Vector3 p = cars[c].Position();
            const Quaternion q = cars[c].body->Rotation();
            traces[c].insert(traces[c].end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, cars[c].wheels[2]->Rpm()});
        }
    }
    return traces;
}

}  // namespace

// The SIMD lanes run the same IEEE operations in the same order as the plain ones: the same drive
// gives the very same poses, bit for bit, on four wheels (one lane group) and six (two).
TEST(SubstepSolver, SimdAndPlainLanesAgreeBitForBitOnA600StepDrive) {
    for (int extra : {0, 2}) {
        const std::vector<float> simd = Drive(extra, false);
        const std::vector<float> plain = Drive(extra, true);
        ASSERT_EQ(simd.size(), plain.size());
        for (size_t i = 0; i < simd.size(); ++i) ASSERT_EQ(simd[i], plain[i]) << (4 + extra) << " wheels, value " << i;
    }
}

// Cars far apart on one ground are solved side by side (with AVX, in twos and fours where they are
// alike: as many sub-steps, bump stops at work or not): each must come out bit for bit as it does
// alone in its scene, and as on the plain lanes.
TEST(SubstepSolver, CarsSolvedSideBySideComeOutAsEachAlone) {
    const std::vector<CarKind> all(std::begin(kKinds), std::end(kKinds));
    std::vector<std::vector<float>> alone;
    for (const CarKind& k : all) alone.push_back(DriveTogether({k})[0]);
    for (bool plain : {false, true}) {
        Engine::UsePlainLanesForTesting(plain);
        const std::vector<std::vector<float>> together = DriveTogether(all);
        Engine::UsePlainLanesForTesting(false);
        for (size_t c = 0; c < all.size(); ++c) {
            ASSERT_EQ(together[c].size(), alone[c].size());
            for (size_t i = 0; i < alone[c].size(); ++i)
                ASSERT_EQ(together[c][i], alone[c][i]) << all[c].what << (plain ? ", plain" : ", SIMD") << ", value " << i;
        }
    }
}

// Bodies that push one another through their wheels (two cars parked on a flatbed that has wheels
// of its own) must step as if one after another, in the order their wheels came, beside a car that
// touches neither.
TEST(SubstepSolver, BodiesOnEachOtherStepAsIfOneAfterAnother) {
    auto drive = [](bool oneAtATime) {
        Engine::WheelSystem::SolveOneBodyAtATimeForTesting(oneAtATime);
        Engine::Testing::Harness h;
        Ground(0.0f);
        CarSetup setup;
        CarSetup flat = setup;
        flat.mass = 6000.0f;    // kg
        flat.spring = 400000.0f;  // N/m: the two cars' weight as well
        flat.damper = 30000.0f;   // N·s/m
        const float deckTop = Car::RestHeight(flat) + 0.9f;  // m: the deck's top, 0.9 m above the body origin
        Car aside = BuildCar({40, Car::RestHeight(setup), 0}, setup, {}, "Aside");
        Car front = BuildCar({0, deckTop + Car::RestHeight(setup) + 0.02f, 2.5f}, setup, {}, "Front");
        Car rear = BuildCar({0, deckTop + Car::RestHeight(setup) + 0.02f, -2.5f}, setup, {}, "Rear");
        Car flatbed = BuildCar({0, Car::RestHeight(flat), 0}, flat, {}, "Flatbed");
        auto* deck = Engine::SceneObject::Create("Deck", flatbed.root->GetTransform());
        deck->GetTransform()->SetLocalPosition({0, 0.75f, 0});
        deck->AddComponent<Engine::BoxCollider>()->SetSize({4, 0.3f, 11});
        std::vector<float> trace;
        for (int i = 0; i < 200; ++i) {
            aside.Motor(500.0f);
            front.Motor(i < 40 ? 200.0f : 0.0f);  // a metre along the deck, then held
            front.Brake(i >= 60 ? 2000.0f : 0.0f);
            rear.Brake(i > 150 ? 2000.0f : 0.0f);
            h.StepFixed(1);
            for (const Car* c : {&aside, &front, &rear, &flatbed}) {
                const Vector3 p = c->Position();
                const Vector3 v = c->body->Velocity();
                trace.insert(trace.end(), {p.x, p.y, p.z, v.x, v.y, v.z});
            }
        }
        Engine::WheelSystem::SolveOneBodyAtATimeForTesting(false);
        EXPECT_EQ(front.GroundedWheels(), 4) << "on the deck";
        EXPECT_EQ(rear.GroundedWheels(), 4) << "on the deck";
        return trace;
    };
    const std::vector<float> batched = drive(false);
    const std::vector<float> inTurn = drive(true);
    ASSERT_EQ(batched.size(), inTurn.size());
    for (size_t i = 0; i < batched.size(); ++i) ASSERT_EQ(batched[i], inTurn[i]) << "value " << i;
}
