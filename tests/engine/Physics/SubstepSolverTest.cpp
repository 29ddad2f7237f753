#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixtures.h"
#include "engine/Physics/Internal/SubstepSolver.h"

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
