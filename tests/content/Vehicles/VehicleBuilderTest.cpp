// The small components every content car carries: the downforce, and a beam across a solid axle
// that follows its wheels.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Core/Bounds.h"
#include "engine/Core/Quaternion.h"
#include "engine/Rendering/MeshRenderer.h"
#include "orvik/GamePlay/VehicleComponents/AerodynamicForce.h"
#include "orvik/GamePlay/VehicleComponents/LookAtTransform.h"
#include "tests/content/Vehicles/DriveFixture.h"

namespace {

using DriveTest::Track;
using Engine::Vector3;

TEST(VehicleBuilder, EveryCarIsPressedDownByTheAirAsItsDataSay) {
    for (const Content::VehicleDescription& d : Content::VehicleCatalog()) {
        Track track;
        auto* car = track.Spawn(d.id);
        ASSERT_NE(car, nullptr) << d.id;
        track.harness.Step();  // the components' first frame

        EXPECT_LT((car->RB()->CenterOfMass() - d.centerOfMass).Magnitude(), 1e-5f) << d.id;

        // Found its vehicle (a wing without one removes itself) and sits where the data put it.
        auto* air = car->GetComponentInChildren<Orvik::AerodynamicForce>();
        ASSERT_NE(air, nullptr) << d.id;
        EXPECT_EQ(air->Vehicle.Get(), car) << d.id;
        EXPECT_EQ(air->MaxUpForce, d.aerodynamics.maxUpForce) << d.id;
        EXPECT_EQ(air->MaxForvardForce, d.aerodynamics.maxForwardForce) << d.id;
        EXPECT_EQ(air->MaxSpeed, d.aerodynamics.maxSpeed) << d.id;
        EXPECT_EQ(air->GetTransform()->LocalPosition(), d.aerodynamics.position) << d.id;
        EXPECT_LT(d.aerodynamics.maxUpForce, 0) << d.id << " presses down";

        const bool beam = car->GetTransform()->Find("Rear Axle") != nullptr;
        EXPECT_EQ(beam, d.rear.solidAxle) << d.id;
    }
}

// The glass stands proud of the cabin all round, so there is a windscreen and a rear window, not
// only side windows.
TEST(VehicleBuilder, EveryCarHasGlassAllRoundItsCabin) {
    for (const Content::VehicleDescription& d : Content::VehicleCatalog()) {
        Track track;
        auto* car = track.Spawn(d.id);
        ASSERT_NE(car, nullptr) << d.id;
        Engine::Transform* cabin = car->GetTransform()->Find("Cabin");
        const Engine::Bounds body = cabin->GetSceneObject()->GetComponent<Engine::MeshRenderer>()->WorldBounds();
        const Engine::Bounds glass = cabin->Find("Glass")->GetSceneObject()->GetComponent<Engine::MeshRenderer>()->WorldBounds();
        EXPECT_GT(glass.Max().z, body.Max().z) << d.id << ": windscreen";
        EXPECT_LT(glass.Min().z, body.Min().z) << d.id << ": rear window";
        EXPECT_GT(glass.Max().x, body.Max().x) << d.id << ": right windows";
        EXPECT_LT(glass.Min().x, body.Min().x) << d.id << ": left windows";
    }
}

// The van's rear axle beam points at the right rear wheel and tilts when that wheel rises.
TEST(VehicleBuilder, ASolidAxlesBeamFollowsItsWheels) {
    Track track;
    auto* van = track.Spawn("van");
    ASSERT_NE(van, nullptr);
    Engine::Transform* beam = van->GetTransform()->Find("Rear Axle");
    ASSERT_NE(beam, nullptr);
    ASSERT_NE(beam->GetSceneObject()->GetComponent<Orvik::LookAtTransform>(), nullptr);
    Engine::Transform* wheel = van->GetTransform()->Find("Wheel RR/Wheel RR View");
    ASSERT_NE(wheel, nullptr);

    auto aimError = [&] {  // degrees between the beam's length and the way to the wheel
        return Vector3::Angle(beam->Forward(), wheel->Position() - beam->Position());
    };
    track.harness.Step();
    EXPECT_LT(aimError(), 0.5f);
    const float level = Vector3::Angle(beam->Forward(), van->GetTransform()->Right());

    wheel->SetLocalPosition(wheel->LocalPosition() + Vector3{0, 0.15f, 0});  // the right wheel rides up
    track.harness.Step();
    EXPECT_LT(aimError(), 0.5f);
    const float tilt = Vector3::Angle(beam->Forward(), van->GetTransform()->Right());
    // 0.15 m over half the track (0.84 m): about 10 degrees.
    EXPECT_NEAR(tilt - level, std::atan2(0.15f, 0.84f) * 57.29578f, 1.0f);
}

}  // namespace
