// A car and a trailer floating side by side (no gravity, nothing under them), so that the hitch's
// own pull, the wheels' torques and the lamps show without a road in the way.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/PhysicsLayers.h"
#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/ConfigurableJoint.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/WheelCollider.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/TrailerController.h"
#include "orvik/GamePlay/VehicleComponents/CarLighting.h"
#include "orvik/GamePlay/VehicleComponents/LightObject.h"
#include "tests/orvik/GamePlay/TestCar.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Orvik::CarController;
using Orvik::CarLighting;
using Orvik::CarLightType;
using Orvik::LightObject;
using Orvik::TrailerController;
using Orvik::TurnsStates;

constexpr int kConnectorLayer = Content::PhysicsLayers::TrailerConnector;  // meets the vehicles' layer only
// Also the divisor in WheelBrake, which turns a torque back into a share from 0 to 1.
constexpr float kMaxBrake = 1000.0f;  // N·m per trailer wheel
constexpr float kDt = 0.02f;          // s

// A car whose engine, gearbox and pedals the test sets: its physics step only measures the body.
class HandCar : public CarController {
public:
    // Calls the grandparent's step directly and so skips CarController's own. The gear and brake a
    // test sets are therefore still in place when the trailer reads them.
    void FixedUpdate() override { VehicleController::FixedUpdate(); }
};

// Without gravity or drag a body keeps its speed until a joint, a contact or a wheel changes it,
// which lets the tests work out distances as speed times time. The collider and the drawn box
// share one size.
Engine::Rigidbody* FloatingBody(SceneObject& root, float mass, const Vector3& size) {
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(mass);
    body->SetUseGravity(false);
    body->SetDrag(0);
    body->SetAngularDrag(0);
    root.AddComponent<Engine::BoxCollider>()->SetSize(size);
    OrvikTesting::MeshBox("Body", root.GetTransform(), size, Vector3::zero());
    return body;
}

// One lamp of each group under `root`, and the lighting over them.
void AddLamps(SceneObject& root) {
    // Build calls this while the root is still inactive, so the lighting wakes only after its
    // lamps hang below it.
    root.AddComponent<CarLighting>();
    for (CarLightType type : {CarLightType::Main, CarLightType::Brake, CarLightType::TurnLeft, CarLightType::TurnRight,
                              CarLightType::Reverse}) {
        auto* o = SceneObject::Create("Lamp", root.GetTransform());
        // Each lamp gets materials of its own, so lighting one cannot change the look of another.
        o->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({std::make_shared<Engine::Material>("Glass")});
        auto* lamp = o->AddComponent<LightObject>();
        lamp->CarLightType = type;
        lamp->OnLightMaterial = std::make_shared<Engine::Material>("Lit");
    }
}

// Searches the whole tree under the root instead of the lighting's groups, so a lamp of any kind
// counts. A root without lamps gives false.
bool AnyLit(const SceneObject& root) {
    for (LightObject* lamp : root.GetComponentsInChildren<LightObject>())
        if (lamp->LightIsOn) return true;
    return false;
}

struct HitchOptions {
    // Also sets the length of the connector's trigger, so a wider gap still leaves the trailer in
    // reach.
    float gap = 1.0f;  // m between the two connectors, the trailer straight behind the car
    bool carLamps = true, trailerLamps = true, supportLeg = true;
};

// The car's hitch point is 2.3 m behind its middle; the trailer's is 1.5 m ahead of its own middle,
// with the connector's trigger around it reaching the car's rear.
class Hitch : public ::testing::Test {
public:
    // Puts the scene together as a plain call instead of SetUp, so that each test can choose its
    // options. Car and trailer are each built inactive, wired up and then activated, so their
    // components wake with all references set.
    void Build(const HitchOptions& o = {}) {
        Content::RegisterAll();
        auto* carRoot = SceneObject::Create("Car");
        carRoot->SetLayer(Content::PhysicsLayers::Vehicle);
        carRoot->SetActive(false);
        FloatingBody(*carRoot, 1000, {1.8f, 0.6f, 4.0f});
        car = carRoot->AddComponent<HandCar>();
        car->Gearbox.GearsRatio = {3, 2, 1};
        // A mask with a single bit, the one numbered by the connector layer. It must name the same
        // layer that the connector object is given below.
        car->TrailerConnectorMask = 1 << kConnectorLayer;
        auto* hitch = SceneObject::Create("Hitch", carRoot->GetTransform());
        // The body box is 4 m long and ends at z = -2.0, so the hitch point stands 0.3 m clear of
        // it.
        hitch->GetTransform()->SetLocalPosition({0, 0, -2.3f});
        car->TrailerConnectorPosition = hitch->GetTransform();
        if (o.carLamps) AddLamps(*carRoot);
        carRoot->SetActive(true);

        trailerRoot = SceneObject::Create("Trailer");
        // With a gap of 1 m this is z = -4.8. The connector, 1.5 m further forward, is then at
        // -3.3, exactly 1 m behind the hitch point at -2.3.
        trailerRoot->GetTransform()->SetPosition({0, 0, -2.3f - o.gap - 1.5f});
        trailerRoot->SetActive(false);
        trailerBody = FloatingBody(*trailerRoot, 300, {2.0f, 0.6f, 2.4f});
        trailer = trailerRoot->AddComponent<TrailerController>();
        auto* connector = SceneObject::Create("Connector", trailerRoot->GetTransform());
        connector->GetTransform()->SetLocalPosition({0, 0, 1.5f});
        connector->SetLayer(kConnectorLayer);
        auto* reach = connector->AddComponent<Engine::BoxCollider>();
        reach->SetIsTrigger(true);
        // Half the length is gap + 0.6, so the front end lies at z = -1.7 for every gap, 0.3 m
        // inside the car's rear at -2.0. For a gap of 1 m the trigger is 3.2 m long.
        reach->SetSize({1.0f, 1.0f, 2.0f * o.gap + 1.2f});
        trailer->TrailerConnectorPosition = connector->GetTransform();
        if (o.supportLeg) {
            auto* leg = SceneObject::Create("Support", trailerRoot->GetTransform());
            leg->GetTransform()->SetLocalPosition({0, -0.8f, 1.2f});
            trailer->TrailerSupportObject = leg;
            // The same place the leg is created at, so it has nowhere to go until a hitch raises
            // its target by 0.5 m.
            trailer->DisconnectedSupportPosition = {0, -0.8f, 1.2f};
            trailer->ConnectedSupportPosition = {0, -0.3f, 1.2f};
        }
        for (float x : {-0.9f, 0.9f}) {
            auto* w = SceneObject::Create("Wheel", trailerRoot->GetTransform());
            w->GetTransform()->SetLocalPosition({x, -0.2f, -0.5f});
            w->AddComponent<Engine::WheelCollider>()->SetRadius(0.3f);
            // Left unscripted, so it behaves as the real wheel. The collider is added first, so it
            // is there when the wheel component arrives.
            auto* wheel = w->AddComponent<OrvikTesting::ScriptedWheel>();
            wheel->MaxBrakeTorque = kMaxBrake;
            trailer->Wheels.emplace_back(wheel);
        }
        if (o.trailerLamps) AddLamps(*trailerRoot);
        trailerRoot->SetActive(true);
        car->OnConnectTrailer += Engine::Delegate<void()>([this] { ++announced; });
        // The order matters: the physics step detects the overlap, and only after it can a test
        // ask whether the trailer is in reach.
        harness.StepFixed(1);  // the connector's trigger meets the car
        harness.Step();
    }

    // Starts at the gap option and falls towards 0 as the hitch closes.
    float Gap() const {
        return Vector3::Distance(car->TrailerConnectorPosition->Position(), trailer->TrailerConnectorPosition->Position());
    }
    // The first wheel stands for both, which are built alike.
    Orvik::Wheel* TrailerWheel() const { return trailer->Wheels[0].Get(); }
    float WheelMotor() const { return TrailerWheel()->WheelCollider->MotorTorque(); }
    float WheelBrake() const { return TrailerWheel()->CurrentBrakeTorque / kMaxBrake; }

    Engine::Testing::Harness harness;
    // These pointers are null until Build has run, and the scene owns what they point to.
    CarController* car = nullptr;
    SceneObject* trailerRoot = nullptr;
    Engine::Rigidbody* trailerBody = nullptr;
    TrailerController* trailer = nullptr;
    // Counts the car's trailer announcements, which come for a hitch and an unhitch alike. One
    // round trip makes 2.
    int announced = 0;
};

TEST_F(Hitch, TheConnectorsTriggerPutsTheTrailerInReachAndARequestHitchesIt) {
    Build();
    EXPECT_TRUE(car->CanConnectTrailer());
    EXPECT_EQ(car->NearestTrailer(), trailer);
    EXPECT_EQ(trailer->SupportTargetPos, trailer->DisconnectedSupportPosition);

    // One request serves both directions: it hitches when the car is free and unhitches when it is
    // towing.
    car->TryConnectDisconnectTrailer();
    EXPECT_EQ(car->ConnectedTrailer(), trailer);
    EXPECT_EQ(trailer->ConnectedToCar.Get(), car);
    ASSERT_TRUE(trailer->ConfigurableJoint);
    EXPECT_EQ(trailer->ConfigurableJoint->ConnectedBody(), car->RB());
    EXPECT_EQ(trailer->SupportTargetPos, trailer->ConnectedSupportPosition);
    EXPECT_TRUE(trailer->AfterJointCreate);
    EXPECT_EQ(announced, 1);

    car->TryConnectDisconnectTrailer();
    EXPECT_EQ(car->ConnectedTrailer(), nullptr);
    EXPECT_EQ(trailer->ConnectedToCar.Get(), nullptr);
    EXPECT_EQ(announced, 2) << "announced after the unhitch too";
    // The links between car and trailer are already cleared, but the joint itself is still alive
    // at this point, so a reference is taken to see it go.
    Engine::Ref<Engine::ConfigurableJoint> joint = trailer->ConfigurableJoint;
    harness.StepFixed(1);
    harness.Step();
    EXPECT_FALSE(joint) << "the joint goes at the next physics step";
    EXPECT_FALSE(trailer->AfterJointCreate);
    EXPECT_TRUE(car->CanConnectTrailer()) << "still in reach, ready to hitch again";
}

TEST_F(Hitch, TheHitchClosesAtItsConnectSpeedWhileTheTrailerIsHeldThenBrakesWithTheCar) {
    Build();
    car->TryConnectDisconnectTrailer();
    Engine::ConfigurableJoint* joint = trailer->ConfigurableJoint.Get();
    ASSERT_NE(joint, nullptr);
    // The joint starts with a limit equal to the present distance between the connectors, so
    // hitching causes no jerk.
    EXPECT_NEAR(joint->LinearLimit().limit, 1.0f, 1e-3f);
    // The limit shrinks by the share dt x ConnectSpeed = 4 % per step: 1, 0.96, 0.9216 ...
    std::vector<float> limits;
    int steps = 0;
    // The cap of 200 steps ends the loop if the limit never reaches 0; the step count checked
    // below would then fail.
    while (joint->LinearLimit().limit > 0.0f && steps < 200) {
        harness.StepFixed(1);
        ++steps;
        if (steps <= 2) limits.push_back(joint->LinearLimit().limit);
        // Closing, the wheels roll freely.
        EXPECT_EQ(WheelBrake(), 0.0f);
    }
    ASSERT_EQ(limits.size(), 2u);
    EXPECT_NEAR(limits[0], 0.96f, 1e-3f);
    EXPECT_NEAR(limits[1], 0.9216f, 1e-3f);
    // 0.96^113 is the last limit of 0.01 or more; the step after it is 0.
    EXPECT_NEAR(steps, 114, 1);
    EXPECT_LT(Gap(), 0.05f) << "the hitch has pulled the two connectors together";
    // The flag is set from the hitch until the limit has closed, and marks the phase in which the
    // car's brake is not yet passed on.
    EXPECT_FALSE(trailer->AfterJointCreate);

    // Hitched: the car's brake, and rolling torque only in gear.
    struct Case {
        int gear;
        float carBrake;
        float motor, brake;
    } cases[] = {{1, 0.4f, TrailerController::RollingTorque, 0.4f}, {0, 0.0f, 0.0f, 0.0f}, {-1, 1.0f, TrailerController::RollingTorque, 1.0f}};
    // Gear 1 with brake 0.4 gives the rolling torque and 0.4 on the trailer. Neutral gives no
    // torque, and gear -1 gets the same torque as gear 1, sign included.
    for (const Case& c : cases) {
        car->SetCurrentGear(c.gear);
        car->CurrentBrake = c.carBrake;
        // The trailer copies the car's state in its physics step, so one step must pass before its
        // wheels are read.
        harness.StepFixed(1);
        EXPECT_FLOAT_EQ(WheelMotor(), c.motor) << c.gear;
        EXPECT_FLOAT_EQ(WheelBrake(), c.brake) << c.gear;
    }
}

TEST_F(Hitch, AFreeTrailerHoldsItselfWithFullBrakeAndItsLegMovesAtOneMetrePerSecond) {
    Build();
    harness.StepFixed(1);
    EXPECT_EQ(WheelMotor(), 0.0f);
    EXPECT_EQ(WheelBrake(), 1.0f);

    car->TryConnectDisconnectTrailer();
    Engine::Transform* leg = trailer->TrailerSupportObject->GetTransform();
    // 10 steps of 0.02 s at 1 m/s lift the leg 0.2 m, from -0.8 to -0.6.
    harness.StepFixed(10);  // 0.2 s
    EXPECT_NEAR(leg->LocalPosition().y, -0.8f + 0.2f, 1e-4f);
    // After 30 steps the leg could have risen 0.6 m to -0.2, but the target lies at -0.3 and it
    // does not overshoot.
    harness.StepFixed(20);
    EXPECT_NEAR(leg->LocalPosition().y, -0.3f, 1e-6f) << "and stops at its target";
}

TEST_F(Hitch, UnhitchedTheTrailersLampsGoOutAndTheCarsCommandsNoLongerReachThem) {
    Build();
    auto* carLighting = car->GetComponent<CarLighting>();
    auto* trailerLighting = trailerRoot->GetComponent<CarLighting>();
    car->TryConnectDisconnectTrailer();
    EXPECT_EQ(carLighting->AdditionalLighting.Get(), trailerLighting);
    // Only the car's lighting is given commands. A lit lamp on the trailer therefore shows that
    // they are passed on.
    carLighting->SwitchMainLights();
    carLighting->TurnsEnable(TurnsStates::Right);
    EXPECT_TRUE(trailerLighting->MainLights[0]->LightIsOn);

    car->TryConnectDisconnectTrailer();
    EXPECT_EQ(carLighting->AdditionalLighting.Get(), nullptr);
    EXPECT_FALSE(AnyLit(*trailerRoot));
    EXPECT_EQ(trailerLighting->CurrentTurnsState, TurnsStates::Off);
    // The car is commanded again after the unhitch, and time is allowed to pass, so that a signal
    // still linked to the trailer would have a chance to show.
    carLighting->SwitchMainLights();
    carLighting->SwitchMainLights();
    carLighting->TurnsEnable(TurnsStates::Alarm);
    harness.StepSeconds(1.2);
    EXPECT_FALSE(AnyLit(*trailerRoot));
}

// Hitched while the car signals, the trailer takes the signal: the next press ends both.
TEST_F(Hitch, ATrailerHitchedWhileTheCarSignalsTakesTheSignal) {
    Build();
    auto* carLighting = car->GetComponent<CarLighting>();
    auto* trailerLighting = trailerRoot->GetComponent<CarLighting>();
    // Signalling starts before the hitch, so the trailer can only learn of it from the hitch
    // itself.
    carLighting->TurnsEnable(TurnsStates::Left);
    car->TryConnectDisconnectTrailer();
    EXPECT_EQ(trailerLighting->CurrentTurnsState, TurnsStates::Left);
    EXPECT_TRUE(trailerLighting->LeftTurnLights[0]->LightIsOn);
    // Asking for the state that is already active switches it off, and the trailer follows because
    // it was brought to the same state.
    carLighting->TurnsEnable(TurnsStates::Left);
    EXPECT_EQ(trailerLighting->CurrentTurnsState, TurnsStates::Off);
    harness.StepSeconds(1.2);
    EXPECT_FALSE(trailerLighting->LeftTurnLights[0]->LightIsOn);
}

TEST(HitchWithoutParts, ALampLessSideOrAMissingLegLeavesTheHitchWorking) {
    struct Case {
        bool carLamps, trailerLamps, supportLeg;
    } cases[] = {{false, true, true}, {true, false, true}, {false, false, false}};
    for (const Case& c : cases) {
        // A fresh fixture per case, so that every combination starts in its own scene. TestBody is
        // pure virtual in the test base class and needs a body before the struct can be created.
        struct Run : Hitch {
            void TestBody() override {}
        } run;
        // Must exist before Build, because the error about the missing leg is logged while the
        // trailer is being set up.
        Engine::Testing::LogCapture log;
        run.Build({1.0f, c.carLamps, c.trailerLamps, c.supportLeg});
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, "[Trailer] trailer without TrailerSupportObject"), c.supportLeg ? 0 : 1);
        run.car->TryConnectDisconnectTrailer();
        run.harness.StepFixed(2);
        run.car->TryConnectDisconnectTrailer();
        run.harness.StepFixed(2);
        EXPECT_EQ(run.car->ConnectedTrailer(), nullptr);
        // Both requests are announced even where lamps or leg are missing.
        EXPECT_EQ(run.announced, 2);
        // Counts errors of every text, so the missing leg's message is the only one allowed.
        // Missing lamps log none.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.supportLeg ? 0 : 1) << c.carLamps << c.trailerLamps;
        // In the cases without car lamps there is no CarLighting on the car at all.
        if (auto* lighting = run.car->GetComponent<CarLighting>()) {
            EXPECT_EQ(lighting->AdditionalLighting.Get(), nullptr);
        }
    }
}

TEST_F(Hitch, ABrokenJointUnhitchesThroughTheCar) {
    Build();
    car->TryConnectDisconnectTrailer();
    // Closing takes about 114 steps, so 120 leave the limit at 0 before the joint is made
    // breakable.
    harness.StepFixed(120);  // settled
    ASSERT_TRUE(trailer->ConfigurableJoint);
    trailer->ConfigurableJoint->SetBreakForce(50.0f);  // N
    car->RB()->SetVelocity({0, 0, 5});  // a sudden pull far beyond 50 N
    // The physics steps let the joint break and the plain step lets the removal finish.
    harness.StepFixed(3);
    harness.Step();
    EXPECT_FALSE(trailer->ConfigurableJoint);
    EXPECT_EQ(car->ConnectedTrailer(), nullptr);
    EXPECT_EQ(trailer->ConnectedToCar.Get(), nullptr);
    // The second announcement comes from the break, which ends the tow the same way a request
    // would.
    EXPECT_EQ(announced, 2);
    harness.StepFixed(1);
    // Free again, the trailer holds itself with full brake.
    EXPECT_EQ(WheelBrake(), 1.0f);
}

TEST_F(Hitch, ReachNeedsAConnectorLayerAndARigidBodyAndTowingOutlastsIt) {
    Build();
    // Out of reach: the trailer drifts away before any hitch.
    trailerBody->SetVelocity({0, 0, -10});
    // 20 steps are 0.4 s, so at 10 m/s the trailer moves back 4 m. The front of its trigger goes
    // from -1.7 to -5.7, well behind the car's rear at -2.0.
    harness.StepFixed(20);
    EXPECT_FALSE(car->CanConnectTrailer());
    EXPECT_EQ(car->NearestTrailer(), nullptr);
    car->TryConnectDisconnectTrailer();
    EXPECT_EQ(announced, 0) << "nothing to hitch, nothing announced";

    // A connector-layer trigger on a body without a trailer: in reach of nothing.
    auto* post = SceneObject::Create("Post");
    // The post's own box ends at -2.85 and stays clear of the car, while its trigger reaches
    // forward to -1.75 and overlaps the car's rear.
    post->GetTransform()->SetPosition({0, 0, -3.0f});
    FloatingBody(*post, 50, {0.3f, 0.3f, 0.3f});
    auto* postReach = SceneObject::Create("Post Reach", post->GetTransform());
    postReach->SetLayer(kConnectorLayer);
    auto* trigger = postReach->AddComponent<Engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({1, 1, 2.5f});
    // A static trigger on the layer belongs to no body: no connector at all.
    auto* ground = SceneObject::Create("Static Reach");
    ground->GetTransform()->SetPosition({0, 0, 2.5f});
    ground->SetLayer(kConnectorLayer);
    auto* staticTrigger = ground->AddComponent<Engine::BoxCollider>();
    staticTrigger->SetIsTrigger(true);
    staticTrigger->SetSize({1, 1, 1});
    harness.StepFixed(1);
    // Being able to connect means only that a connector with a body is in reach. It does not
    // promise a trailer, so NearestTrailer can still be null.
    EXPECT_TRUE(car->CanConnectTrailer());
    EXPECT_EQ(car->NearestTrailer(), nullptr);
    car->TryConnectDisconnectTrailer();
    EXPECT_EQ(car->ConnectedTrailer(), nullptr);
    EXPECT_EQ(announced, 1) << "the request is still announced";
}

TEST_F(Hitch, LeavingTheTriggerWhileTowingKeepsTheHitch) {
    Build();
    car->TryConnectDisconnectTrailer();
    // Lets the hitch close completely, so that the distance measured below is towing and not
    // closing.
    harness.StepFixed(120);
    // The connector's trigger parts from the car (here it is switched off): the tow goes on.
    trailer->TrailerConnectorPosition->GetSceneObject()->GetComponent<Engine::BoxCollider>()->SetEnabled(false);
    harness.StepFixed(2);
    EXPECT_EQ(car->ConnectedTrailer(), trailer);
    // While towing, the hitched trailer itself counts as the nearest one, whether or not its
    // trigger touches the car.
    EXPECT_EQ(car->NearestTrailer(), trailer);
    EXPECT_TRUE(car->CanConnectTrailer());
    const float before = trailerBody->Position().z;
    for (int i = 0; i < 50; ++i) {
        // Set anew for each step, because the trailer pulls back on the car through the joint and
        // would otherwise change its speed. 50 steps of 0.02 s make the 1 s of towing.
        car->RB()->SetVelocity({0, 0, 2.0f});
        harness.StepFixed(1);
    }
    EXPECT_NEAR(trailerBody->Position().z - before, 2.0f, 0.05f) << "towed 1 s at 2 m/s";
    EXPECT_LT(Gap(), 0.1f);
}

}  // namespace
