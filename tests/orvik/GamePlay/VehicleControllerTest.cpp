/*
 * Checks what the vehicle controller works out about its own body and how it passes events on.
 * Most tests instantiate a template of drawn boxes with gravity off, set a velocity on the
 * rigidbody and call FixedUpdate directly, so that the measured motion is exactly what was set.
 * Others let the harness advance frames or physics steps, where timing or contact is the point.
 * Subscribers added to the controller's actions record the order and number of calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Core/EventManager.h"
#include "orvik/Balance/B.h"
#include "orvik/Balance/GameSettings.h"
#include "orvik/GamePlay/Damage/IVehicleRestore.h"
#include "orvik/GamePlay/VehicleController.h"
#include "tests/orvik/GamePlay/TestCar.h"

namespace {

using Engine::LogLevel;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using OrvikTesting::MeshBox;

class VehicleControllerTest : public ::testing::Test {
protected:
    void SetUp() override { Content::RegisterAll(); }

    // A body with the given drawn boxes (size, local position), built as a template at a pose.
    Orvik::VehicleController* Body(std::vector<std::pair<Vector3, Vector3>> boxes, const Vector3& at = Vector3::zero(),
                                   const Quaternion& rotation = Quaternion::identity()) {
        // The boxes are captured by value, since the builder is stored beyond this call. Parts are
        // numbered in list order, which lets the tests tell by name which one was chosen.
        Engine::Templates::Register("Body", [boxes](SceneObject& root) {
            auto* rb = root.AddComponent<Engine::Rigidbody>();
            rb->SetUseGravity(false);
            root.AddComponent<Engine::BoxCollider>();
            int i = 0;
            for (auto [size, position] : boxes) MeshBox("Part" + std::to_string(i++), root.GetTransform(), size, position);
            root.AddComponent<Orvik::VehicleController>();
        });
        return Engine::Instantiate("Body", at, rotation)->GetComponent<Orvik::VehicleController>();
    }
    Engine::Testing::Harness h;
};

TEST_F(VehicleControllerTest, CreationMeasuresTheBodyUprightAndBuildsTheDetectionBox) {
    const Quaternion turned = Quaternion::Euler(0, 30, 0);
    // The first box spans x -1 to 1 and the small one 1.0 to 1.2, so together they reach from -1
    // to 1.2: centre 0.1, half-width 1.1. In y and z the small box lies within the large one.
    // Measuring along world axes while the body is turned by 30 degrees would give a wider box.
    Orvik::VehicleController* v = Body({{{2, 1, 4}, {0, 0.5f, 0}}, {{0.2f, 0.2f, 0.2f}, {1.1f, 0.8f, 1}}}, {5, 0, 0}, turned);
    EXPECT_NEAR((v->Bounds().center - Vector3{0.1f, 0.5f, 0}).Magnitude(), 0, 1e-4f);
    EXPECT_NEAR((v->Bounds().extents - Vector3{1.1f, 0.5f, 2}).Magnitude(), 0, 1e-4f);
    EXPECT_FLOAT_EQ(v->Size(), 4);
    ASSERT_EQ(v->BaseViews.size(), 1u);
    EXPECT_EQ(v->BaseViews[0]->GetSceneObject()->GetName(), "Part0");
    // The measured box is that of the upright body, but the pose asked for must still be there
    // afterwards.
    EXPECT_LT(Quaternion::Angle(v->GetTransform()->Rotation(), turned), 1e-3f);
    EXPECT_EQ(v->RB()->Interpolation(), Engine::RigidbodyInterpolation::Interpolate);

    Engine::Transform* detector = v->GetTransform()->Find(Orvik::VehicleController::AiDetectionColliderName);
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(detector->GetSceneObject()->Layer(), Engine::Physics::NameToLayer("AIDetection"));
    EXPECT_EQ(detector->LocalPosition(), Vector3::zero());
    auto* box = detector->GetSceneObject()->GetComponent<Engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    // The trigger has the measured size and centre. As its object sits at the root's origin, the
    // body's bounds can be used without conversion.
    EXPECT_EQ(box->Size(), v->Bounds().Size());
    EXPECT_EQ(box->Center(), v->Bounds().center);
}

TEST_F(VehicleControllerTest, TheFirstOfEquallyLargeRenderersBecomesTheBaseViewAndNoRendererMeasuresNothing) {
    // The two boxes have the same volume and the same longest side, so only their order can
    // decide.
    Orvik::VehicleController* tie = Body({{{1, 1, 2}, {-1, 0, 0}}, {{1, 2, 1}, {1, 0, 0}}});
    ASSERT_EQ(tie->BaseViews.size(), 1u);
    EXPECT_EQ(tie->BaseViews[0]->GetSceneObject()->GetName(), "Part0");

    // With nothing drawn there are no bounds to join, and the size must read zero rather than some
    // leftover value.
    Orvik::VehicleController* bare = Body({});
    EXPECT_TRUE(bare->BaseViews.empty());
    EXPECT_EQ(bare->Size(), 0);
    EXPECT_FALSE(bare->VehicleIsVisible());
}

TEST_F(VehicleControllerTest, VelocityAngleAndDirectionFollowTheBodysOwnAxes) {
    Orvik::VehicleController* v = Body({{{2, 1, 4}, {0, 0, 0}}}, {0, 10, 0}, Quaternion::Euler(0, 90, 0));
    // The angle is positive to the body's right, which is world -Z here. Direction is 1 at 45
    // degrees and -1 at 90, and 0 when the body is slow, as at 0.5 m/s. Purely vertical motion has
    // no heading, so its angle is 0 and it counts as forwards, while CurrentSpeed still includes
    // it.
    struct Case { Vector3 velocity; float angle; int direction; };
    // The body faces world +X.
    const Case cases[] = {
        {{0, 0, 0}, 0, 0},        {{0, 8, 0}, 0, 1},       {{0.05f, 0, 0.05f}, 0, 0},
        {{10, 0, 0}, 0, 1},       {{0, 0, -10}, 90, -1},   {{0, 0, 10}, -90, -1},
        {{10, 0, -10}, 45, 1},    {{0.5f, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        v->RB()->SetVelocity(c.velocity);
        // Called by hand, without a physics step, so the velocity is read just as it was set.
        v->FixedUpdate();
        EXPECT_NEAR(v->VelocityAngle(), c.angle, 1e-3f) << c.velocity;
        EXPECT_EQ(v->VehicleDirection(), c.direction) << c.velocity;
        EXPECT_NEAR(v->CurrentSpeed(), c.velocity.Magnitude(), 1e-4f);
    }
    v->RB()->SetVelocity({-10, 0, 0});
    v->FixedUpdate();
    // Straight backwards lies where 180 and -180 degrees meet, so either sign is accepted.
    EXPECT_NEAR(std::fabs(v->VelocityAngle()), 180, 1e-3f);
    EXPECT_EQ(v->VehicleDirection(), -1);
    // The previous angle is that of the last case in the table, whose slow motion read as 0.
    EXPECT_NEAR(v->PrevVelocityAngle(), 0, 1e-3f);
}

TEST_F(VehicleControllerTest, SpeedInHourFollowsTheMeasurementSetting) {
    Orvik::VehicleController* v = Body({{{2, 1, 4}, {0, 0, 0}}});
    v->RB()->SetVelocity({0, 0, 10});
    v->FixedUpdate();
    EXPECT_FLOAT_EQ(v->SpeedInHour(), 36.0f);
    // No FixedUpdate follows, so the unit is chosen when the speed is asked for: the same 10 m/s
    // reads as 36 km/h and then as about 22.37 mph.
    Orvik::B::GameSettings()->EnumMeasurementSystem = Orvik::MeasurementSystem::Mile;
    EXPECT_NEAR(v->SpeedInHour(), 22.369363f, 1e-4f);
}

TEST_F(VehicleControllerTest, VisibilityIsTestedAtMostEveryHalfSecond) {
    Orvik::VehicleController* v = Body({{{2, 1, 4}, {0, 0, 0}}});
    std::vector<float> testedAt;
    for (int frame = 0; frame < 80; ++frame) {  // 60 frames a second
        // Several questions in one frame must share one test, so only changes of the recorded time
        // are collected.
        for (int ask = 0; ask < 3; ++ask) v->VehicleIsVisible();
        if (testedAt.empty() || testedAt.back() != v->LastCheckVisibleTime()) testedAt.push_back(v->LastCheckVisibleTime());
        h.Step();
    }
    // The 80 frames last about 1.33 s, enough for the first test and two more, each just over half
    // a second after the one before.
    ASSERT_EQ(testedAt.size(), 3u);
    EXPECT_GT(testedAt[1] - testedAt[0], 0.5f);
    // A new test can only happen on a frame, so the gap may run past 0.5 s by up to one frame. The
    // extra half frame is tolerance.
    EXPECT_LT(testedAt[1] - testedAt[0], 0.5f + 1.5f / 60);
    EXPECT_GT(testedAt[2] - testedAt[1], 0.5f);
}

TEST_F(VehicleControllerTest, ResetLiftsTheVehicleUprightFacingWorldForwardAtRest) {
    Orvik::VehicleController* v = Body({{{2, 1, 4}, {0, 0, 0}}}, {3, 1, 4}, Quaternion::Euler(20, 135, 170));
    v->RB()->SetVelocity({5, 5, 5});
    v->RB()->SetAngularVelocity({1, 2, 3});
    std::vector<std::string> order;
    // Each subscriber notes the height at the moment it is called, which shows on which side of
    // the 2 m lift it runs.
    v->BeforeResetVehicleAction.Add([&] { order.push_back("before " + std::to_string(v->GetTransform()->Position().y)); });
    v->AfterResetVehicleAction.Add([&] { order.push_back("after " + std::to_string(v->GetTransform()->Position().y)); });
    v->ResetVehicle();
    EXPECT_EQ(order, (std::vector<std::string>{"before 1.000000", "after 3.000000"}));
    EXPECT_EQ(v->GetTransform()->Position(), (Vector3{3, 3, 4}));
    // The heading is dropped along with the tilt: the yaw of 135 degrees is not kept.
    EXPECT_LT(Quaternion::Angle(v->GetTransform()->Rotation(), Quaternion::identity()), 1e-3f);
    EXPECT_EQ(v->RB()->Velocity(), Vector3::zero());
    EXPECT_EQ(v->RB()->AngularVelocity(), Vector3::zero());

    // Unlike ResetVehicle, ResetPosition leaves the velocity alone. It goes to exactly the given
    // point, without a lift, and also clears the rotation.
    v->RB()->SetVelocity({0, 0, 7});
    v->GetTransform()->SetRotation(Quaternion::Euler(0, 45, 0));
    v->ResetPosition({-1, 2, -3});
    EXPECT_EQ(v->GetTransform()->Position(), (Vector3{-1, 2, -3}));
    EXPECT_LT(Quaternion::Angle(v->GetTransform()->Rotation(), Quaternion::identity()), 1e-3f);
    EXPECT_EQ(v->RB()->Velocity(), (Vector3{0, 0, 7}));
}

// Implements only the restore interface, which is enough for RestoreVehicle to find it and call
// it.
class FakeDamageController : public Engine::Component, public Orvik::IVehicleRestore {
public:
    int restores = 0;
    void RestoreCar() override { ++restores; }
};

TEST_F(VehicleControllerTest, RestoreGoesThroughTheDamageControllerAndOnlyThenAnnouncesTheRepair) {
    int repaired = 0;
    // Kept in a variable because the same delegate is needed to unsubscribe. The handler refers to
    // a local counter, so it must be off the static event before the test returns.
    const Engine::Delegate<void()> onRepaired([&] { ++repaired; });
    Korvanta::EventManager::OnVehicleRepaired.Add(onRepaired);
    Orvik::VehicleController* v = Body({{{2, 1, 4}, {0, 0, 0}}});
    {
        Engine::Testing::LogCapture log;
        v->RestoreVehicle();
        EXPECT_EQ(log.Count(LogLevel::Error, "VehicleDamageController component not found"), 1);
        // With no damage controller nothing was repaired, so the event must stay silent.
        EXPECT_EQ(repaired, 0);
    }
    auto* damage = v->GetSceneObject()->AddComponent<FakeDamageController>();
    v->RestoreVehicle();
    EXPECT_EQ(damage->restores, 1);
    EXPECT_EQ(repaired, 1);
    Korvanta::EventManager::OnVehicleRepaired.Remove(onRepaired);
}

TEST_F(VehicleControllerTest, CollisionsReachSubscribersOnceOnContactAndEveryStepWhileItLasts) {
    OrvikTesting::FlatGround();
    Orvik::VehicleController* v = Body({{{2, 1, 4}, {0, 0, 0}}}, {0, 1.0f, 0});
    // The template switches gravity off, and the body has to fall to make contact.
    v->RB()->SetUseGravity(true);
    int begun = 0, lasting = 0;
    v->CollisionAction.Add([&](Orvik::VehicleController* who, const Engine::Collision&) {
        EXPECT_EQ(who, v);
        ++begun;
    });
    v->CollisionStayAction.Add([&](Orvik::VehicleController*, const Engine::Collision&) { ++lasting; });
    h.StepFixed(100);
    EXPECT_EQ(begun, 1);
    // Part of the 100 steps is spent falling, so the test asks for more than half of them and not
    // for an exact count.
    EXPECT_GT(lasting, 50);
}

}  // namespace
