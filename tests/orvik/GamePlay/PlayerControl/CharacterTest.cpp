// A walking player beside a parked car on flat ground: walking, looking, getting in and out.

#include <gtest/gtest.h>

#include <cmath>

#include "content/Content.h"
#include "engine/Audio/AudioListener.h"
#include "engine/Input/InputSystem.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Camera.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Controls/CarControllerInput.h"
#include "orvik/GamePlay/Controls/CharacterInput.h"
#include "orvik/GamePlay/PlayerControl/CameraController.h"
#include "orvik/GamePlay/PlayerControl/PlayerController.h"
#include "orvik/GamePlay/PlayerControl/SimpleCharacterController.h"
#include "orvik/UI/MobileStickUI.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Orvik::SimpleCharacterController;

constexpr float kEyeHeight = 1.6f;     // m above the capsule's foot
constexpr float kCapsuleRadius = 0.4f;
constexpr float kCapsuleHeight = 1.8f;

class OnFoot : public ::testing::Test {
protected:
    // The scene has what the walker looks for: a camera under the main camera tag, and a player
    // whose InitializeObjects holds the input that will later control the car. The ground box is 2
    // m thick and centred at y = -1, which puts its top at y = 0.
    void SetUp() override {
        Content::RegisterAll();
        SceneObject::Create("GlobalInputManager")->AddComponent<Korvanta::GlobalInputManager>()->Init();
        auto* ground = SceneObject::Create("Ground");
        ground->GetTransform()->SetPosition({0, -1, 0});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({200, 2, 200});
        auto* eyes = SceneObject::Create("Main Camera");
        eyes->SetTag(Engine::Camera::MainCameraTag);
        camera = eyes->AddComponent<Engine::Camera>();
        auto* playerObject = SceneObject::Create("Player");
        player = playerObject->AddComponent<Orvik::PlayerController>();
        player->InitializeObjects.emplace_back(playerObject->AddComponent<Orvik::CarControllerInput>());
        inCarMount = SceneObject::Create("In-car Mount")->GetTransform();
    }

    // The walking player facing +Z from the origin; its controls on an object of their own.
    SimpleCharacterController* Walker(bool withInput = true) {
        auto* controls = SceneObject::Create("Character Controls");
        input = controls->AddComponent<Orvik::CharacterInput>();
        stick = controls->AddComponent<Orvik::UI::MobileStickUI>();
        input->ViewStick = stick;
        walker = SceneObject::Create("Walker");
        // Half the capsule height plus 2 cm, so the walker starts just above the ground and not
        // inside it.
        walker->GetTransform()->SetPosition({0, kCapsuleHeight * 0.5f + 0.02f, 0});
        // Kept asleep until capsule, head and references are set, as the character may read them
        // when it wakes.
        walker->SetActive(false);
        auto* capsule = walker->AddComponent<Engine::CharacterController>();
        capsule->SetRadius(kCapsuleRadius);
        capsule->SetHeight(kCapsuleHeight);
        auto* head = SceneObject::Create("Head", walker->GetTransform());
        // The capsule is centred on the walker's origin, so eyes 1.6 m above the foot are at 1.6 -
        // 0.9 = 0.7 m locally.
        head->GetTransform()->SetLocalPosition({0, kEyeHeight - kCapsuleHeight * 0.5f, 0});
        auto* character = walker->AddComponent<SimpleCharacterController>();
        character->CameraParent = head->GetTransform();
        character->CameraParentInCar = inCarMount;
        character->PlayerControllerForCar = player;
        if (withInput) character->Input = input;
        walker->SetActive(true);
        return character;
    }
    // A parked car whose rear face is `distance` metres ahead of the walker's eyes, its steering
    // wheel at local x `wheelX` (none when 0).
    Orvik::CarController* ParkedCar(float distance, float wheelX = 0) {
        auto* root = SceneObject::Create("Car");
        // The box is 4 m long, so its centre lies 2 m beyond its rear face: for a distance of 1.5
        // it stands at z = 3.5. It reaches from 0.2 to 1.8 m in height, so a level look from the
        // eyes at about 1.6 m meets it.
        root->GetTransform()->SetPosition({0, 1.0f, distance + 2.0f});
        root->SetActive(false);
        root->AddComponent<Engine::Rigidbody>()->SetMass(1000);
        root->AddComponent<Engine::BoxCollider>()->SetSize({1.8f, 1.6f, 4.0f});
        auto* car = root->AddComponent<Orvik::CarController>();
        car->Gearbox.GearsRatio = {3};
        if (wheelX != 0) {
            auto* wheel = SceneObject::Create("Steering Wheel", root->GetTransform());
            wheel->GetTransform()->SetLocalPosition({wheelX, 0.3f, 0.5f});
            car->SteerWheel = wheel->GetTransform();
        }
        root->SetActive(true);
        return car;
    }
    // Presses the key and leaves it down without stepping. The caller decides how long it is held
    // by the frames it runs before Release, which then steps once more so that the key is seen
    // going up.
    static void Tap(const char* key) {
        Engine::InputSystem::SetControl(key, 1);
    }
    void Release(const char* key) {
        Engine::InputSystem::SetControl(key, 0);
        harness.Step();
    }

    // Declared first, so it is built before the other members and SetUp, and the scene objects can
    // be created on it.
    Engine::Testing::Harness harness;
    Engine::Camera* camera = nullptr;
    Orvik::PlayerController* player = nullptr;
    Engine::Transform* inCarMount = nullptr;
    Orvik::CharacterInput* input = nullptr;
    Orvik::UI::MobileStickUI* stick = nullptr;
    SceneObject* walker = nullptr;
};

TEST_F(OnFoot, WithoutItsInputTheCharacterSaysSoAndStaysOff) {
    Engine::Testing::LogCapture log;
    // With no input handed over, the character must report it exactly once and switch itself off.
    SimpleCharacterController* character = Walker(false);
    harness.Step();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Input for CharacterController is null"), 1);
    EXPECT_FALSE(character->Enabled());
}

TEST_F(OnFoot, ItWalksAtItsSpeedTurnsByTheViewAndLooksNoFurtherThanFortyFiveDegrees) {
    SimpleCharacterController* character = Walker();
    harness.Step();
    EXPECT_EQ(camera->GetTransform()->Parent(), character->CameraParent.Get()) << "the main camera is its eyes";
    EXPECT_NE(walker->GetComponent<Engine::AudioListener>(), nullptr);

    Tap("<Keyboard>/w");
    // One second at about 5 m/s; the tolerance covers getting up to speed and the extra frame in
    // Release.
    harness.StepSeconds(1.0);
    Release("<Keyboard>/w");
    EXPECT_NEAR(walker->GetTransform()->Position().z, 5.0f, 0.3f);
    EXPECT_NEAR(walker->GetTransform()->Position().y, kCapsuleHeight * 0.5f, 0.1f) << "on its feet";

    // The view stick turns by 10 degrees per frame per unit: 0.1 is a degree a frame.
    stick->IsPressed = true;
    stick->InputValue = {0.1f, 0.0f};
    // 30 frames at one degree each make the 30 degrees checked next.
    harness.Step(30);
    EXPECT_NEAR(walker->GetTransform()->Rotation().EulerAngles().y, 30.0f, 0.5f);
    stick->InputValue = {0.0f, 1.0f};  // 10 degrees up a frame
    // Ten frames would add up to 100 degrees, so the result of 45 comes from the limit. Looking up
    // is negative. The 20 frames downwards cover 200 degrees, more than the 90 between the two
    // limits.
    harness.Step(10);
    EXPECT_FLOAT_EQ(character->CameraVerticlaAngle, -45.0f);
    stick->InputValue = {0.0f, -1.0f};
    harness.Step(20);
    EXPECT_FLOAT_EQ(character->CameraVerticlaAngle, 45.0f);
}

TEST_F(OnFoot, ACarWithinTwoMetresOfTheEyesCanBeEnteredAndOneFurtherCannot) {
    struct Case {
        float distance;  // m from the eyes to the car's rear
        bool enters;
    } cases[] = {{1.5f, true}, {2.5f, false}};
    for (const Case& c : cases) {
        SimpleCharacterController* character = Walker();
        Orvik::CarController* car = ParkedCar(c.distance);
        // A first frame lets the walker start and take the main camera before the key is pressed.
        harness.Step();
        Tap("<Keyboard>/f");
        harness.Step();
        Release("<Keyboard>/f");
        EXPECT_EQ(walker->ActiveSelf(), !c.enters) << c.distance;
        EXPECT_EQ(player->Vehicle(), c.enters ? car : nullptr) << c.distance;
        if (c.enters) {
            // The player's list holds the input under another type, so it is cast to the interface
            // that Control returns before the pointers are compared.
            EXPECT_EQ(car->Control(), dynamic_cast<Orvik::ICarControl*>(player->InitializeObjects[0].Get())) << "the player now drives it";
            EXPECT_EQ(camera->GetTransform()->Parent(), inCarMount);
            EXPECT_FALSE(input->GetSceneObject()->ActiveSelf()) << "the walking controls go with the walker";
            // The enter key in the car does nothing more.
            Tap("<Keyboard>/f");
            harness.Step();
            Release("<Keyboard>/f");
            EXPECT_EQ(player->Vehicle(), car);
            // Getting out hands the camera back to the walker's head, so the check after this
            // block holds whether the car was entered or not.
            player->ExitFromCar();
        }
        EXPECT_EQ(camera->GetTransform()->Parent(), character->CameraParent.Get());
        camera->GetTransform()->SetParent(nullptr);  // the eyes outlive this walker
        Engine::Destroy(car->GetSceneObject());
        Engine::Destroy(walker);
        Engine::Destroy(input->GetSceneObject());
        // The step carries out the destruction, so the next round does not find this car or walker
        // in front of its eyes.
        harness.Step();
    }
}

TEST_F(OnFoot, LeavingTheCarPutsTheWalkerOutOnTheDriversSideFacingTheCarsWay) {
    struct Case {
        float wheelX;  // m, the steering wheel's local x; 0 for none
        float side;    // -1 left of the car, 1 right
    } cases[] = {{-0.4f, -1}, {0.4f, 1}, {0, 1}};
    for (const Case& c : cases) {
        Walker();
        // One metre is within the reach of two, so entering succeeds and the test is left with the
        // way out alone.
        Orvik::CarController* car = ParkedCar(1.0f, c.wheelX);
        harness.Step();
        Tap("<Keyboard>/f");
        harness.Step();
        Release("<Keyboard>/f");
        ASSERT_EQ(player->Vehicle(), car);
        // ExitFromCar is called on the player, not on the walker, which is asleep; the walker
        // learns of it through OnExitAction.
        player->ExitFromCar();
        ASSERT_TRUE(walker->ActiveSelf());
        // Capsule radius plus half the car's width sets the walker beside the car, touching but
        // not overlapping it. Half the capsule height is added to the height of the car's origin.
        const Vector3 expected = car->GetTransform()->Position() +
                                 car->GetTransform()->Right() * (c.side * (kCapsuleRadius + car->Bounds().extents.x)) +
                                 Vector3::up() * (kCapsuleHeight * 0.5f);
        EXPECT_LT(Vector3::Distance(walker->GetTransform()->Position(), expected), 1e-3f) << c.wheelX;
        EXPECT_LT(Vector3::Angle(walker->GetTransform()->Forward(), Vector3::forward()), 0.5f);
        EXPECT_TRUE(input->GetSceneObject()->ActiveSelf());
        EXPECT_TRUE(player->OnExitAction.Empty()) << "let go of the player";
        camera->GetTransform()->SetParent(nullptr);  // the eyes outlive this walker
        Engine::Destroy(car->GetSceneObject());
        Engine::Destroy(walker);
        Engine::Destroy(input->GetSceneObject());
        harness.Step();
    }
}

TEST_F(OnFoot, WithoutAnInCarMountTheViewGoesToThePlayersChaseCameraEvenAsleep) {
    SimpleCharacterController* character = Walker();
    // Cleared after the walker has woken but before the first frame, so no mount is there when the
    // car is entered.
    character->CameraParentInCar = nullptr;
    // The rig hangs under the player, which is where the walker searches once it has no mount of
    // its own.
    auto* rig = SceneObject::Create("Chase Camera", player->GetTransform());
    rig->SetActive(false);  // it wakes with the car; the walker finds it all the same
    auto* chase = rig->AddComponent<Orvik::CameraController>();
    chase->CameraParentTransform = SceneObject::Create("Chase Mount", rig->GetTransform())->GetTransform();
    Orvik::CarController* car = ParkedCar(1.0f);
    harness.Step();
    Tap("<Keyboard>/f");
    harness.Step();
    Release("<Keyboard>/f");
    ASSERT_EQ(player->Vehicle(), car);
    EXPECT_EQ(camera->GetTransform()->Parent(), chase->CameraParentTransform.Get());
}

}  // namespace
