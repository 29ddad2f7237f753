/*
 * Checks which virtual camera a CameraBrain shows and how the screen moves when that choice
 * changes. The brain picks by priority unless a timeline shot overrides it, and goes from one
 * camera to the next by a blend that may depend on the pair. Most tests run it in manual mode: a
 * frame is stepped first, so that objects, directors and destruction are up to date, and the brain
 * is updated after it. Cameras stand at simple positions, so a blend weight can be read off one
 * coordinate.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Animation/TimelineDirector.h"
#include "engine/CameraRig/CameraShotTrack.h"
#include "engine/CameraRig/FollowBody.h"
#include "engine/CameraRig/StateDrivenCamera.h"
#include "engine/Testing/Harness.h"
#include "tests/engine/CameraRig/RigFixture.h"

using namespace Engine;
using RigTest::CameraPosition;
using RigTest::MakeBrain;
using RigTest::Shot;

namespace {

TEST(CameraBrainTest, HighestPriorityLiveCameraWins) {
    Testing::Harness h;
    CameraBrain* brain = MakeBrain();
    VirtualCamera* a = Shot("A", {0, 0, 0}, 5);
    VirtualCamera* b = Shot("B", {10, 0, 0}, 12);
    VirtualCamera* c = Shot("C", {20, 0, 0}, 12);  // ties with B, enabled later
    auto step = [&] {
        RigTest::StepAndUpdate(h, *brain);
        return brain->ActiveVirtualCamera();
    };
    EXPECT_EQ(step(), c);
    EXPECT_TRUE(CameraPosition(*brain) == Vector3(20, 0, 0));
    c->SetEnabled(false);
    EXPECT_EQ(step(), b);
    // Leaves b at 3 below a at 5, with c still disabled.
    b->priority = 3;
    EXPECT_EQ(step(), a);
    c->SetEnabled(true);
    EXPECT_EQ(step(), c);

    // A camera managed by a state-driven camera is never live on its own, whatever its priority.
    auto* rig = SceneObject::Create("Race camera")->AddComponent<StateDrivenCamera>();
    rig->priority = 1;
    // Competing on its own, the child's 100 would beat c's 12. The rig that owns it takes part
    // with 1 and loses.
    Shot("Close", {5, 5, 5}, 100, rig->GetTransform());
    EXPECT_EQ(step(), c);

    Destroy(c->GetSceneObject());
    // With c gone, a leads with 5 over b's 3 and the rig's 1.
    EXPECT_EQ(step(), a);
}

TEST(CameraBrainTest, BlendGoesOverItsTimeAlongItsCurve) {
    using Style = CameraBlendDefinition::Style;
    const struct {
        Style style;
        float weights[4];
    } cases[] = {
        {Style::Linear, {0.25f, 0.5f, 0.75f, 1.0f}},
        {Style::EaseInOut, {0.125f, 0.5f, 0.875f, 1.0f}},
        {Style::EaseIn, {0.0625f, 0.25f, 0.5625f, 1.0f}},
        {Style::Cut, {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        Testing::Harness h;
        h.SetFrameDelta(0.25);
        // The duration is the same for each style. Cut ignores it and is at full weight from the
        // first update.
        CameraBrain* brain = MakeBrain(CameraBlendDefinition::Over(c.style, 1.0f));
        VirtualCamera* from = Shot("From", {0, 0, 0}, 10);
        from->lens.fieldOfView = 40.0f;
        VirtualCamera* to = Shot("To", {10, 0, 0}, 5);
        to->lens.fieldOfView = 60.0f;
        // Puts "From" on the screen before the priorities change; without a camera shown first
        // there would be nothing to blend from.
        RigTest::StepAndUpdate(h, *brain);
        to->priority = 20;
        // The update that notices the change already counts its 0.25 s, so Linear starts with
        // 0.25: x 2.5 and a field of view of 45.
        for (float w : c.weights) {
            RigTest::StepAndUpdate(h, *brain);
            EXPECT_NEAR(CameraPosition(*brain).x, 10.0f * w, 1e-4f) << static_cast<int>(c.style);
            EXPECT_NEAR(brain->OutputCamera()->fieldOfView, 40.0f + 20.0f * w, 1e-4f) << static_cast<int>(c.style);
        }
        EXPECT_FALSE(brain->IsBlending());
        EXPECT_EQ(brain->ActiveVirtualCamera(), to);
    }
}

TEST(CameraBrainTest, CustomBlendForAPairAndABlendTurnedBackMidWay) {
    Testing::Harness h;
    h.SetFrameDelta(0.25);
    CameraBrain* brain = MakeBrain(CameraBlendDefinition::Over(CameraBlendDefinition::Style::Linear, 1.0f));
    brain->customBlends = std::make_shared<CameraBlenderSettings>();
    // The entry reads from, to, blend. It replaces the brain's 1 s default for whatever leads to
    // "Finish".
    brain->customBlends->customBlends.push_back({CameraBlenderSettings::AnyCamera, "Finish", CameraBlendDefinition::Cut()});
    VirtualCamera* race = Shot("Race", {0, 0, 0}, 10);
    VirtualCamera* side = Shot("Side", {8, 0, 0}, 0);
    VirtualCamera* finish = Shot("Finish", {0, 0, 50}, 0);
    RigTest::StepAndUpdate(h, *brain);

    side->priority = 11;
    // Two frames pass but the brain is updated once, and it must advance by one frame's time, not
    // by the time since its last update.
    h.Step(2);
    brain->ManualUpdate();  // one update of 0.25 s: a quarter of the way
    RigTest::StepAndUpdate(h, *brain);
    EXPECT_NEAR(CameraPosition(*brain).x, 4.0f, 1e-4f);
    side->priority = 0;  // back to the race camera, from where the screen is now
    // The way back is a new blend over the full 1 s, starting at x 4: a quarter of it gives 4 *
    // 0.75 = 3.
    RigTest::StepAndUpdate(h, *brain);
    EXPECT_NEAR(CameraPosition(*brain).x, 3.0f, 1e-4f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), race);

    // The blend back to Race is still running here, and the cut has to end it at once.
    finish->priority = 11;  // any camera to "Finish" cuts
    RigTest::StepAndUpdate(h, *brain);
    EXPECT_TRUE(CameraPosition(*brain) == Vector3(0, 0, 50));
    EXPECT_FALSE(brain->IsBlending());
}

TEST(CameraBrainTest, UpdatesItselfInLateUpdateUnlessManual) {
    Testing::Harness h;
    CameraBrain* brain = MakeBrain();
    Shot("A", {1, 2, 3}, 10);
    h.Step();
    EXPECT_TRUE(CameraPosition(*brain) == Vector3(0, 0, 0));  // manual: left alone
    brain->updateMethod = CameraBrain::UpdateMethod::LateUpdate;
    h.Step();
    EXPECT_TRUE(CameraPosition(*brain) == Vector3(1, 2, 3));
}

TEST(CameraBrainTest, TimelineShotsOverrideThenTheBrainBlendsBack) {
    Testing::Harness h;
    h.SetFrameDelta(0.25);
    CameraBrain* brain = MakeBrain(CameraBlendDefinition::Over(CameraBlendDefinition::Style::Linear, 1.0f));
    VirtualCamera* race = Shot("Race", {0, 0, 0}, 10);
    VirtualCamera* first = Shot("Intro 1", {0, 10, 0}, 0);
    VirtualCamera* second = Shot("Intro 2", {8, 10, 0}, 0);
    auto track = std::make_shared<CameraShotTrack>();
    // A shot is start, end, camera. Where two overlap, the overlap itself is the blend: at 0.75 s
    // its weight is 0.5, hence x 4. The cameras have priority 0 and still win over Race with 10.
    track->shots = {{0.0, 1.0, first}, {0.5, 2.0, second}};  // the second fades in over 0.5 .. 1.0
    auto timeline = std::make_shared<Timeline>();
    timeline->tracks.push_back(track);
    auto* director = SceneObject::Create("Intro")->AddComponent<TimelineDirector>();
    director->timeline = timeline;
    int stops = 0;
    director->stopped += [&stops](TimelineDirector&) { ++stops; };
    // The binding is looked up by track name and stored by track pointer, so the timeline has to
    // keep the track alive.
    for (const auto& t : timeline->OutputTracks())
        if (t->Name() == CameraShotTrack::DefaultName) director->SetGenericBinding(t.get(), brain);

    director->Play();
    auto frame = [&] {
        // In the other order the brain would show the shot of the frame before.
        h.Step();  // the director advances in Update, the brain after it
        brain->ManualUpdate();
    };
    frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), first);
    EXPECT_TRUE(CameraPosition(*brain) == Vector3(0, 10, 0));
    frame();
    frame();  // 0.75 s: half-way through the overlap
    EXPECT_NEAR(CameraPosition(*brain).x, 4.0f, 1e-4f);
    for (int i = 0; i < 3; ++i) frame();  // 1.5 s
    EXPECT_EQ(brain->ActiveVirtualCamera(), second);
    EXPECT_EQ(stops, 0);
    frame();
    frame();  // 2 s: the last shot shown, the director stops, the brain blends to the race camera
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), race);
    // The eighth frame both ends the timeline and counts as the first 0.25 s of the blend to Race.
    // From (8, 10, 0) a quarter of the way to the origin is (6, 7.5, 0).
    EXPECT_NEAR(CameraPosition(*brain).y, 7.5f, 1e-4f);
    EXPECT_NEAR(CameraPosition(*brain).x, 6.0f, 1e-4f);
}

TEST(CameraBrainTest, DestroyedCamerasAndTargetsLeaveTheScreenWhereItWas) {
    Testing::Harness h;
    h.SetFrameDelta(0.25);
    CameraBrain* brain = MakeBrain(CameraBlendDefinition::Over(CameraBlendDefinition::Style::Linear, 1.0f));
    SceneObject* car = SceneObject::Create("Car");
    VirtualCamera* chase = Shot("Chase", {0, 0, 0}, 10);
    chase->follow = car->GetTransform();
    auto* body = chase->GetSceneObject()->AddComponent<FollowBody>();
    body->followOffset = {0, 2, -5};
    // No damping, so the camera reaches its offset from the car in the first update.
    body->damping = {};
    VirtualCamera* other = Shot("Other", {30, 0, 0}, 5);
    RigTest::StepAndUpdate(h, *brain);
    EXPECT_TRUE(CameraPosition(*brain) == Vector3(0, 2, -5));

    Destroy(car);
    // A destroyed object lives to the end of its frame, so frames must pass before the update can
    // find it gone.
    h.Step(2);
    brain->ManualUpdate();
    EXPECT_TRUE(CameraPosition(*brain) == Vector3(0, 2, -5));  // nothing to follow: it stays

    other->priority = 20;
    h.Step();
    brain->ManualUpdate();  // blending away from the chase camera...
    Destroy(chase->GetSceneObject());
    h.Step(2);
    brain->ManualUpdate();  // ...which is gone: the blend goes on from its last state
    // The two updates since the change make 0.5 s of the 1 s blend: half-way from 0 to 30. The
    // lost camera still counts with the position it last had.
    EXPECT_NEAR(CameraPosition(*brain).x, 15.0f, 1e-4f);
    Destroy(other->GetSceneObject());
    h.Step(2);
    brain->ManualUpdate();
    // A blend cut off by the loss of its target is not finished: x stays at 15 and does not go on
    // to 30.
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_NEAR(CameraPosition(*brain).x, 15.0f, 1e-4f);  // no camera left: the screen holds
}

}  // namespace
