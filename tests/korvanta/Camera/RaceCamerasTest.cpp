// The race's chase camera and the racing camera manager, called as the race flow calls them: the
// manager's EnableInit when the race starts and its LateInit after every frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/CameraRig/CameraExtension.h"
#include "engine/CameraRig/FollowBody.h"
#include "engine/CameraRig/LookAtAim.h"
#include "engine/CameraRig/StateDrivenCamera.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Storage/Resources.h"
#include "korvanta/Camera/RacingCameraManager.h"
#include "korvanta/Camera/VehicleCameraController.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/InRace/CameraUnfollowPointController.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"
#include "tests/Support/HubRecorder.h"
#include "tests/Support/RaceContext.h"
#include "tests/korvanta/Camera/CameraRigFixture.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Korvanta::EventManager;
using Korvanta::Camera::RacingCameraManager;
using Korvanta::Camera::VehicleCameraController;

// Counts the pipeline runs of the camera it sits on.
class RunCounter : public Engine::CameraExtension {
public:
    int runs = 0;
    void PostPipelineStageCallback(Engine::VirtualCameraBase&, Engine::CameraStage stage, Engine::CameraState&, float) override {
        if (stage == Engine::CameraStage::Finalize) ++runs;
    }
};

// The racing scene's cameras as the content lays them out: the manager, and the chase camera with
// one child per camera distance, each behind and above the car by its own distance.
struct RaceCameras {
    static constexpr float Behind[3] = {4, 6, 8};  // m, Close, Mid, Far
    static constexpr float Above = 2;               // m

    RaceCameras() {
        race.EnterRace();
        brain = CameraTesting::MainCameraBrain();
        auto* root = SceneObject::Create("RacingCameraManager");
        root->SetActive(false);
        manager = root->AddComponent<RacingCameraManager>();
        auto* chase = SceneObject::Create("VehicleCameraController", root->GetTransform());
        controller = chase->AddComponent<VehicleCameraController>();
        animator = chase->AddComponent<Engine::Animator>();
        stateDriven = chase->AddComponent<Engine::StateDrivenCamera>();
        stateDriven->animatedTarget = animator;
        stateDriven->defaultBlend = Engine::CameraBlendDefinition::Cut();
        const char* names[3] = {"Close", "Mid", "Far"};
        for (int i = 0; i < 3; ++i) {
            auto* o = SceneObject::Create(std::string("Race Camera ") + names[i], chase->GetTransform());
            children[i] = o->AddComponent<Engine::VirtualCamera>();
            auto* body = o->AddComponent<Engine::FollowBody>();
            body->followOffset = {0, Above, -Behind[i]};
            body->damping = {};
            o->AddComponent<Engine::LookAtAim>();
            animator->states.push_back(names[i]);
            stateDriven->instructions.push_back({names[i], children[i]});
        }
        counter = children[0]->GetSceneObject()->AddComponent<RunCounter>();
        controller->stateDrivenCamera = stateDriven;
        controller->animator = animator;
        controller->inRaceCameraAnimationNames = {"Close", "Mid", "Far"};
        manager->vehicleCameraController = controller;
        manager->cameraRigBrain = brain;
        root->SetActive(true);
        manager->Init();
        manager->EnableInit();
    }

    // The race's vehicle is `id`'s; a stand-in vehicle at `position` facing +Z announces itself.
    Korvanta::VehicleManager* Spawn(const std::string& id, const Vector3& position = {0, 0, 0}) {
        race.ActiveRace()->SetVehicle(Engine::Resources::Load<Korvanta::VehicleDatabaseSO>("Vehicles/" + id));
        auto* vehicle = SceneObject::Create("Vehicle");
        vehicle->GetTransform()->SetPosition(position);
        return vehicle->AddComponent<Korvanta::VehicleManager>();
    }
    // A frame, then the race flow's late step.
    void Frame() {
        harness.Step();
        manager->LateInit();
    }
    Vector3 CameraPosition() const { return brain->GetTransform()->Position(); }

    struct Registered {
        Registered() { Content::RegisterAll(); }
    };

    Engine::Testing::Harness harness;
    Registered registered;
    RaceTesting::RaceContext race;
    Engine::CameraBrain* brain = nullptr;
    RacingCameraManager* manager = nullptr;
    VehicleCameraController* controller = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::StateDrivenCamera* stateDriven = nullptr;
    Engine::VirtualCamera* children[3] = {};
    RunCounter* counter = nullptr;
};

// Only a brain that is enabled and waits to be updated by hand is advanced by the late step; one
// that updates itself does so once per frame all the same.
TEST(RacingCameraManager, TheLateStepAdvancesOnlyAnEnabledHandUpdatedBrain) {
    const struct {
        const char* name;
        Engine::CameraBrain::UpdateMethod method;
        bool enabled;
        int runsPerFrame;
    } cases[] = {
        {"by hand", Engine::CameraBrain::UpdateMethod::ManualUpdate, true, 1},
        {"by itself", Engine::CameraBrain::UpdateMethod::LateUpdate, true, 1},
        {"disabled", Engine::CameraBrain::UpdateMethod::ManualUpdate, false, 0},
    };
    for (const auto& c : cases) {
        RaceCameras rig;
        rig.brain->updateMethod = c.method;
        rig.brain->SetEnabled(c.enabled);
        rig.Frame();
        const int before = rig.counter->runs;
        for (int i = 0; i < 3; ++i) rig.Frame();
        EXPECT_EQ(rig.counter->runs - before, 3 * c.runsPerFrame) << c.name;
    }
}

struct DistanceCase {
    const char* vehicle;
    const char* state;
    int index;
};

class ChaseCameraByDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(ChaseCameraByDistance, TheRaceVehiclesDistanceChoosesTheCameraThatFollowsIt) {
    const DistanceCase c = GetParam();
    RaceCameras rig;
    rig.Frame();
    Korvanta::VehicleManager* vehicle = rig.Spawn(c.vehicle, {3, 1, 50});
    EXPECT_EQ(rig.controller->StateIndex(), c.index);
    EXPECT_EQ(rig.animator->CurrentStateName(), c.state);
    EXPECT_EQ(rig.controller->VehicleManager(), vehicle);
    EXPECT_EQ(rig.stateDriven->follow.Get(), vehicle->GetTransform());
    EXPECT_EQ(rig.stateDriven->lookAt.Get(), vehicle->GetTransform());
    rig.Frame();
    EXPECT_EQ(rig.stateDriven->LiveChild(), rig.children[c.index]);
    const Vector3 p = rig.CameraPosition();
    EXPECT_NEAR(p.x, 3, 1e-3f);
    EXPECT_NEAR(p.y, 1 + RaceCameras::Above, 1e-3f);
    EXPECT_NEAR(p.z, 50 - RaceCameras::Behind[c.index], 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, ChaseCameraByDistance,
                         ::testing::Values(DistanceCase{"hatch", "Close", 0}, DistanceCase{"estate", "Mid", 1}, DistanceCase{"truck", "Far", 2}),
                         [](const auto& info) { return std::string(info.param.vehicle); });

TEST(VehicleCameraController, TheChangeCameraButtonCyclesRoundFromFarToTheFirst) {
    RaceCameras rig;
    rig.Spawn("truck");
    std::vector<std::string> states;
    for (int i = 0; i < 4; ++i) {
        EventManager::ChangeCamera();
        states.push_back(rig.animator->CurrentStateName());
    }
    EXPECT_EQ(states, (std::vector<std::string>{"Close", "Mid", "Far", "Close"}));
    rig.Frame();
    EXPECT_EQ(rig.stateDriven->LiveChild(), rig.children[0]);

    // Once the race flow disables the cameras the hub no longer reaches them.
    rig.manager->DisableInit();
    EventManager::ChangeCamera();
    EventManager::CameraUnfollow(true);
    EXPECT_EQ(rig.animator->CurrentStateName(), "Close");
    EXPECT_TRUE(rig.stateDriven->follow);
}

TEST(VehicleCameraController, TooFewStateNamesChangeNothing) {
    RaceCameras rig;
    rig.controller->inRaceCameraAnimationNames = {"Close", "Mid"};
    rig.Spawn("truck");  // Far: no name for it
    EXPECT_EQ(rig.animator->CurrentStateName(), "Close") << "the animator's first state stays";
    EXPECT_TRUE(rig.stateDriven->follow) << "the camera follows the vehicle all the same";
    rig.controller->inRaceCameraAnimationNames.clear();
    EventManager::ChangeCamera();
    EXPECT_EQ(rig.animator->CurrentStateName(), "Close");
}

// A content car falls into a camera-unfollow zone: the zone raises CameraUnfollow(true), and the
// camera stays where it was while the car falls on; the race flow's put-back raises
// CameraUnfollow(false) and the camera takes the car up again.
TEST(VehicleCameraController, ACameraUnfollowPointLetsTheCarGoUntilItIsPutBack) {
    RaceCameras rig;
    HubTesting::HubRecorder hub;
    rig.race.ActiveRace()->SetVehicle(Engine::Resources::Load<Korvanta::VehicleDatabaseSO>("Vehicles/hatch"));
    SceneObject* car = Engine::Instantiate(Content::VehicleTemplateKey("hatch"), {0, 40, 0});
    auto* zone = SceneObject::Create("CameraUnfollowPoint Sky 0");
    zone->GetTransform()->SetPosition({0, 20, 0});
    auto* box = zone->AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({30, 4, 30});
    zone->AddComponent<Korvanta::CameraUnfollowPointController>()->unfollowMaterialType =
        Korvanta::CameraUnfollowPointController::UnfollowMaterialType::Sky;
    ASSERT_EQ(rig.controller->VehicleManager(), car->GetComponent<Korvanta::VehicleManager>());

    Vector3 left;
    for (int i = 0; i < 240 && hub.Count("CameraUnfollow(true)") == 0; ++i) {
        rig.Frame();
        left = rig.CameraPosition();
    }
    ASSERT_EQ(hub.Count("CameraUnfollow(true)"), 1) << "the car falls into the zone within 4 s";
    EXPECT_FALSE(rig.stateDriven->follow);
    EXPECT_NEAR(left.y - car->GetTransform()->Position().y, RaceCameras::Above, 1.0f) << "it followed until then";
    for (int i = 0; i < 30; ++i) rig.Frame();
    const Vector3 still = rig.CameraPosition();
    EXPECT_NEAR(Vector3::Distance(still, left), 0.0f, 0.05f) << "the camera stays where it let go";
    EXPECT_LT(car->GetTransform()->Position().y, left.y - RaceCameras::Above - 3) << "while the car falls on";

    car->GetTransform()->SetPosition({0, 0.5f, 10});  // the race flow puts it back ...
    car->GetComponent<Orvik::CarController>()->RB()->SetIsKinematic(true);
    EventManager::CameraUnfollow(false);               // ... and says so
    rig.Frame();
    EXPECT_EQ(rig.stateDriven->follow.Get(), car->GetTransform());
    EXPECT_NEAR(rig.CameraPosition().z, 10 - RaceCameras::Behind[0], 0.1f);
    EXPECT_EQ(hub.Raises(), (std::vector<std::string>{"VehicleSpawned(object)", "CameraUnfollow(true)", "CameraUnfollow(false)"}));
}

}  // namespace
