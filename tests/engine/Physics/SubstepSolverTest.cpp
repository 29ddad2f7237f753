#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixtures.h"
#include "engine/Physics/Internal/SubstepSolver.h"

using namespace PhysicsTest;

namespace {

// Poses of a 600-step drive (drop onto the bump stops, drive, steer, brake) of the test car, with
// `extraWheels` more on a middle axle (a second lane group).
std::vector<float> Drive(int extraWheels, bool plain) {
    Engine::UsePlainLanesForTesting(plain);
    Engine::Testing::Harness h;
    Ground(0.0f);
    CarSetup setup;
    Car car = BuildCar({0, Car::RestHeight(setup) + 3.0f, 0}, setup);
    for (int i = 0; i < extraWheels; ++i) AddWheel(car, {i % 2 ? 0.8f : -0.8f, setup.wheelTop, 0.0f}, "Wheel M");
    std::vector<float> trace;
    for (int i = 0; i < 600; ++i) {
        car.Motor(i < 300 ? 800.0f : 0.0f);
        car.Steer(i > 150 ? 20.0f : 0.0f);
        car.Brake(i > 450 ? 3000.0f : 0.0f);
        h.StepFixed(1);
        const Vector3 p = car.Position();
        const Quaternion q = car.body->Rotation();
        trace.insert(trace.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, car.wheels[2]->Rpm()});
    }
    Engine::UsePlainLanesForTesting(false);
    return trace;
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
