/*
 * Drives a player's input component by calling its action callbacks, pressing keys or raising hub
 * events, then reads back its driver values or the car's state. A fixture builds the input manager
 * and one unbound player; the tests spawn cars themselves and bind them either by Initialize
 * directly or by entering the car through a PlayerController on the same object. Binding decides
 * whether commands, booster events and light switches have an effect, so several tests check the
 * unbound case first. Frames advance only when the harness is stepped, which is why steps sit
 * between spawning, destroying or pressing a key and the checks that follow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "engine/Input/InputSystem.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Runtime/Time.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "korvanta/Input/GameInputs.h"
#include "orvik/GamePlay/AI/AIPath.h"
#include "orvik/GamePlay/AI/BaseAIConfigAsset.h"
#include "orvik/GamePlay/AI/PositioningAIControl.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Controls/CarControllerInput.h"
#include "orvik/GamePlay/PlayerControl/PlayerController.h"
#include "orvik/GamePlay/VehicleComponents/CarLighting.h"
#include "orvik/GamePlay/VehicleComponents/LightObject.h"
#include "tests/Support/HubRecorder.h"

namespace {

using Engine::SceneObject;
using Orvik::CarController;
using Orvik::CarControllerInput;
using Context = Engine::InputActionCallbackContext;

// Builds what an action would deliver: zero arrives as Cancelled, like a released control, and any
// other value, negative ones included, as Performed. Value(-0.6f) is therefore a performed action
// with x = -0.6.
Context Value(float v) {
    Context c;
    c.phase = v == 0.0f ? Engine::InputActionPhase::Cancelled : Engine::InputActionPhase::Performed;
    c.value.x = v;
    return c;
}

class PlayerInput : public ::testing::Test {
protected:
    // The manager exists and is initialised before the player is added, because the player ends up
    // among the receivers of that manager's input map. Content is registered first so that
    // SpawnCar can find its vehicle template.
    void SetUp() override {
        Content::RegisterAll();
        SceneObject::Create("GlobalInputManager")->AddComponent<Korvanta::GlobalInputManager>()->Init();
        input = SceneObject::Create("Player")->AddComponent<CarControllerInput>();
    }

    // Gives nullptr when the template yields no object or the object has no CarController. By
    // default the car appears 1 m above the origin.
    static CarController* SpawnCar(const Engine::Vector3& at = {0, 1, 0}) {
        SceneObject* root = Engine::Instantiate(Content::VehicleTemplateKey("hatch"), at);
        return root ? root->GetComponent<CarController>() : nullptr;
    }
    // Dereferences the manager's input map without a check, so it can be used only once SetUp has
    // run.
    static Korvanta::GameInputs& Inputs() { return *Korvanta::GlobalInputManager::Instance()->GameInputs(); }

    // Built with the fixture, hence before SetUp creates any scene object.
    Engine::Testing::Harness harness;
    // Not owned here: the component belongs to its scene object, and one test destroys it while
    // the fixture still holds this pointer.
    CarControllerInput* input = nullptr;
};

// Each callback's reading of a sequence of action values: the gas sign splits throttle from brake,
// and the two buttons keep their state through a half press.
TEST_F(PlayerInput, ActionValuesBecomeTheDriverValues) {
    // One callback with its value, and the complete driver state expected afterwards, not just the
    // part that callback changes.
    struct Step {
        void (CarControllerInput::*callback)(const Context&);
        float value;
        float acceleration, brakeReverse;
        bool handBrake, boost;
    };
    using C = CarControllerInput;
    // The steps share one player, so their order matters: a button value of 0.5 reads as held
    // after 1 but as free after 0. For gas, -0.6 gives acceleration 0 and brake 0.6, and 0 clears
    // both.
    const std::vector<Step> steps = {
        {&C::OnGas, 0.7f, 0.7f, 0, false, false},
        {&C::OnGas, -0.6f, 0, 0.6f, false, false},
        {&C::OnGas, 0, 0, 0, false, false},
        {&C::OnHandbrake, 1, 0, 0, true, false},
        {&C::OnHandbrake, 0.5f, 0, 0, true, false},  // half released: still held
        {&C::OnHandbrake, 0, 0, 0, false, false},
        {&C::OnHandbrake, 0.5f, 0, 0, false, false},  // half pressed: still free
        {&C::OnNOS, 1, 0, 0, false, true},
        {&C::OnNOS, 0.3f, 0, 0, false, true},
        {&C::OnNOS, 0, 0, 0, false, false},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        (input->*s.callback)(Value(s.value));
        EXPECT_FLOAT_EQ(input->Acceleration(), s.acceleration) << "step " << i;
        EXPECT_FLOAT_EQ(input->BrakeReverse(), s.brakeReverse) << "step " << i;
        EXPECT_EQ(input->HandBrake(), s.handBrake) << "step " << i;
        EXPECT_EQ(input->Boost(), s.boost) << "step " << i;
    }
    input->OnSteering(Value(-0.4f));
    EXPECT_FLOAT_EQ(input->TargetHorizontal(), -0.4f);
    // The panel's legacy controls and the view setters: only pitch and view delta are kept.
    input->SetAcceleration(1);
    // The target stays at the -0.4 set through OnSteering, so this call with 1 must leave it
    // alone.
    input->SetSteer(1);
    input->SetHandBrake(true);
    input->SetBoost(true);
    input->SetBrakeReverse(1);
    input->SetPitch(0.5f);
    EXPECT_EQ(input->Acceleration(), 0.0f);
    EXPECT_FALSE(input->HandBrake() || input->Boost());
    EXPECT_FLOAT_EQ(input->TargetHorizontal(), -0.4f);
    EXPECT_EQ(input->Pitch(), 0.5f);
}

TEST_F(PlayerInput, SteeringFollowsItsTargetByTheChangeSpeedInGameTime) {
    // At 0.02 s a frame the value moves by 0.2, a rate of 10 per second, so going from 0 to 1
    // takes five frames. The sixth frame shows that it does not overshoot.
    harness.SetFrameDelta(0.02);
    input->OnSteering(Value(1));
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        harness.Step();
        seen.push_back(input->Horizontal());
    }
    const std::vector<float> expected = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5f) << "frame " << i;
    // Compared exactly, unlike the frames above: adding up 0.2 steps could stop a rounding error
    // away from 1, so the last step has to end on the target itself.
    EXPECT_EQ(input->Horizontal(), 1.0f) << "it lands on the target exactly";

    input->OnSteering(Value(0));
    // A frame now lasts 0.02 x 0.01 = 0.0002 s of game time, which moves the steering by 0.002;
    // ten frames bring it from 1 to 0.98.
    Engine::Time::SetTimeScale(0.01f);  // slow motion: a hundred times slower
    harness.Step(10);
    EXPECT_NEAR(input->Horizontal(), 1.0f - 10 * 0.002f, 1e-5f);
    Engine::Time::SetTimeScale(0);
    harness.Step(10);
    EXPECT_NEAR(input->Horizontal(), 0.98f, 1e-5f) << "paused";
}

TEST_F(PlayerInput, ABoundPlayerDrivesTheCarUnlessARouteDriverHasIt) {
    CarController* car = SpawnCar();
    harness.Step();
    ASSERT_TRUE(input->Initialize(car));
    EXPECT_EQ(car->Control(), input);
    input->Uninitialize();
    EXPECT_EQ(car->Control(), nullptr);

    // A car that carries a route follower stays with it, before and after the player lets go.
    auto config = std::make_unique<Orvik::BaseAIConfigAsset>();
    // Ownership of the config moves into the resource store, and the test keeps only the returned
    // pointer.
    auto* asset = static_cast<Orvik::BaseAIConfigAsset*>(Engine::Resources::Add("TestAIConfig", std::move(config)));
    auto* pathObject = SceneObject::Create("Route");
    // The route stays inactive until both waypoints are in its list, so it never becomes active
    // half built.
    pathObject->SetActive(false);
    auto* path = pathObject->AddComponent<Orvik::AIPath>();
    for (float z : {0.0f, 50.0f}) {
        auto* point = SceneObject::Create("Waypoint", pathObject->GetTransform())->GetTransform();
        point->SetPosition({0, 0, z});
        path->Waypoints.push_back({point, 2, 2, 10});
    }
    pathObject->SetActive(true);
    CarController* driven = SpawnCar({20, 1, 0});
    auto* ai = driven->GetSceneObject()->AddComponent<Orvik::PositioningAIControl>();
    // Path and config are set before the next frame runs, and after that frame the follower must
    // already hold the car.
    ai->AIPath = path;
    ai->AIConfigAsset = asset;
    harness.Step();
    ASSERT_EQ(driven->Control(), ai);
    // Initialize succeeds even though the route follower keeps the control, so a true result means
    // the player is bound, not that it drives.
    ASSERT_TRUE(input->Initialize(driven));
    EXPECT_EQ(driven->Control(), ai);
    input->Uninitialize();
    EXPECT_EQ(driven->Control(), ai);
}

TEST_F(PlayerInput, OnlyABoundPlayerHearsTheBoosterAreasAndKeepsTheFlagWhenLetGo) {
    CarController* car = SpawnCar();
    harness.Step();
    Korvanta::EventManager::BoosterArea(true);
    EXPECT_FALSE(input->BoosterArea()) << "unbound";
    input->Initialize(car);
    Korvanta::EventManager::BoosterArea(true);
    EXPECT_TRUE(input->BoosterArea());
    input->Uninitialize();
    // Raised after the player let go, so this false is not heard and the flag keeps the true from
    // before.
    Korvanta::EventManager::BoosterArea(false);
    EXPECT_TRUE(input->BoosterArea()) << "the last value stays";
    input->Initialize(car);
    input->Initialize(car);  // bound again over itself: still one subscription
    EXPECT_EQ(Korvanta::EventManager::OnBoosterArea.Count(), 1u);
}

// Once destroyed the player is gone from the input map's receivers and from the hub, so neither a
// key nor a booster area reaches freed memory; a receiver registered after it stays.
TEST_F(PlayerInput, ADestroyedPlayerLeavesTheInputMapAndTheHub) {
    CarController* car = SpawnCar();
    harness.Step();
    input->Initialize(car);
    int destroyed = 0;
    input->OnDestroyAction += Engine::Delegate<void()>([&] { ++destroyed; });
    // A reference to the live list, so the later checks see receivers come and go without fetching
    // it again.
    const auto& receivers = Inputs().m_PlayerActionsCallbackInterfaces;
    ASSERT_EQ(receivers.size(), 1u);
    Engine::Destroy(input);
    // The destruction is checked after a frame has passed, not straight after the Destroy call.
    harness.Step();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(receivers.empty());
    EXPECT_EQ(Korvanta::EventManager::OnBoosterArea.Count(), 0u);
    // Nothing is expected of this key press or of the booster event below except that they run
    // without touching the destroyed player.
    Engine::InputSystem::SetControl("<Keyboard>/w", 1);
    harness.Step();
    Korvanta::EventManager::BoosterArea(true);

    auto* next = SceneObject::Create("Next Player")->AddComponent<CarControllerInput>();
    auto* late = SceneObject::Create("Late Player")->AddComponent<CarControllerInput>();
    Engine::Destroy(next);  // an earlier receiver going does not take the current one with it
    harness.Step();
    ASSERT_EQ(receivers.size(), 1u);
    // W has been down since the first half of the test; it is released so that the remaining
    // receiver starts from no throttle.
    Engine::InputSystem::SetControl("<Keyboard>/w", 0);
    harness.Step();
    EXPECT_EQ(late->Acceleration(), 0.0f);
    // Goes through the real key binding instead of calling OnGas, which proves that the late
    // player is still connected to the input map.
    Engine::InputSystem::SetControl("<Keyboard>/s", 1);
    harness.Step();
    EXPECT_EQ(late->BrakeReverse(), 1.0f);
}

TEST_F(PlayerInput, CommandsReachTheBoundVehicleAndNothingWithoutOne) {
    CarController* car = SpawnCar();
    auto* player = input->GetSceneObject()->AddComponent<Orvik::PlayerController>();
    // Entering a car initialises the objects in this list, which is how EnterInCar binds the input
    // below.
    player->InitializeObjects.emplace_back(input);
    harness.Step();
    HubTesting::HubRecorder hub;
    const Engine::Vector3 start = car->GetTransform()->Position();
    // Runs each command on an unbound player: none may crash, raise a hub event or move the car.
    for (auto command : {&CarControllerInput::NextGear, &CarControllerInput::PrevGear, &CarControllerInput::ResetCar,
                         &CarControllerInput::RestoreCar, &CarControllerInput::TryExitFromCar, &CarControllerInput::SwitchLights,
                         &CarControllerInput::ConnectTrailer})
        (input->*command)();
    EXPECT_TRUE(hub.Raises().empty());
    EXPECT_EQ(car->GetTransform()->Position(), start);

    player->EnterInCar(car);
    input->NextGear();
    EXPECT_EQ(car->CurrentGear(), 1);
    input->ResetCar();
    // No frame runs between reading the start position and this check, so physics has not moved
    // the car and the 2 m come from ResetCar alone.
    EXPECT_NEAR(car->GetTransform()->Position().y, start.y + 2.0f, 1e-4f) << "put back on its wheels 2 m up";
    input->RestoreCar();
    // The whole list is compared, so a repeated raise or a different event would fail as well.
    EXPECT_EQ(hub.Raises(), std::vector<std::string>{"VehicleRepaired"});
    int views = 0;
    input->OnChangeViewAction += Engine::Delegate<void()>([&] { ++views; });
    input->ChangeView();
    EXPECT_EQ(views, 1);
    input->TryExitFromCar();
    EXPECT_EQ(player->Vehicle(), nullptr) << "left through the player on its object";
    EXPECT_EQ(car->Control(), nullptr);
}

// The panel's light buttons reach the bound car's lighting, and nothing before the car is bound.
TEST_F(PlayerInput, TheLightCommandsSwitchTheBoundCarsLamps) {
    CarController* car = SpawnCar();
    auto* player = input->GetSceneObject()->AddComponent<Orvik::PlayerController>();
    player->InitializeObjects.emplace_back(input);
    harness.Step();
    auto* lighting = car->GetComponent<Orvik::CarLighting>();
    ASSERT_TRUE(lighting);
    input->SwitchLights();
    input->SwitchLeftTurnSignal();
    EXPECT_FALSE(lighting->MainLightsIsOn);
    EXPECT_EQ(lighting->CurrentTurnsState, Orvik::TurnsStates::Off);

    player->EnterInCar(car);
    EXPECT_EQ(input->CarLighting.Get(), lighting);
    input->SwitchLights();
    EXPECT_TRUE(lighting->MainLightsIsOn);
    for (const auto& lamp : lighting->MainLights) EXPECT_TRUE(lamp->LightIsOn);
    input->SwitchLights();
    for (const auto& lamp : lighting->MainLights) EXPECT_FALSE(lamp->LightIsOn);
    input->SwitchLeftTurnSignal();
    EXPECT_EQ(lighting->CurrentTurnsState, Orvik::TurnsStates::Left);
    // Right replaces left directly, without passing through Off, and the alarm then replaces
    // right. Switching the alarm off ends in Off and does not bring the earlier signal back.
    input->SwitchRightTurnSignal();
    EXPECT_EQ(lighting->CurrentTurnsState, Orvik::TurnsStates::Right);
    input->SwitchAlarm();
    EXPECT_EQ(lighting->CurrentTurnsState, Orvik::TurnsStates::Alarm);
    input->SwitchAlarm();
    EXPECT_EQ(lighting->CurrentTurnsState, Orvik::TurnsStates::Off);

    input->TryExitFromCar();
    EXPECT_FALSE(input->CarLighting);
    // The lamps were left off above, so a command that still reached this car would turn them on
    // and be noticed.
    input->SwitchLights();
    EXPECT_FALSE(lighting->MainLightsIsOn) << "no longer the player's car";
}

}  // namespace
