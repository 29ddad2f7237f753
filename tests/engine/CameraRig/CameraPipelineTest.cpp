/*
 * Checks the camera pipeline against hand-worked values: stage order, framing, orbit limits,
 * input, aiming and noise. Tests that look at a final pose create a Testing::Harness, then a brain
 * that is updated by hand and a virtual camera, and add pipeline components to that camera's
 * object. RigTest::StepAndUpdate steps a frame and then runs the brain, so a change to the scene
 * has to come before that call and the reading after it. The orbit axis and the noise profile are
 * also called directly, without a camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/CameraRig/CameraExtension.h"
#include "engine/CameraRig/CameraNoise.h"
#include "engine/CameraRig/FramingBody.h"
#include "engine/CameraRig/LookAtAim.h"
#include "engine/CameraRig/NoiseProfile.h"
#include "engine/CameraRig/OrbitAim.h"
#include "engine/CameraRig/OrbitInputProvider.h"
#include "engine/Core/Random.h"
#include "engine/Input/InputActionAsset.h"
#include "engine/Input/InputSystem.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "tests/engine/CameraRig/RigFixture.h"

using namespace Engine;
using RigTest::CameraPosition;
using RigTest::MakeBrain;
using RigTest::Shot;

namespace {

// Shared by Recorder and StageLogger so that component and extension calls land in one sequence.
// It outlives a test, so a test that compares it must clear it first.
std::vector<std::string> g_log;

// One pipeline component per stage, logging its calls and nudging the state so the order shows.
template <CameraStage S>
class Recorder : public CameraPipelineComponent {
public:
    CameraStage Stage() const override { return S; }
    void PrePipelineMutateCameraState(CameraState&, float) override { g_log.push_back("pre " + Name()); }
    void MutateCameraState(CameraState& state, float) override {
        g_log.push_back(Name());
        if (S == CameraStage::Body) state.RawPosition = {0, 1, 0};
    }
    static std::string Name() { return S == CameraStage::Body ? "body" : S == CameraStage::Aim ? "aim" : "noise"; }
};

class StageLogger : public CameraExtension {
public:
    std::vector<float> deltaTimes;
    void PostPipelineStageCallback(VirtualCameraBase&, CameraStage stage, CameraState& state, float deltaTime) override {
        g_log.push_back("after " + std::to_string(static_cast<int>(stage)));
        if (stage == CameraStage::Finalize) {
            deltaTimes.push_back(deltaTime);
            state.RawPosition.y += 1.0f;  // an effect: part of what is shown, never of the camera's own pose
            state.Lens.fieldOfView += 10.0f;
        }
    }
};

TEST(CameraPipelineTest, StagesRunInOrderAndExtensionsSeeEach) {
    Testing::Harness h;
    h.SetFrameDelta(0.25);
    g_log.clear();
    CameraBrain* brain = MakeBrain();
    VirtualCamera* vcam = Shot("Race", {0, 0, 0}, 10);
    SceneObject* o = vcam->GetSceneObject();
    auto* logger = o->AddComponent<StageLogger>();
    o->AddComponent<Recorder<CameraStage::Noise>>();  // the order of components does not matter
    o->AddComponent<Recorder<CameraStage::Aim>>();
    o->AddComponent<Recorder<CameraStage::Body>>();
    RigTest::StepAndUpdate(h, *brain);
    // The pre calls all come before the first stage. The numbers are CameraStage values; 3 is
    // Finalize, which has no component here and still reaches the extension.
    EXPECT_EQ(g_log, (std::vector<std::string>{"pre body", "pre aim", "pre noise", "body", "after 0", "aim", "after 1",
                                               "noise", "after 2", "after 3"}));
    RigTest::StepAndUpdate(h, *brain);
    EXPECT_EQ(logger->deltaTimes, (std::vector<float>{-1.0f, 0.25f}));  // no previous run at first
    // After two runs y is 1 from the body plus 1 from the effect, and the field of view is 60 +
    // 10. An effect kept in the camera would show 80 by now.
    EXPECT_TRUE(CameraPosition(*brain) == Vector3(0, 2, 0));
    EXPECT_FLOAT_EQ(brain->OutputCamera()->fieldOfView, 70.0f);
    EXPECT_TRUE(o->GetTransform()->Position() == Vector3(0, 1, 0));  // the body's pose only

    // Without a body the effect is added to the object's pose afresh each run, never piling up.
    VirtualCamera* still = Shot("Still", {5, 0, 0}, 20);
    still->GetSceneObject()->AddComponent<StageLogger>();
    // Priority 20 outranks the 10 of "Race" and MakeBrain cuts by default, so the brain shows this
    // camera at once. Effects that piled up would give y = 3.
    for (int i = 0; i < 3; ++i) {
        RigTest::StepAndUpdate(h, *brain);
    }
    EXPECT_TRUE(CameraPosition(*brain) == Vector3(5, 1, 0));
}

// Stands at the origin facing +Z, framed from 5 m back, 1 m above its origin.
struct Framed {
    // Initialisers run in declaration order: body and aim are added to the object of vcam, so vcam
    // must stay above them.
    SceneObject* target = SceneObject::Create("Car");
    VirtualCamera* vcam = Shot("Showroom", {0, 0, 0}, 10);
    FramingBody* body = vcam->GetSceneObject()->AddComponent<FramingBody>();
    OrbitAim* aim = vcam->GetSceneObject()->AddComponent<OrbitAim>();

    Framed() {
        vcam->follow = target->GetTransform();
        body->cameraDistance = 5.0f;
        body->trackedObjectOffset = {0, 1, 0};
        body->xDamping = 1.0f;
        body->yDamping = 0.0f;
        body->zDamping = 0.0f;
        // A maxSpeed of 0 puts the axes in direct mode, so the angles written by the test are used
        // as they are.
        aim->horizontalAxis.maxSpeed = 0.0f;
        aim->verticalAxis.maxSpeed = 0.0f;
    }
};

TEST(CameraPipelineTest, FramingBodyKeepsItsDistanceAndDampsTheFramedPoint) {
    Testing::Harness h;
    h.SetFrameDelta(0.25);
    CameraBrain* brain = MakeBrain();
    Framed f;
    auto frame = [&] { return RigTest::StepAndUpdate(h, *brain); };
    EXPECT_TRUE(frame() == Vector3(0, 1, -5));  // the first run has nothing to damp from

    f.target->GetTransform()->SetPosition({2, 0, 3});
    Vector3 p = frame();
    // Damping leaves exp(-deltaTime / damping) of the gap: with 0.25 s and 1 s, x covers 2 * (1 -
    // 0.7788) = 0.442.
    EXPECT_NEAR(p.x, 2.0f * (1.0f - std::exp(-0.25f)), 1e-4f);  // a quarter of the damping time
    EXPECT_FLOAT_EQ(p.z, -2.0f);                                 // undamped along the view
    p = frame();
    // The steps multiply, exp(-0.25) squared being exp(-0.5), so x is now 0.787.
    EXPECT_NEAR(p.x, 2.0f * (1.0f - std::exp(-0.5f)), 1e-4f);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_NEAR(CameraPosition(*brain).x, 2.0f, 1e-4f);

    // Turning the orbit swings the camera round the framed point at the same distance. The offset is
    // along the camera's own axes (the car keeps its place on screen), so the point sits 1 m along the
    // pitched camera's up: (sin 30, cos 30, 0) when looking along +X and 30 degrees down.
    f.aim->horizontalAxis.value = 90.0f;
    f.aim->verticalAxis.value = 30.0f;
    // One frame is enough although x is still damped: damping works along the camera's axes, and
    // looking along +X its sideways axis is world Z, where the point has not moved.
    p = frame();
    const float s = std::sin(30.0f * Mathf::Deg2Rad), c = std::cos(30.0f * Mathf::Deg2Rad);
    const Vector3 framed{2.0f + s, c, 3.0f};
    // The view direction is (c, -s, 0), so 5 m back from (2.5, 0.866, 3) is (-1.830, 3.366, 3).
    EXPECT_NEAR(p.x, framed.x - 5.0f * c, 1e-4f);
    EXPECT_NEAR(p.y, framed.y + 5.0f * s, 1e-4f);
    EXPECT_NEAR(p.z, 3.0f, 1e-4f);
    EXPECT_TRUE(f.body->TrackedPoint() == framed);
}

// Update adds input * maxSpeed * deltaTime and then wraps or clamps: 170 + 1 * 90 * 0.5 = 215,
// which wraps to 215 - 360 = -145. With a maxSpeed of 0 the input is skipped but the limits still
// hold. A negative deltaTime means there was no previous frame. A NaN input must not reach the
// value, since no later sum would get rid of it.
TEST(CameraPipelineTest, OrbitAxisLimitsAndSpeed) {
    const struct {
        const char* what;
        float value, minValue, maxValue;
        bool wrap;
        float maxSpeed, input, deltaTime, expected;
    } cases[] = {
        {"turns by input at max speed", 0, -180, 180, true, 90, 1, 0.5f, 45},
        {"wraps round past the limit", 170, -180, 180, true, 90, 1, 0.5f, -145},
        {"stops at the upper limit", 0, -10, 45, false, 100, 1, 1.0f, 45},
        {"stops at the lower limit", 0, -10, 45, false, 100, -1, 1.0f, -10},
        {"direct mode ignores input", 30, -10, 45, false, 0, 1, 1.0f, 30},
        {"direct mode still keeps the limits", 60, -10, 45, false, 0, 0, 1.0f, 45},
        {"no previous frame: no turn", 10, -180, 180, true, 90, 1, -1.0f, 10},
        {"a broken input is ignored", 10, -180, 180, true, 90, NAN, 1.0f, 10},
    };
    for (const auto& c : cases) {
        OrbitAxis axis{c.value, c.minValue, c.maxValue, c.wrap, c.maxSpeed};
        axis.inputAxisValue = c.input;
        axis.Update(c.deltaTime);
        EXPECT_NEAR(axis.value, c.expected, 1e-4f) << c.what;
    }
    OrbitAxis axis;
    axis.inputAxisValue = 0.7f;
    axis.Reset();
    EXPECT_FLOAT_EQ(axis.inputAxisValue, 0.0f);
}

TEST(CameraPipelineTest, InputProviderFeedsTheOrbitFromAnAction) {
    Testing::Harness h;
    auto asset = InputActionAsset::FromJson(
        R"({"name": "Look", "maps": [{"name": "Camera", "id": "c", "actions": [{"name": "Orbit", "type": "Value",
            "id": "o", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true}],
            "bindings": [{"name": "", "id": "", "path": "<Gamepad>/leftStick", "interactions": "", "processors": "",
            "groups": "", "action": "Orbit", "isComposite": false, "isPartOfComposite": false}]}], "controlSchemes": []})",
        "Look");
    asset->Enable();
    VirtualCamera* vcam = Shot("Free look", {0, 0, 0}, 10);
    auto* aim = vcam->GetSceneObject()->AddComponent<OrbitAim>();
    auto* provider = vcam->GetSceneObject()->AddComponent<OrbitInputProvider>();
    provider->verticalGain = -2.0f;
    provider->SetAction(asset->FindAction("Orbit"));
    // Set before the step, which carries the action's value to the orbit. The vertical input
    // becomes 0.25 * -2 = -0.5, while the default horizontal gain leaves 0.5 unchanged.
    InputSystem::SetControl("<Gamepad>/leftStick", Vector2{0.5f, 0.25f});
    h.Step();
    EXPECT_FLOAT_EQ(aim->horizontalAxis.inputAxisValue, 0.5f);
    EXPECT_FLOAT_EQ(aim->verticalAxis.inputAxisValue, -0.5f);

    asset.reset();  // the action goes with its asset
    h.Step();
    // The stick is still pushed, so the 0 comes from the lost action; a left-over 0.5 would keep
    // the orbit turning.
    EXPECT_EQ(provider->Action(), nullptr);
    EXPECT_FLOAT_EQ(aim->horizontalAxis.inputAxisValue, 0.0f);
}

TEST(CameraPipelineTest, LookAtAimTurnsTowardsItsTarget) {
    Testing::Harness h;
    h.SetFrameDelta(0.25);
    CameraBrain* brain = MakeBrain();
    SceneObject* car = SceneObject::Create("Car");
    car->GetTransform()->SetPosition({10, 0, 0});
    VirtualCamera* vcam = Shot("Finish", {0, 0, 0}, 10);
    vcam->lookAt = car->GetTransform();
    auto* aim = vcam->GetSceneObject()->AddComponent<LookAtAim>();
    aim->damping = 1.0f;
    RigTest::StepAndUpdate(h, *brain);
    EXPECT_NEAR(brain->GetTransform()->Forward().x, 1.0f, 1e-4f);  // snapped on the first run
    car->GetTransform()->SetPosition({0, 0, 10});
    RigTest::StepAndUpdate(h, *brain);
    // Measured from +X, the old direction, as the target is now a quarter turn away. One frame
    // covers 90 * 0.2212 = 19.9 degrees.
    const float turned = Vector3::Angle(Vector3::right(), brain->GetTransform()->Forward());
    EXPECT_NEAR(turned, 90.0f * (1.0f - std::exp(-0.25f)), 1e-2f);
}

// Each layer is a frequency and an amplitude. The x amplitudes add up to 0.25, the bound the noise
// test uses, and position.z stays empty to show that such an axis gives 0.
std::unique_ptr<NoiseProfile> Shake() {
    auto profile = std::make_unique<NoiseProfile>();
    profile->position.x = {{1.5f, 0.2f}, {7.0f, 0.05f}};
    profile->position.y = {{2.0f, 0.1f}};
    profile->orientation.z = {{0.8f, 3.0f}};
    return profile;
}

// The shaken camera's final poses over a second of frames, from a seeded run.
std::vector<Vector3> ShakenPoses(int seed) {
    Testing::Harness h;
    h.SetFrameDelta(0.1);
    // Seeded before the camera and its noise exist, so that any random number they draw comes from
    // this seed.
    Random::InitState(seed);
    auto profile = Shake();
    CameraBrain* brain = MakeBrain();
    VirtualCamera* vcam = Shot("Shaky", {0, 0, 0}, 10);
    auto* noise = vcam->GetSceneObject()->AddComponent<CameraNoise>();
    // A raw pointer: the local profile owns the data and must outlive the steps below.
    noise->noiseProfile = profile.get();
    noise->amplitudeGain = 2.0f;
    std::vector<Vector3> poses;
    for (int i = 0; i < 10; ++i) {
        RigTest::StepAndUpdate(h, *brain);
        // Positions land at even indices and Euler angles at odd ones, which the caller's second
        // loop relies on.
        poses.push_back(CameraPosition(*brain));
        poses.push_back(brain->GetTransform()->EulerAngles());
    }
    return poses;
}

TEST(CameraPipelineTest, NoiseIsTheSameForTheSameSeedAndTime) {
    const std::vector<Vector3> a = ShakenPoses(7), b = ShakenPoses(7), c = ShakenPoses(8);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x) << i;
        EXPECT_EQ(a[i].y, b[i].y) << i;
        EXPECT_EQ(a[i].z, b[i].z) << i;
    }
    // Equal runs alone would also pass for noise that stands still or ignores the seed, hence
    // these two flags. The step of 2 visits positions only.
    bool differs = false, moves = false;
    for (std::size_t i = 0; i < a.size(); i += 2) {
        differs |= a[i] != c[i];
        moves |= a[i] != a[0];
        EXPECT_LE(std::fabs(a[i].x), 2.0f * 0.25f) << "within the amplitudes times the gain";
        EXPECT_FLOAT_EQ(a[i].z, 0.0f) << "an axis without layers stays still";
    }
    EXPECT_TRUE(differs);
    EXPECT_TRUE(moves);

    const auto profile = Shake();
    const Vector3 offsets{12, -40, 3};
    // Equal time and offsets must give an equal result on a second call, and moving just the x
    // offset by 1 must change it.
    EXPECT_TRUE(profile->EvaluatePosition(0.35f, offsets) == profile->EvaluatePosition(0.35f, offsets));
    EXPECT_FALSE(profile->EvaluatePosition(0.35f, offsets) == profile->EvaluatePosition(0.35f, {13, -40, 3}));
}

TEST(CameraPipelineTest, NoiseProfileReadsItsContentFile) {
    Testing::Harness h;
    Testing::LogCapture log;
    NoiseProfile good;
    good.LoadEditorValues(nlohmann::json::parse(
        R"({"position": {"y": [{"frequency": 2, "amplitude": 0.3}]}, "orientation": {"x": [{"amplitude": 1}]}})"));
    // ASSERT, not EXPECT: indexing an empty vector on the next line would be undefined.
    ASSERT_EQ(good.position.y.size(), 1u);
    EXPECT_FLOAT_EQ(good.position.y[0].frequency, 2.0f);
    EXPECT_FLOAT_EQ(good.orientation.x[0].amplitude, 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    NoiseProfile bad;
    // Named before loading, because the error message quotes the name.
    bad.SetName("Nitro shake");
    bad.LoadEditorValues(nlohmann::json::parse(
        R"({"position": {"x": [{"frequency": "fast"}]}, "orientation": {"z": [{"frequency": 1, "amplitude": 2}]}})"));
    EXPECT_TRUE(bad.position.x.empty());
    EXPECT_EQ(bad.orientation.z.size(), 1u);  // the good channel is still read
    EXPECT_EQ(log.Count(LogLevel::Error, "\"Nitro shake\", member \"position\""), 1);
}

}  // namespace
