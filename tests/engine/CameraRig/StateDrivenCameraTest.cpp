#include <gtest/gtest.h>

#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/CameraRig/CameraExtension.h"
#include "engine/CameraRig/FollowBody.h"
#include "engine/CameraRig/StateDrivenCamera.h"
#include "engine/Testing/Harness.h"
#include "tests/engine/CameraRig/RigFixture.h"

using namespace Engine;
using RigTest::CameraPosition;
using RigTest::MakeBrain;
using RigTest::Shot;

namespace {

// Notes which camera's pipeline it was called for.
class WhoseRun : public CameraExtension {
public:
    std::vector<VirtualCameraBase*> cameras;
    void PostPipelineStageCallback(VirtualCameraBase& vcam, CameraStage stage, CameraState&, float) override {
        if (stage == CameraStage::Body) cameras.push_back(&vcam);
    }
};

// The race camera: a state-driven camera following the car, with a close and a far child chasing it.
struct RaceCamera {
    SceneObject* car = SceneObject::Create("Car");
    StateDrivenCamera* rig = SceneObject::Create("Race camera")->AddComponent<StateDrivenCamera>();
    Animator* animator = rig->GetSceneObject()->AddComponent<Animator>();
    WhoseRun* effects = rig->GetSceneObject()->AddComponent<WhoseRun>();
    VirtualCamera* close = Child("Close", {0, 2, -4});
    VirtualCamera* far = Child("Far", {0, 4, -10});

    RaceCamera() {
        animator->states = {"Close", "Far"};
        rig->animatedTarget = animator;
        rig->instructions = {{"Close", close}, {"Far", far}};
        rig->defaultBlend = CameraBlendDefinition::Over(CameraBlendDefinition::Style::Linear, 1.0f);
        rig->follow = car->GetTransform();
    }

    VirtualCamera* Child(const char* name, const Vector3& offset) {
        VirtualCamera* vcam = Shot(name, {0, 0, 0}, 0, rig->GetTransform());
        auto* body = vcam->GetSceneObject()->AddComponent<FollowBody>();
        body->followOffset = offset;
        body->damping = {};
        return vcam;
    }
};

TEST(StateDrivenCameraTest, PicksItsChildByTheAnimatorState) {
    Testing::Harness h;
    h.SetFrameDelta(0.25);
    CameraBrain* brain = MakeBrain();
    RaceCamera race;
    auto frame = [&] { return RigTest::StepAndUpdate(h, *brain); };
    EXPECT_TRUE(frame() == Vector3(0, 2, -4));  // the children follow the rig's target
    EXPECT_EQ(brain->ActiveVirtualCamera(), race.rig);
    EXPECT_EQ(race.rig->LiveChild(), race.close);
    EXPECT_EQ(race.effects->cameras, (std::vector<VirtualCameraBase*>{race.close}));  // its extensions run on the child's pipeline

    race.animator->Play("Far");
    frame();
    const Vector3 half = frame();  // half-way through its own one-second blend
    EXPECT_TRUE(half == Vector3(0, 3, -7));
    EXPECT_TRUE(race.rig->IsBlending());
    frame();
    EXPECT_TRUE(frame() == Vector3(0, 4, -10));
    EXPECT_EQ(race.rig->LiveChild(), race.far);
    EXPECT_FALSE(race.rig->IsBlending());

    race.animator->Play("Missing");  // refused: the animator stays in Far
    EXPECT_TRUE(frame() == Vector3(0, 4, -10));
}

TEST(StateDrivenCameraTest, LettingGoOfTheTargetLeavesTheCameraWhereItIs) {
    Testing::Harness h;
    CameraBrain* brain = MakeBrain();
    RaceCamera race;
    RigTest::StepAndUpdate(h, *brain);
    race.rig->follow = nullptr;  // a camera-unfollow point
    race.car->GetTransform()->SetPosition({0, -50, 100});  // falling off the track
    RigTest::StepAndUpdate(h, *brain);
    EXPECT_TRUE(CameraPosition(*brain) == Vector3(0, 2, -4));
    race.rig->follow = race.car->GetTransform();  // put back: it follows again
    RigTest::StepAndUpdate(h, *brain);
    EXPECT_TRUE(CameraPosition(*brain) == Vector3(0, -48, 96));
}

}  // namespace
