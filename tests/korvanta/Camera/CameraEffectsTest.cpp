// The race camera's effects, each worked out from its inputs on a camera that stands still, so the
// state of a rig update is the camera's pose plus what the effects add.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Animation/Tween.h"
#include "engine/CameraRig/NoiseProfile.h"
#include "engine/Core/Mathf.h"
#include "engine/Testing/LogCapture.h"
#include "engine/Storage/Resources.h"
#include "korvanta/Camera/CameraRigAdditiveEffectListener.h"
#include "korvanta/Camera/CameraRigHelper.h"
#include "korvanta/Camera/CameraRigMultipleNoise.h"
#include "korvanta/Camera/CameraRigNitroEffect.h"
#include "korvanta/Camera/CameraRigSlopeEffect.h"
#include "korvanta/Camera/CameraRigSpeedEffect.h"
#include "korvanta/Camera/CameraRigTiltEffect.h"
#include "korvanta/Camera/CameraRigZOffsetByFOVEffect.h"
#include "korvanta/Camera/InOutNoiseEffect.h"
#include "korvanta/Camera/NitroNoiseProfile_SO.h"
#include "korvanta/Camera/NoiseEffect.h"
#include "korvanta/Camera/OffsetEffect.h"
#include "korvanta/Common/FloatVariable.h"
#include "korvanta/Core/EventManager.h"
#include "tests/korvanta/Camera/CameraRigFixture.h"

namespace {

using CameraTesting::CameraRig;
using Engine::AnimationCurve;
using Engine::Keyframe;
using Engine::Quaternion;
using Engine::Vector3;
using namespace Korvanta::Camera;

constexpr float kTolerance = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A shake of one layer per position axis, made in code.
Engine::NoiseProfile* Shake() {
    auto profile = std::make_unique<Engine::NoiseProfile>();
    profile->position.x = {{1.0f, 0.5f}};
    profile->position.y = {{2.0f, 0.25f}};
    return static_cast<Engine::NoiseProfile*>(Engine::Resources::Add("Test Shake", std::move(profile)));
}

// ---------------------------------------------------------------- speed

struct SpeedCase {
    float speed;      // m/s
    float throttle;   // 0..1
    float targetFov;  // degrees: 4 * throttle * multiplierCurve(s) + fovCurve(s) * 2
    float yOffset;    // metres: yOffsetCurve(s)
};

class SpeedEffectFigures : public ::testing::TestWithParam<SpeedCase> {};

// The curves are authored over 0..3 and re-timed for a top speed of 200 m/s when the car spawns:
// the field-of-view curve becomes the line to (200, fovChange), the throttle's multiplier curve
// has its keys at 0, 70, 110 and 200 m/s, the height curve the line to (200, 0.6).
TEST_P(SpeedEffectFigures, WidenAndLiftByTheRetimedCurves) {
    const SpeedCase c = GetParam();
    CameraRig rig;
    auto* speed = rig.Add<CameraRigSpeedEffect>();
    speed->fovChange = 15;
    speed->fovSpeedCurve = AnimationCurve({Keyframe(0, 0, 0.075f, 0.075f), Keyframe(1, 3, 0.075f, 0.075f)});
    speed->accelerationMultiplierSpeedCurve = AnimationCurve({Keyframe(0, 1), Keyframe(1, 0.8f), Keyframe(2, 0.5f), Keyframe(3, 0.2f)});
    speed->yOffsetCurve = AnimationCurve({Keyframe(0, 0, 0.003f, 0.003f), Keyframe(1, 0.6f, 0.003f, 0.003f)});
    speed->accelerationLerpSpeed = 50;  // with 0.02 s frames the throttle is taken at once
    speed->accelerationFovMultiplier = 4;
    speed->speedFovMultiplier = 2;
    speed->fovLerpSpeed = 25;           // half the gap per 0.02 s run
    rig.Wake();
    rig.Run();
    EXPECT_FLOAT_EQ(rig.Run().Lens.fieldOfView, 60.0f) << "nothing before a car";

    rig.SpawnCar(c.speed, c.throttle);
    EXPECT_EQ(speed->fovSpeedCurve[1], Keyframe(200, 15, 0.075f, 0.075f));
    const std::vector<float> times = {0, 70, 110, 200};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(speed->accelerationMultiplierSpeedCurve[i].time, times[static_cast<size_t>(i)]);
    EXPECT_FLOAT_EQ(speed->yOffsetCurve[1].time, 200.0f);

    // Each run closes half the gap to the target.
    const Engine::CameraState& first = rig.Run();
    ASSERT_FLOAT_EQ(rig.car->CurrentSpeed(), c.speed);
    EXPECT_FLOAT_EQ(speed->Acceleration(), c.throttle);
    EXPECT_NEAR(first.Lens.fieldOfView, 60.0f + 0.5f * c.targetFov, kTolerance);
    EXPECT_NEAR(first.RawPosition.y, c.yOffset, kTolerance);
    EXPECT_NEAR(rig.Run().Lens.fieldOfView, 60.0f + 0.75f * c.targetFov, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpeedEffectFigures,
                         ::testing::Values(SpeedCase{0, 1, 4.0f, 0.0f}, SpeedCase{110, 1, 2.0f + 16.5f, 0.33f},
                                           SpeedCase{200, 0.5f, 0.4f + 30.0f, 0.6f}));

TEST(SpeedEffect, ACurveTooShortToRetimeIsLeftAsItIs) {
    CameraRig rig;
    auto* speed = rig.Add<CameraRigSpeedEffect>();
    speed->fovSpeedCurve = AnimationCurve({Keyframe(0, 2)});
    speed->accelerationMultiplierSpeedCurve = AnimationCurve({Keyframe(0, 1), Keyframe(1, 0)});
    speed->yOffsetCurve = AnimationCurve({Keyframe(0, 0), Keyframe(1, 1)});
    rig.Wake();
    rig.SpawnCar(10, 0);
    EXPECT_EQ(speed->fovSpeedCurve, AnimationCurve({Keyframe(0, 2)}));
    EXPECT_EQ(speed->accelerationMultiplierSpeedCurve, AnimationCurve({Keyframe(0, 1), Keyframe(1, 0)}));
    EXPECT_FLOAT_EQ(speed->yOffsetCurve[1].time, 200.0f) << "the curves that have their keys are still re-timed";
}

// ---------------------------------------------------------------- nitro

TEST(NitroEffect, WidensPullsBackAndShakesWhileItBurnsAndTurnsBackFromWhereItStands) {
    // Facing +X and looking down: the pull-back follows the heading only.
    CameraRig rig({0, 0, 0}, Quaternion::Euler(20, 90, 0));
    auto* listener = rig.Add<CameraRigAdditiveEffectListener>();
    auto* nitro = rig.Add<CameraRigNitroEffect>();
    nitro->fovEase = nitro->zOffsetEase = Engine::Ease::Linear;
    nitro->fovDuration = nitro->zOffsetDuration = 0.5f;
    nitro->noiseEffect->inDuration = 0.2f;
    nitro->noiseEffect->outDuration = 0.4f;
    rig.Wake();
    rig.Run(0.125f);

    Korvanta::EventManager::NitroUsing(true);
    ASSERT_EQ(listener->additiveEffects.size(), 1u);
    EXPECT_EQ(listener->additiveEffects[0], nitro->noiseEffect);
    rig.Run(0.125f);
    const Engine::CameraState& burning = rig.Run(0.125f);
    EXPECT_NEAR(nitro->ExtraFovValue(), 5.0f, kTolerance);
    EXPECT_NEAR(nitro->ExtraZOffset(), -0.3f, kTolerance);
    EXPECT_NEAR(burning.Lens.fieldOfView, 65.0f, kTolerance);
    ExpectNear(burning.RawPosition, {-0.3f, 0, 0});

    // Let go half-way: the running tweens end where they stand and new ones turn back from there.
    const auto firstFovTween = nitro->TweenFOV();
    Korvanta::EventManager::NitroUsing(false);
    EXPECT_FALSE(firstFovTween->IsActive());
    EXPECT_TRUE(nitro->noiseEffect->isOut);
    rig.Run(0.125f);
    rig.Run(0.125f);
    EXPECT_NEAR(nitro->ExtraFovValue(), 2.5f, kTolerance);
    EXPECT_NEAR(nitro->ExtraZOffset(), -0.15f, kTolerance);
    EXPECT_EQ(listener->additiveEffects.size(), 1u) << "the out-phase lasts 0.4 s";

    // A new burn during the out-phase starts the one shake over, in its in-phase, listed once.
    Korvanta::EventManager::NitroUsing(true);
    EXPECT_FALSE(nitro->noiseEffect->isOut);
    EXPECT_EQ(listener->additiveEffects.size(), 1u);
    Korvanta::EventManager::NitroUsing(false);
    for (int i = 0; i < 3; ++i) rig.Run(0.125f);
    EXPECT_EQ(listener->additiveEffects.size(), 1u) << "0.375 s of the out-phase";
    rig.Run(0.125f);
    EXPECT_TRUE(listener->additiveEffects.empty()) << "dropped once its out-phase is over";
}

TEST(NitroEffect, WithoutAListenerItStillWidensTheView) {
    CameraRig rig;
    Engine::Testing::LogCapture log;
    auto* nitro = rig.Add<CameraRigNitroEffect>();
    nitro->fovDuration = nitro->zOffsetDuration = 0;
    rig.Wake();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    Korvanta::EventManager::NitroUsing(true);
    rig.Run();
    EXPECT_NEAR(rig.Run().Lens.fieldOfView, 70.0f, kTolerance);
}

// ---------------------------------------------------------------- slope

struct SlopeCase {
    const char* name;
    float pitch;      // degrees, as the vehicle's local Euler angle gives it
    float minAngle, maxAngle;
    float target;     // metres the curve gives
};

class SlopeEffectFigures : public ::testing::TestWithParam<SlopeCase> {};

// The curve is the line from -1 m at t 0 to 1 m at t 1, clamped beyond: t = (pitch - min) / (max - min).
TEST_P(SlopeEffectFigures, RaisesTheCameraByTheCurveAtTheVehiclesPitch) {
    const SlopeCase c = GetParam();
    CameraRig rig;
    auto* slope = rig.Add<CameraRigSlopeEffect>();
    slope->minAngle = c.minAngle;
    slope->maxAngle = c.maxAngle;
    slope->yAdditionalOffsetForCarXRotationCurve = AnimationCurve::Linear(0, -1, 1, 1);
    rig.Wake();
    auto* vehicle = Engine::SceneObject::Create("Vehicle");
    vehicle->GetTransform()->SetRotation(Quaternion::Euler(c.pitch, 30, 0));
    vehicle->AddComponent<Korvanta::VehicleManager>();  // announces itself
    EXPECT_FLOAT_EQ(rig.Run(0.25f).RawPosition.y, 0.0f) << "the camera's first run (no previous one) moves nothing";
    EXPECT_NEAR(rig.Run(0.25f).RawPosition.y, 0.25f * c.target, kTolerance) << "a quarter of the gap in a quarter second";
    EXPECT_NEAR(slope->ExtraYOffsetValue(), 0.25f * c.target, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Pitches, SlopeEffectFigures,
                         ::testing::Values(SlopeCase{"NoseUp350IsMinus10", 350, -20, 20, -0.5f}, SlopeCase{"NoseDown10", 10, -20, 20, 0.5f},
                                           SlopeCase{"BeyondTheRangeTheCurveEndDecides", 30, -20, 20, 1.0f},
                                           SlopeCase{"AnEmptyRangeReadsTheCurveAtItsStart", 10, 5, 5, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- noise

TEST(NoiseEffect, ShakesByItsCurvesTimesTheMultiplierAndGetsItsLastTickInTheRunItEnds) {
    CameraRig rig;
    auto* listener = rig.Add<CameraRigAdditiveEffectListener>();
    rig.Wake();
    rig.Run(0.25f);
    auto shake = std::make_shared<NoiseEffect>();
    shake->noiseSettings = Shake();
    shake->duration = 1.0f;
    shake->amplitudeGainAnimationCurve = AnimationCurve::Linear(0, 0, 1, 1);
    shake->frequencyGainAnimationCurve = AnimationCurve::Constant(0, 1, 2);
    shake->Multiplier = 2;
    listener->AddEffect(shake);
    for (float v : {shake->noiseOffsets.x, shake->noiseOffsets.y, shake->noiseOffsets.z}) {
        EXPECT_EQ(v, std::floor(v));
        EXPECT_GE(v, -10000.0f);
        EXPECT_LT(v, 10000.0f);
    }
    // After t seconds: amplitude 2 * t, noise time 2 * t.
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
        const Engine::CameraState& s = rig.Run(0.25f);
        ExpectNear(s.PositionCorrection, shake->noiseSettings->EvaluatePosition(2 * t, shake->noiseOffsets) * (2 * t));
        EXPECT_NEAR(shake->noiseTime, 2 * t, kTolerance);
    }
    EXPECT_TRUE(listener->additiveEffects.empty());
    ExpectNear(rig.Run(0.25f).PositionCorrection, {});
}

// The gains of the in/out shake over its life: rising over the in-phase, held after it, then under
// the level it was left at while the out-phase fades.
TEST(InOutNoiseEffect, HoldsItsInPhaseUntilExitThenFadesBelowWhereItWasLeft) {
    InOutNoiseEffect e;
    e.inDuration = 0.5f;
    e.inAmplitudeGainAnimationCurve = AnimationCurve::Linear(0, 0, 1, 1);
    e.inFrequencyGainAnimationCurve = AnimationCurve::Linear(0, 1, 1, 3);
    e.outDuration = 1.0f;
    e.outAmplitudeGainAnimationCurve = AnimationCurve::Linear(0, 2, 1, 0);  // starts above the in-phase's level
    e.outFrequencyGainAnimationCurve = AnimationCurve::Constant(0, 1, 5);
    e.Init();
    Engine::CameraState state;
    struct Step {
        float dt;  // seconds
        float amplitude, frequency;
        bool completed;
    };
    auto check = [&](const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            e.Tick(state, s.dt);
            float f = 0, a = 0;
            e.GetValues(s.dt, f, a);
            EXPECT_NEAR(a, s.amplitude, kTolerance) << "at " << e.TimeElapsed << " s";
            EXPECT_NEAR(f, s.frequency, kTolerance) << "at " << e.TimeElapsed << " s";
            EXPECT_EQ(e.IsCompleted(), s.completed) << "at " << e.TimeElapsed << " s";
        }
    };
    check({{0.25f, 0.5f, 2, false}, {0.25f, 1, 3, false}, {5.0f, 1, 3, false}});
    e.Exit();
    EXPECT_FLOAT_EQ(e.cacheAmplitude, 1.0f);
    EXPECT_FLOAT_EQ(e.cachedFrequency, 3.0f);
    check({{0.25f, 1.0f, 3, false}, {0.5f, 0.5f, 3, false}, {0.25f, 0, 3, true}});
    e.Init();
    EXPECT_FALSE(e.isOut);
    EXPECT_FALSE(e.IsCompleted());
}

TEST(InOutNoiseEffect, APhaseOfNoLengthReadsItsCurvesEnd) {
    InOutNoiseEffect e;
    e.inAmplitudeGainAnimationCurve = AnimationCurve::Linear(0, 0, 1, 0.7f);
    e.Init();
    Engine::CameraState state;
    e.Tick(state, 0);  // a paused frame: no time at all
    float f = 0, a = 0;
    e.GetValues(0, f, a);
    EXPECT_FLOAT_EQ(a, 0.7f);
    EXPECT_TRUE(std::isfinite(state.PositionCorrection.x));
}

TEST(MultipleNoise, ShakesBySpeedOnceACarHasSpawned) {
    CameraRig rig;
    auto* noise = rig.Add<CameraRigMultipleNoise>();
    noise->defaultNoise.noiseSettings = Shake();
    noise->defaultNoise.noiseOffsets = {3, 5, 7};
    noise->speedAmplitudeGainAnimationCurve = AnimationCurve::Linear(0, 0, 100, 1);
    noise->speedFrequencyGainAnimationCurve = AnimationCurve::Constant(0, 100, 1.5f);
    rig.Wake();
    rig.Run();
    ExpectNear(rig.Run().PositionCorrection, {});
    EXPECT_FLOAT_EQ(noise->defaultNoise.noiseTime, 0.0f);

    rig.SpawnCar(40, 0);
    rig.Run();
    const float before = noise->defaultNoise.noiseTime;
    const Engine::CameraState& s = rig.Run();
    EXPECT_NEAR(noise->defaultNoise.noiseTime, before + 1.5f * 0.02f, kTolerance);
    ExpectNear(s.PositionCorrection, noise->defaultNoise.noiseSettings->EvaluatePosition(noise->defaultNoise.noiseTime, {3, 5, 7}) * 0.4f);
}

// ---------------------------------------------------------------- offset, tilt, z offset by FOV

TEST(OffsetEffect, PushesAlongTheCameraHeadingByItsCurve) {
    CameraRig rig({1, 2, 3}, Quaternion::Euler(-30, -90, 10));  // facing -X, looking up and rolled
    auto* listener = rig.Add<CameraRigAdditiveEffectListener>();
    rig.Wake();
    rig.Run(0.25f);
    auto push = std::make_shared<OffsetEffect>();
    push->duration = 1.0f;
    push->effectCurve = AnimationCurve::Linear(0, 0, 1, 1);
    push->direction = {0, 1, 2};  // up and ahead
    push->Multiplier = 3;
    listener->AddEffect(push);
    ExpectNear(rig.Run(0.25f).RawPosition, Vector3(1 - 1.5f, 2 + 0.75f, 3));
    EXPECT_FALSE(push->IsCompleted());
}

struct TiltCase {
    const char* name;
    float angle;     // the shared tilt value, degrees
    float limit;     // degrees
    float startRoll; // degrees the effect has reached before
    float roll;      // degrees after one run at a quarter of the gap
};

class TiltEffectFigures : public ::testing::TestWithParam<TiltCase> {};

TEST_P(TiltEffectFigures, TurnsTheRollByTheShortestWayAndKeepsPitchAndYaw) {
    const TiltCase c = GetParam();
    CameraRig rig({}, Quaternion::Euler(10, 30, 5));
    auto* tilt = rig.Add<CameraRigTiltEffect>();
    auto* shared = static_cast<Korvanta::Common::FloatVariable*>(
        Engine::Resources::Add("Test Tilt", std::make_unique<Korvanta::Common::FloatVariable>()));
    tilt->tiltAngle = shared;
    tilt->SetAngleLimit(c.limit);
    rig.Wake();
    rig.Run();
    // Reach the start roll at once (the whole gap in one run), then a quarter of the gap per run.
    shared->SetValue(-c.startRoll);
    tilt->SetSmoothTime(50);
    rig.Run();
    ASSERT_NEAR(tilt->PreviousZ(), std::clamp(c.startRoll, -c.limit, c.limit), kTolerance);
    shared->SetValue(c.angle);
    tilt->SetSmoothTime(12.5f);
    const Vector3 e = rig.Run().RawOrientation.EulerAngles();
    EXPECT_NEAR(tilt->PreviousZ(), c.roll, kTolerance);
    EXPECT_NEAR(e.x, 10, 1e-2f);
    EXPECT_NEAR(e.y, 30, 1e-2f);
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(e.z, c.roll), 0, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Rolls, TiltEffectFigures,
                         ::testing::Values(TiltCase{"MinusFortyToFortyThroughZero", -40, 40, -40, -40 + 80 * 0.25f},
                                           TiltCase{"LimitedToFortyEitherWay", -90, 40, 0, 40 * 0.25f},
                                           TiltCase{"ThroughOneEightyNotBackRound", 170, 180, 170, 170 + 20 * 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TiltEffect, WithoutASharedAngleTheRollIsLevelled) {
    CameraRig rig({}, Quaternion::Euler(0, 0, 25));
    auto* tilt = rig.Add<CameraRigTiltEffect>();
    tilt->SetSmoothTime(50);
    rig.Wake();
    rig.Run();
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(rig.Run().RawOrientation.EulerAngles().z, 0), 0, 1e-2f);
}

struct ZOffsetCase {
    const char* name;
    float minFov, maxFov;
    float nitroFov;  // degrees the body stage adds to the lens of 60
    float t;         // what the curve is read at
};

class ZOffsetByFovFigures : public ::testing::TestWithParam<ZOffsetCase> {};

// The finalize stage reads the field of view after the body stage's additions (here the nitro's)
// and moves the camera along its heading by the curve 1 + 2t, a quarter of the gap per quarter second.
TEST_P(ZOffsetByFovFigures, MovesAlongTheHeadingByTheFinalFieldOfView) {
    const ZOffsetCase c = GetParam();
    CameraRig rig({}, Quaternion::Euler(15, 90, 0));
    rig.Add<CameraRigAdditiveEffectListener>();
    auto* nitro = rig.Add<CameraRigNitroEffect>();
    nitro->FovAddition = c.nitroFov;
    nitro->NitroZOffset = 0;
    nitro->fovDuration = 0;
    auto* z = rig.Add<CameraRigZOffsetByFOVEffect>();
    z->minFOV = c.minFov;
    z->maxFOV = c.maxFov;
    z->zOffsetCurve = AnimationCurve::Linear(0, 1, 1, 3);
    rig.Wake();
    Korvanta::EventManager::NitroUsing(true);
    rig.Run(0.25f);
    const Engine::CameraState& s = rig.Run(0.25f);
    const float offset = 0.25f * (1 + 2 * c.t);
    EXPECT_NEAR(z->ExtraZOffsetValue(), offset, kTolerance);
    ExpectNear(s.RawPosition, {offset, 0, 0});
}

INSTANTIATE_TEST_SUITE_P(Ranges, ZOffsetByFovFigures,
                         ::testing::Values(ZOffsetCase{"HalfWay", 60, 80, 10, 0.5f}, ZOffsetCase{"WiderThanTheRange", 60, 80, 40, 1.0f},
                                           ZOffsetCase{"EqualBoundsReadTheStart", 70, 70, 10, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraRigHelper, TheYawOnlyTurnKeepsTheHeadingAndDropsPitchAndRoll) {
    const Quaternion q = CameraRigHelper::GetYAxisOnlyQuaternion(Quaternion::Euler(35, 250, -20));
    ExpectNear(q * Vector3::forward(), Quaternion::Euler(0, 250, 0) * Vector3::forward());
    ExpectNear(q * Vector3::up(), Vector3::up());
}

// ---------------------------------------------------------------- noise profile assets

TEST(NitroNoiseProfileAsset, HandsOutItsIdAndGainLimitsWithGainsAtZero) {
    Engine::Testing::Harness harness;
    Content::RegisterAll();
    Engine::Testing::LogCapture log;
    auto* asset = Engine::Resources::Load<NitroNoiseProfile_SO>("Cameras/NitroShakeProfile");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_NE(asset->NoiseSettingsSO(), nullptr);
    EXPECT_EQ(asset->amplitudeInEase, Engine::Ease::OutQuad);
    const NoiseProfileValues v = asset->GetNoiseProfileValues();
    EXPECT_EQ(v.id, asset->Id());
    EXPECT_FLOAT_EQ(v.maxAmplitudeGain, asset->maxAmplitudeGain);
    EXPECT_FLOAT_EQ(v.frequencyGainFactor, asset->frequencyGainFactor);
    EXPECT_FLOAT_EQ(v.amplitudeGain, 0.0f);
    EXPECT_FLOAT_EQ(v.frequencyGain, 0.0f);
}

}  // namespace
