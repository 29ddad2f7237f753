// The vehicle yard as the game builds it: the walker gets into the car, the car hitches the trailer
// and tows it through the cones, the bike rides, leans and crashes, the speed readout and the
// mobile panel work the player's car.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/Scenes/VehicleYardScene.h"
#include "content/UI/MobilePanel.h"
#include "content/UI/YardHud.h"
#include "content/Vehicles/BikeRider.h"
#include "engine/Core/Mathf.h"
#include "engine/Input/InputSystem.h"
#include "engine/Objects/Scene.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/ConfigurableJoint.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Camera.h"
#include "engine/Runtime/Application.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Runtime/Time.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Button.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "orvik/Balance/B.h"
#include "orvik/Balance/GameSettings.h"
#include "orvik/GamePlay/BikeController.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Controls/CarControllerInput.h"
#include "orvik/GamePlay/ICarControl.h"
#include "orvik/GamePlay/PlayerControl/PlayerController.h"
#include "orvik/GamePlay/PlayerControl/SimpleCharacterController.h"
#include "orvik/GamePlay/TrailerController.h"
#include "orvik/GamePlay/VehicleComponents/CarLighting.h"
#include "orvik/GamePlay/VehicleComponents/LightObject.h"
#include "orvik/UI/CarStateUI.h"
#include "orvik/UI/DisappearingText.h"
#include "orvik/UI/MobileUI.h"
#include "tests/Support/RouteFollower.h"
#include "tests/Support/TestDataDirectory.h"
#include "tests/Support/VehicleYardScene.h"

namespace {

using Content::VehicleYard;
using Engine::SceneObject;
using Engine::Vector3;

// The pointer id that Touch hands to the event system. The clicks that stand for the mouse leave
// this argument out.
constexpr int kFinger = 0;

// A rider's hands and feet: throttle and bars as the test sets them.
class Hands : public Engine::Component, public Orvik::ICarControl {
public:
    // The test writes these two directly and the bike reads them through the interface. They hold
    // their value until written again, so a turn lasts until bars is set back to 0.
    float throttle = 0, bars = 0;
    float Acceleration() const override { return throttle; }
    float BrakeReverse() const override { return 0; }
    float Horizontal() const override { return bars; }
    float Pitch() const override { return 0; }
    bool HandBrake() const override { return false; }
    bool Boost() const override { return false; }
    bool BoosterArea() const override { return false; }
};

// Drops the height so that angles and cross products compare headings on the ground, whatever the
// pitch or lean. The result is not of unit length: a caller that needs that normalises it itself.
Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

// Each test calls Build itself instead of having it done in SetUp, because the phone test has to
// set the platform flag before the scene is made.
class Yard : public ::testing::Test {
protected:
    void TearDown() override {
        // While the scene's settings are still loaded: after it they would be read afresh.
        if (yard) Orvik::B::GameSettings()->EnumMeasurementSystem = Orvik::MeasurementSystem::KM;
        // The yard goes before the platform flag and the store are put back. Both are static and
        // outlive the fixture, so whatever is left in them would reach the next test.
        yard.reset();
        Orvik::GameSettings::IsMobilePlatform = false;
        Engine::KeyValueStore::CloseInstance();
    }

    void Build() {
        yard = std::make_unique<YardTesting::VehicleYardScene>(TestSupport::TestDataDirectory("VehicleYard"));
        ASSERT_TRUE(yard->Complete());
        car = yard->car;
        trailer = yard->trailer;
        bike = yard->bike;
        walker = yard->walker;
        player = yard->player;
        input = yard->input;
    }

    // The control stays at this value until it is set again: a key is let go by pressing it with
    // 0.
    static void Press(const char* key, float value = 1.0f) { Engine::InputSystem::SetControl(key, value); }
    // The step between the two settings is what makes the key count: set to 1 and back to 0 with
    // no frame in between, it would read as never pressed.
    void Tap(const char* key) {
        Press(key);
        yard->harness.Step();
        Press(key, 0);
        yard->harness.Step();
    }
    // One burning lamp of the type below the root is enough. The root decides whose lamps count,
    // so passing the trailer leaves out the car's own.
    static bool AnyLit(const SceneObject& root, Orvik::CarLightType type) {
        for (const Orvik::LightObject* lamp : root.GetComponentsInChildren<Orvik::LightObject>())
            if (lamp->CarLightType == type && lamp->LightIsOn) return true;
        return false;
    }
    // Looks a button up by its scene object's name, hidden ones included, and returns the first
    // match. Null therefore means that the scene has no such button, while a button that is merely
    // hidden is still found.
    static Engine::Button* PanelButton(const char* label) {
        for (Engine::Button* b : Engine::FindObjectsOfType<Engine::Button>(true))
            if (b->GetSceneObject()->GetName() == label) return b;
        return nullptr;
    }
    // Clicks the middle of the button's rectangle through the event system, as a finger would, and
    // then steps once so that the result can be checked. PanelButton also returns hidden buttons,
    // hence the check that this one is showing. A failed assertion here ends Touch, not the test
    // that called it.
    void Touch(const char* label) {
        Engine::Button* b = PanelButton(label);
        ASSERT_NE(b, nullptr) << label;
        ASSERT_TRUE(b->GetSceneObject()->ActiveInHierarchy()) << label;
        Engine::EventSystem::Click(b->GetComponent<Engine::RectTransform>()->WorldRect().Center(), kFinger);
        yard->harness.Step();
    }
    // Runs from 0 to 180 without a sign, so it tells how far the pair is folded but not to which
    // side.
    float CarTrailerAngle() const {  // degrees between the two headings on the ground
        return Vector3::Angle(Flat(car->GetTransform()->Forward()), Flat(trailer->GetTransform()->Forward()));
    }
    float ConnectorGap() const {  // m between tow ball and hitch eye
        return Vector3::Distance(car->TrailerConnectorPosition->Position(), trailer->TrailerConnectorPosition->Position());
    }

    // Owns the scene. The pointers below are borrowed from it and are good only while the yard is
    // loaded.
    std::unique_ptr<YardTesting::VehicleYardScene> yard;
    Orvik::CarController* car = nullptr;
    Orvik::TrailerController* trailer = nullptr;
    Orvik::BikeController* bike = nullptr;
    Orvik::SimpleCharacterController* walker = nullptr;
    Orvik::PlayerController* player = nullptr;
    Orvik::CarControllerInput* input = nullptr;
};

TEST_F(Yard, TheWalkerGetsIntoTheCarDrivesItAndGetsOutBesideTheDriversDoor) {
    Build();
    Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The camera's parent tells who has the view: the walker's mount on foot, the chase camera's
    // while driving.
    EXPECT_EQ(camera->GetTransform()->Parent(), walker->CameraParent.Get()) << "the yard opens on foot";
    EXPECT_EQ(player->Vehicle(), nullptr);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60) << "the frame cap a desktop starts at";

    Tap("<Keyboard>/f");  // 6 m off: out of reach
    EXPECT_EQ(player->Vehicle(), nullptr);
    Press("<Keyboard>/w");
    yard->harness.StepSeconds(0.8);
    Press("<Keyboard>/w", 0);
    yard->harness.Step();
    EXPECT_LT(walker->GetTransform()->Position().x, -1.2f) << "short of the car's side";
    Tap("<Keyboard>/f");
    ASSERT_EQ(player->Vehicle(), car);
    // The walker is switched off, not destroyed, so the same pointer serves again after getting
    // out.
    EXPECT_FALSE(walker->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(car->Control(), dynamic_cast<Orvik::ICarControl*>(input)) << "the player now drives the car";
    EXPECT_EQ(camera->GetTransform()->Parent(), yard->chase->CameraParentTransform.Get()) << "the view is the chase camera's";

    Press("<Keyboard>/w");
    yard->harness.StepSeconds(3.0);
    Press("<Keyboard>/w", 0);
    EXPECT_GT(car->GetTransform()->Position().z, 8.0f);
    EXPECT_LT(Vector3::Distance(camera->GetTransform()->Position(), car->GetTransform()->Position()), 12.0f)
        << "the camera rides behind the car";
    yard->Halt();

    Engine::EventSystem::Click(PanelButton(VehicleYard::GetOutButton)->GetComponent<Engine::RectTransform>()->WorldRect().Center());
    yard->harness.Step();
    ASSERT_TRUE(walker->GetSceneObject()->ActiveSelf()) << "the mouse on the get-out button";
    EXPECT_EQ(player->Vehicle(), nullptr);
    const Vector3 offset = walker->GetTransform()->Position() - car->GetTransform()->Position();
    // Measured along the car's own right axis, so it holds whatever way the car ended up facing:
    // -0.9 is 0.9 m to its left.
    EXPECT_LT(Vector3::Dot(offset, car->GetTransform()->Right()), -0.9f) << "out on the left, where the steering wheel is";
    EXPECT_EQ(camera->GetTransform()->Parent(), walker->CameraParent.Get());
}

TEST_F(Yard, TheCarHitchesTheTrailerTowsItThroughTheConesAtFortyAndUnhitchesIt) {
    Build();
    int reframes = 0;
    car->OnConnectTrailer += Engine::Delegate<void()>([&] { ++reframes; });
    player->EnterInCar(car);
    // The framing read below is the reference for two later comparisons, so the chase camera first
    // gets a second with the car.
    yard->harness.StepSeconds(1.0);
    ASSERT_TRUE(car->CanConnectTrailer()) << "the trailer stands within reach";
    const float carAlone = yard->chase->LocalCameraPos.z;  // m behind the pivot, negative
    // A toggle: this call hitches, and the same call near the end of the test unhitches.
    input->ConnectTrailer();
    EXPECT_TRUE(yard->chase->SoftMoveRunning()) << "the chase camera re-frames at the hitch";
    EXPECT_EQ(car->ConnectedTrailer(), trailer);
    EXPECT_EQ(trailer->ConnectedToCar.Get(), car);
    // Time for the connectors to come together, the support to reach its place and the camera to
    // end its move, which was still running just after the hitch.
    yard->harness.StepSeconds(3.0);
    EXPECT_FALSE(trailer->AfterJointCreate);
    EXPECT_LT(ConnectorGap(), 0.1f);
    EXPECT_LT(Vector3::Distance(trailer->TrailerSupportObject->GetTransform()->LocalPosition(), trailer->ConnectedSupportPosition), 1e-3f);
    const float carAndTrailer = yard->chase->LocalCameraPos.z;
    // The offset is negative behind the pivot, so further back is a smaller number: from -6, for
    // example, it has to go below -7.
    EXPECT_LT(carAndTrailer, carAlone - 1.0f) << "it stands further back to take in the trailer too";

    auto* sign = Engine::FindObjectOfType<Orvik::UI::DisappearingText>();
    ASSERT_NE(sign, nullptr);
    // Taken while the sign still exists. A Ref turns false once its object is gone, where a plain
    // pointer would go on looking valid.
    const Engine::Ref<Engine::Text> signText = sign->Text;
    ASSERT_TRUE(signText);

    auto* driver = car->GetSceneObject()->AddComponent<RouteTesting::RouteFollower>();
    driver->car = car;
    // 40 km/h is about 11.1 m/s. The cap and the limits carry the same figure, and there is one
    // limit for each point of the line.
    driver->speedCap = 40.0f / 3.6f;
    driver->points = VehicleYard::SlalomLine();
    driver->limits.assign(driver->points.size(), 40.0f / 3.6f);
    car->SetCarControl(driver);
    float worstAngle = 0, fastest = 0, widest = 0;  // degrees, km/h, m
    // At most 2400 steps, 40 s at 60 a second, so a car that gets stuck fails the checks below
    // instead of looping for ever. Going on 20 m past the end lets the trailer's swing behind the
    // last cone count too.
    for (int i = 0; i < 60 * 40 && car->GetTransform()->Position().z < VehicleYard::SlalomZ1 + 20; ++i) {
        yard->harness.Step();
        worstAngle = std::max(worstAngle, CarTrailerAngle());
        // Speed and sideways reach count from the first cone on, while the worst angle also takes
        // in the run-up. The reach is the distance from x = 0, to either side.
        if (car->GetTransform()->Position().z > VehicleYard::SlalomZ0) {
            fastest = std::max(fastest, car->CurrentSpeed() * 3.6f);
            widest = std::max(widest, std::fabs(car->GetTransform()->Position().x));
        }
    }
    EXPECT_GT(car->GetTransform()->Position().z, VehicleYard::SlalomZ1) << "past the last cone";
    // The driver is capped at 40, so 37 leaves it a little room below the cap.
    EXPECT_GT(fastest, 37.0f);
    EXPECT_GT(widest, 2.0f) << "it weaved round the cones";
    EXPECT_LT(worstAngle, 45.0f);
    EXPECT_NE(trailer->ConfigurableJoint.Get(), nullptr) << "still hitched";
    // Wider than the 0.1 m asked at the standstill: the joint may give a little more after a tow.
    EXPECT_LT(ConnectorGap(), 0.15f);
    EXPECT_FALSE(signText) << "the sign across the lane faded once the car drove into it";

    car->SetCarControl(input);
    yard->Halt();
    input->SwitchLeftTurnSignal();
    yard->harness.StepSeconds(0.3);
    EXPECT_TRUE(AnyLit(*trailer->GetSceneObject(), Orvik::CarLightType::TurnLeft)) << "the trailer's lamps follow the car's";
    input->ConnectTrailer();
    EXPECT_TRUE(yard->chase->SoftMoveRunning()) << "and again at the unhitch";
    yard->harness.StepSeconds(2.0);
    EXPECT_NEAR(yard->chase->LocalCameraPos.z, carAlone, 0.1f) << "back to framing the car alone";
    EXPECT_EQ(car->ConnectedTrailer(), nullptr);
    EXPECT_EQ(trailer->ConnectedToCar.Get(), nullptr);
    EXPECT_EQ(trailer->ConfigurableJoint.Get(), nullptr);
    // The test never switched the signal off, so it is the unhitching that has to put the
    // trailer's lamp out.
    EXPECT_FALSE(AnyLit(*trailer->GetSceneObject(), Orvik::CarLightType::TurnLeft));
    EXPECT_EQ(reframes, 2) << "once on hitching, once on unhitching";
}

TEST_F(Yard, TheBikeRidesStraightAndLeansIntoATurnOnTheTurnsSide) {
    Build();
    auto* hands = bike->GetSceneObject()->AddComponent<Hands>();
    bike->SetCarControl(hands);
    hands->throttle = 0.6f;
    yard->harness.StepSeconds(3.0);
    EXPECT_GT(bike->CurrentSpeed(), 6.0f);
    EXPECT_NEAR(bike->GetTransform()->Position().x, VehicleYard::BikeX, 0.5f) << "straight on";
    // The height of the up vector is the cosine of the tilt: 0.98 allows about 11 degrees.
    EXPECT_GT(bike->GetTransform()->Up().y, 0.98f) << "upright";

    struct Case {
        float bars;
        float side;  // > 0: to the right
    } cases[] = {{0.6f, 1}, {-0.6f, -1}};
    for (const Case& c : cases) {
        // Taken afresh for each case, since the second turn starts from the heading that the first
        // one left.
        const Vector3 headingBefore = Flat(bike->GetTransform()->Forward());
        hands->bars = c.bars;
        float lean = 0;  // m of the top's shift to the turn's side per metre of height, at its most
        for (int i = 0; i < 40; ++i) {
            yard->harness.Step();
            // With the flattened right vector at unit length this is the sine of the lean,
            // positive towards the turn. The maximum starts at 0, so a bike that leans only the
            // wrong way stays at 0 and fails; 3 degrees give about 0.052.
            lean = std::max(lean, c.side * Vector3::Dot(bike->GetTransform()->Up(), Flat(bike->GetTransform()->Right()).Normalized()));
        }
        // The upward part of the cross product is positive for a turn to the right (+Z towards +X)
        // and negative to the left. For unit headings 0.02 is a little over 1 degree.
        const float turned = Vector3::Cross(headingBefore, Flat(bike->GetTransform()->Forward())).y;
        EXPECT_GT(c.side * turned, 0.02f) << c.bars << ": turns that way";
        EXPECT_GT(lean, std::sin(3.0f * Engine::Mathf::Deg2Rad)) << c.bars << ": leans into the turn";
        EXPECT_FALSE(bike->InCrash());
        // Bars straight for a second, so that the next case does not begin in this one's lean.
        hands->bars = 0;
        yard->harness.StepSeconds(1.0);
    }
}

TEST_F(Yard, TheBikeCrashesIntoTheBarrierTheRiderFliesOffAndTheControlsAreDead) {
    Build();
    auto* hands = bike->GetSceneObject()->AddComponent<Hands>();
    bike->SetCarControl(hands);
    hands->throttle = 1;
    int crashes = 0;
    bike->OnCrashAction += Engine::Delegate<void()>([&] { ++crashes; });
    auto* rider = bike->GetSceneObject()->GetComponentInChildren<Content::BikeRider>();
    ASSERT_NE(rider, nullptr);
    // Fetched before the crash: once thrown, the rider is no longer a child of the bike and could
    // not be found from it.
    Engine::Ref<Content::BikeRider> riderRef(rider);
    float fastest = 0;  // m/s
    // Ends at the crash or after 1800 steps, 30 s at 60 a second; the assertion below tells the
    // two apart.
    for (int i = 0; i < 60 * 30 && !bike->InCrash(); ++i) {
        yard->harness.Step();
        fastest = std::max(fastest, bike->CurrentSpeed());
    }
    ASSERT_TRUE(bike->InCrash());
    // The top speed on the way, because by now the impact may already have slowed the bike.
    EXPECT_GT(fastest, 12.0f);
    EXPECT_GT(bike->GetTransform()->Position().z, VehicleYard::BarrierZ - 3.0f) << "at the barrier";
    yard->harness.StepSeconds(1.0);
    // Counted a second after the impact: further contact while the bike comes to rest must not
    // raise the event again.
    EXPECT_EQ(crashes, 1);
    EXPECT_TRUE(riderRef->IsThrown());
    EXPECT_EQ(riderRef->GetTransform()->Parent(), nullptr) << "the rider is off the bike";
    EXPECT_TRUE(bike->BlockControl);
    EXPECT_EQ(bike->HorizontalControl(), 0.0f);
}

TEST_F(Yard, TheSpeedReadoutShowsKilometresOrMilesAnHourForTheSameSpeed) {
    // 10 m/s, for example, reads 36 in the first system and 22 in the second.
    struct Case {
        Orvik::MeasurementSystem system;
        const char* units;
        float perMetrePerSecond;
    } cases[] = {{Orvik::MeasurementSystem::KM, "KM/H", 3.6f}, {Orvik::MeasurementSystem::Mile, "MP/H", 2.2369363f}};
    Build();
    player->EnterInCar(car);
    Press("<Keyboard>/w");
    yard->harness.StepSeconds(4.0);
    Press("<Keyboard>/w", 0);
    auto* readout = Engine::FindObjectOfType<Orvik::UI::CarStateUI>();
    ASSERT_NE(readout, nullptr);
    readout->UpdateSpeedTime = 0;  // every frame, so that the figure is this frame's speed
    for (const Case& c : cases) {
        Orvik::B::GameSettings()->EnumMeasurementSystem = c.system;
        readout->Awake();  // the units are chosen when the readout is made
        // Clears whatever is left of the old interval, so that the very next step writes the
        // figure.
        readout->UpdateSpeedTimer = 0;
        yard->harness.Step();
        const int expected = static_cast<int>(std::nearbyint(car->CurrentSpeed() * c.perMetrePerSecond));
        EXPECT_EQ(readout->MeasurementUnits->GetText(), c.units);
        // The tolerance of 1 covers a readout that rounds differently from nearbyint.
        EXPECT_NEAR(std::stoi(readout->CurrentSpeedText->GetText()), expected, 1) << c.units;
        // The same speed has to pass in both systems, and miles ask for more: 21 MP/H or above
        // takes about 9.2 m/s.
        EXPECT_GT(expected, 20) << "a speed worth reading";
    }
}

TEST_F(Yard, OnAPhoneTheWalkerGetsInByItsButtonAndThePanelsButtonsWorkTheCarByTouch) {
    // Has to come before Build, as the panel and the frame cap are settled while the scene is set
    // up. TearDown clears it.
    Orvik::GameSettings::IsMobilePlatform = true;
    Build();
    auto* panel = Engine::FindObjectOfType<Orvik::UI::MobileUI>();
    ASSERT_NE(panel, nullptr) << "the panel shows on a phone";
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 30) << "the frame cap a phone starts at";
    ASSERT_NE(PanelButton("Exit"), nullptr);
    EXPECT_FALSE(PanelButton("Exit")->GetSceneObject()->ActiveSelf()) << "on foot at the start: nothing to get out of";
    EXPECT_EQ(PanelButton("Restart"), nullptr) << "no race to restart in the yard";
    EXPECT_EQ(PanelButton("Checkpoint"), nullptr);

    Press("<Keyboard>/w");  // the move stick's stand-in: the device axes
    yard->harness.StepSeconds(0.8);
    Press("<Keyboard>/w", 0);
    yard->harness.Step();
    Touch("Get In");
    ASSERT_EQ(player->Vehicle(), car) << "the walker's on-screen button got it in";

    Touch("Controls");  // slides the strip down into view
    // Touch aims at where a button is at that moment, so the strip must have finished sliding
    // before the next one.
    yard->harness.StepSeconds(0.5);
    Touch("Lights");
    EXPECT_TRUE(car->GetComponent<Orvik::CarLighting>()->MainLightsIsOn);
    Touch("Trailer");
    EXPECT_EQ(car->ConnectedTrailer(), trailer);
    yard->harness.StepSeconds(3.0);
    Touch("Right");
    yard->harness.StepSeconds(0.3);
    EXPECT_TRUE(AnyLit(*trailer->GetSceneObject(), Orvik::CarLightType::TurnRight));
    // The same button as before, now letting the trailer go.
    Touch("Trailer");
    EXPECT_EQ(car->ConnectedTrailer(), nullptr);
    Touch(VehicleYard::GetOutButton);
    EXPECT_TRUE(walker->GetSceneObject()->ActiveSelf()) << "out on foot again";
    Touch("Hide");
    yard->harness.StepSeconds(0.5);
    // A larger y is higher up. The strip counts as hidden once it is within 1 unit of its closed
    // place.
    EXPECT_GT(panel->GetSceneObject()->GetTransform()->Find("Buttons Strip")->GetSceneObject()->GetComponent<Engine::RectTransform>()->AnchoredPosition().y,
              Content::MobilePanel::ClosedY - 1.0f);
}

TEST_F(Yard, EscapeShowsTheSceneMenuAndItsButtonTakesThePlayerToTheTestTrack) {
    Build();
    Engine::Button* track = PanelButton("Test Track");
    ASSERT_NE(track, nullptr);
    EXPECT_FALSE(track->GetSceneObject()->ActiveInHierarchy()) << "the menu starts hidden";
    Tap("<Keyboard>/escape");
    ASSERT_TRUE(track->GetSceneObject()->ActiveInHierarchy());
    Engine::EventSystem::Click(track->GetComponent<Engine::RectTransform>()->WorldRect().Center());
    // The new scene need not be active in the frame of the click, so it gets up to 30 steps to
    // arrive.
    for (int i = 0; i < 30 && Engine::SceneManager::GetActiveScene().Name() != "TestTrack"; ++i) yard->harness.Step();
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "TestTrack");
    // From the change of scene on, the fixture's pointers to the car, the trailer and the rest no
    // longer lead to live objects, so the check searches the new scene instead.
    EXPECT_EQ(Engine::FindObjectOfType<Orvik::TrailerController>(), nullptr) << "the yard is gone";
}

}  // namespace
