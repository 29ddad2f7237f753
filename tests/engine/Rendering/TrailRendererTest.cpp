/*
 * Rolls a wheel along +X frame by frame and checks which points its trail keeps. TrailFixture sets
 * frames of 0.1 s and a lifetime of 0.35 s, so a point survives three frames after its own and is
 * gone in the fourth. Points are laid as frames run, so the wheel has to move before Step.
 */
#include <gtest/gtest.h>

#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/TrailRenderer.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/Harness.h"

namespace Engine {
namespace {

struct TrailFixture : ::testing::Test {
    Testing::Harness h;
    SceneObject* wheel = Testing::Harness::CreateObject("Wheel");
    TrailRenderer* trail = wheel->AddComponent<TrailRenderer>();

    // One frame of 0.1 s with the wheel moved 1 m along +X first.
    void Roll() {
        wheel->GetTransform()->Translate({1, 0, 0});
        h.Step();
    }
    void SetUp() override {
        h.SetFrameDelta(0.1);
        // Halfway between three and four frames, so rounding in the ages cannot tip a point either
        // way.
        trail->time = 0.35f;
        trail->minVertexDistance = 0.5f;
    }
};

TEST_F(TrailFixture, PointsAreLaidWhileMovingAndFadeAfterTheirTime) {
    for (int i = 0; i < 3; ++i) Roll();
    ASSERT_EQ(trail->PositionCount(), 3);
    EXPECT_EQ(trail->GetPosition(0), Vector3(1, 0, 0));
    EXPECT_EQ(trail->GetPosition(2), Vector3(3, 0, 0));

    for (int i = 0; i < 3; ++i) Roll();
    // The points at 3, 4, 5 and 6 are 0.3, 0.2, 0.1 and 0 s old; the one at 2 has reached 0.4 s.
    EXPECT_EQ(trail->PositionCount(), 4) << "points older than 0.35 s are gone";
    EXPECT_EQ(trail->GetPosition(0), Vector3(3, 0, 0));

    h.Step();  // standing still adds nothing
    EXPECT_EQ(trail->PositionCount(), 3);
    const Bounds b = trail->WorldBounds();
    EXPECT_NEAR(b.Min().x, 4 - 0.125f, 1e-5f);
    EXPECT_NEAR(b.Max().x, 6 + 0.125f, 1e-5f);
}

TEST_F(TrailFixture, EmittingOffAndClearStopTheRibbon) {
    Roll();
    Roll();
    trail->emitting = false;
    Roll();
    EXPECT_EQ(trail->PositionCount(), 2) << "no new points, old ones stay";
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
    trail->emitting = true;
    Roll();
    EXPECT_EQ(trail->PositionCount(), 1);
}

TEST_F(TrailFixture, PointsAgeOnGameTimeSoAPauseKeepsThem) {
    Roll();
    Time::SetTimeScale(0);
    h.StepSeconds(2);
    EXPECT_EQ(trail->PositionCount(), 1);
    Time::SetTimeScale(1);
    // The old point expires in this half second. The empty trail then gets a new one under the
    // standing wheel, which the age check below tells apart.
    h.StepSeconds(0.5);
    EXPECT_EQ(trail->PositionCount(), 1) << "only the point where the wheel now stands";
    EXPECT_LT(trail->PointAge(0), 0.35f);
}

TEST_F(TrailFixture, BadSettingsFromContentLayNothing) {
    trail->time = std::nanf("");
    trail->minVertexDistance = -1;
    Roll();
    EXPECT_EQ(trail->PositionCount(), 0);
    trail->time = 1;
    // Unlike a bad lifetime, a width that is not a number does not stop the point from being laid;
    // it reads as 0.
    trail->startWidth = std::nanf("");
    Roll();
    EXPECT_EQ(trail->PositionCount(), 1);
    EXPECT_EQ(trail->WidthAt(0), 0.0f);
}

}  // namespace
}  // namespace Engine
