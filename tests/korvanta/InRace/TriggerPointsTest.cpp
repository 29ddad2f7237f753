/*
 * Checks what the trigger points along a track raise when something touches them. The tests call
 * the enter and exit handlers directly with either a tagged vehicle collider or an untagged one,
 * then compare the events a recorder took from the hub, as exact lists in order. Some points act
 * once, while zones for leaving the track or releasing the camera act again. Two tests also build
 * vehicles, to check the splash and the throw that go with the events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/InRace/BoosterAreaController.h"
#include "korvanta/InRace/CameraUnfollowPointController.h"
#include "korvanta/InRace/CheckpointController.h"
#include "korvanta/InRace/GenericRaceFinishPointController.h"
#include "korvanta/InRace/GenericRaceObjectivePointController.h"
#include "korvanta/InRace/GenericTrackFinishCameraPointController.h"
#include "korvanta/InRace/JumpAreaController.h"
#include "korvanta/InRace/NitroItemController.h"
#include "korvanta/InRace/RaceFinishPointController.h"
#include "korvanta/InRace/RaceGameOverPointController.h"
#include "korvanta/InRace/RaceObjectivePointController.h"
#include "korvanta/InRace/RacingReferenceManager.h"
#include "korvanta/InRace/TrackFinishCameraPointController.h"
#include "korvanta/InRace/VehicleStuckPointController.h"
#include "korvanta/Vehicle/VehicleManager.h"
#include "orvik/GamePlay/VehicleController.h"
#include "tests/Support/HubRecorder.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Korvanta::RaceTriggerController;

// The colliders that touch a trigger point: the vehicle's trigger (tagged) and anything else.
struct Touchers {
    // Both colliders stand on objects of their own. The tag is what the points are meant to go by,
    // so the plain box stands for any contact that has to be ignored.
    Touchers() {
        auto* tagged = SceneObject::Create("CarTrigger");
        tagged->SetTag(RaceTriggerController::CarTriggerTag);
        car = tagged->AddComponent<Engine::BoxCollider>();
        car->SetIsTrigger(true);
        other = SceneObject::Create("Box")->AddComponent<Engine::BoxCollider>();
    }
    Engine::BoxCollider* car = nullptr;
    Engine::BoxCollider* other = nullptr;
};

// Builds a point of the given type on a new object. The trigger collider is added first, so it is
// already there when the controller arrives.
template <class T>
T* Point(const char* name = "Point") {
    auto* o = SceneObject::Create(name);
    o->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    return o->AddComponent<T>();
}

class TriggerPoints : public ::testing::Test {
protected:
    Engine::Testing::Harness harness;
    Engine::Testing::LogCapture logs;
    HubTesting::HubRecorder hub;
    // Creates scene objects as it is constructed, so it is declared after the harness.
    Touchers touch;
};

// The points that act once: an untagged contact does nothing, the first tagged one acts, later
// ones do nothing.
TEST_F(TriggerPoints, PointsThatActOnceActOnTheFirstPassOfTheVehicle) {
    struct Case {
        const char* name;
        // A function and not a finished point, so each point is created in its own turn of the
        // loop, after the recorder has been cleared.
        std::function<Engine::Component*()> make;
        // What the hub should hold after one untagged and two tagged entries. An empty list means
        // that the point raises nothing by itself, though it may still have to mark itself as
        // triggered.
        std::vector<std::string> raises;
        const char* info = nullptr;  // the log line a generic point writes
    };
    const std::vector<Case> cases = {
        {"objective", [] { return Point<Korvanta::RaceObjectivePointController>(); }, {"RaceObjectiveCompleted"}},
        {"finish", [] { return Point<Korvanta::RaceFinishPointController>(); }, {"RaceFinish(true,0)"}},
        {"stuck trap", [] { return Point<Korvanta::VehicleStuckPointController>(); }, {"VehicleIsStuck"}},
        {"nitro", [] { auto* p = Point<Korvanta::NitroItemController>(); p->boostAmountInSeconds = 1.5f; return p; },
         {"NitroItemCollected(1.5)"}},
        {"jump", [] { return Point<Korvanta::JumpAreaController>(); }, {"JumpArea"}},
        {"booster", [] { return Point<Korvanta::BoosterAreaController>(); }, {"BoosterArea(true)"}},
        {"finish camera", [] { return Point<Korvanta::TrackFinishCameraPointController>(); }, {}},
        {"checkpoint without manager", [] { return Point<Korvanta::CheckpointController>(); }, {}},
        {"generic finish", [] { return Point<Korvanta::GenericRaceFinishPointController>(); }, {"RaceFinish(true,0)"},
         "Generic RaceFinishPointController"},
        {"generic objective", [] { return Point<Korvanta::GenericRaceObjectivePointController>(); }, {"RaceObjectiveCompleted"},
         "Generic RaceObjectivePointController"},
        {"generic finish camera", [] { return Point<Korvanta::GenericTrackFinishCameraPointController>(); },
         {"ActivateTrackFinishCamera"}, "Generic TrackFinishCameraPointController"},
    };
    for (const Case& c : cases) {
        hub.Clear();
        Engine::Component* point = c.make();
        point->OnTriggerEnter(*touch.other);
        EXPECT_TRUE(hub.Raises().empty()) << c.name << ": an untagged collider";
        point->OnTriggerEnter(*touch.car);
        // The second entry is the real test of acting once: a point that acted again would double
        // its event and fail the exact comparison.
        point->OnTriggerEnter(*touch.car);
        EXPECT_EQ(hub.Raises(), c.raises) << c.name;
        // Points that do not derive from this base have no such flag, so the check is left out for
        // them.
        if (auto* race = dynamic_cast<RaceTriggerController*>(point)) {
            EXPECT_TRUE(race->IsTriggered) << c.name;
        }
        if (c.info) {
            // The captured log is not cleared between cases, so each text has to belong to one row
            // alone. The count of 1 also shows that the second entry logged nothing.
            EXPECT_EQ(logs.Count(Engine::LogLevel::Info, c.info), 1) << c.name;
        }
    }
}

TEST_F(TriggerPoints, AnOutOfBoundsZoneArmsAgainWhenTheVehicleLeaves) {
    auto* zone = Point<Korvanta::RaceGameOverPointController>();
    zone->id = 4;
    zone->waitTime = 3;
    // Leaving comes first on purpose: a zone has to be entered before its exit means anything.
    zone->OnTriggerExit(*touch.car);
    EXPECT_TRUE(hub.Raises().empty()) << "leaving a zone never entered";
    zone->OnTriggerEnter(*touch.car);
    zone->OnTriggerExit(*touch.other);
    zone->OnTriggerExit(*touch.car);
    zone->OnTriggerEnter(*touch.car);
    // The values are the zone's id, whether the vehicle is outside the bounds, and the wait time.
    // The untagged exit adds no entry, and the second true shows that the zone was armed again.
    EXPECT_EQ(hub.Raises(), (std::vector<std::string>{"OutOfBoundaries(4,true,3)", "OutOfBoundaries(4,false,3)",
                                                      "OutOfBoundaries(4,true,3)"}));
}

TEST_F(TriggerPoints, ABoosterAreaRaisesItsEnterAndItsLeaveOnceEach) {
    auto* booster = Point<Korvanta::BoosterAreaController>();
    // Two full passes give one enter and one leave event: unlike the out-of-bounds zone, this one
    // does not arm again.
    for (int pass = 0; pass < 2; ++pass) {
        booster->OnTriggerEnter(*touch.car);
        booster->OnTriggerExit(*touch.other);
        booster->OnTriggerExit(*touch.car);
    }
    EXPECT_EQ(hub.Raises(), (std::vector<std::string>{"BoosterArea(true)", "BoosterArea(false)"}));
}

// Every entry into water splashes the race's vehicle and lets the camera go; the sky only lets it
// go, and without a vehicle of the race there is nothing to splash.
TEST_F(TriggerPoints, CameraUnfollowZonesActOnEveryEntry) {
    using Zone = Korvanta::CameraUnfollowPointController;
    auto* sea = Point<Zone>("Sea");
    auto* sky = Point<Zone>("Sky");
    // The sea keeps its default material, which is the water one, so just the sky has to be set.
    sky->unfollowMaterialType = Zone::UnfollowMaterialType::Sky;
    auto* refs = SceneObject::Create("Racing References")->AddComponent<Korvanta::RacingReferenceManager>();
    refs->Init();
    sea->OnTriggerEnter(*touch.car);  // no vehicle yet
    EXPECT_EQ(hub.Raises(), std::vector<std::string>{"CameraUnfollow(true)"});

    // An empty template is enough, since the splashes are counted by name among the root objects.
    Engine::Templates::Register("Test Splash", [](SceneObject&) {});
    auto* vehicle = SceneObject::Create("Vehicle");
    // Kept inactive while the splash is set, so the vehicle wakes with its settings complete. The
    // check that follows makes sure the references holder has found it.
    vehicle->SetActive(false);
    vehicle->AddComponent<Korvanta::VehicleManager>()->waterSplashVFXPrefab = "Test Splash";
    vehicle->SetActive(true);
    ASSERT_NE(refs->VehicleManager(), nullptr);
    hub.Clear();
    // Four entries give four camera events, but just the three into the sea splash. The untagged
    // contact after them adds neither.
    for (Zone* zone : {sea, sea, sky, sea}) zone->OnTriggerEnter(*touch.car);
    sea->OnTriggerEnter(*touch.other);
    EXPECT_EQ(hub.Raises(), std::vector<std::string>(4, "CameraUnfollow(true)"));
    int splashes = 0;
    for (SceneObject* root : Engine::detail::AllRootObjects()) splashes += root->GetName() == "Test Splash" ? 1 : 0;
    EXPECT_EQ(splashes, 3);
}

// With two vehicles about, the jump throws the one whose trigger entered.
TEST_F(TriggerPoints, AJumpAreaThrowsTheVehicleThatEntered) {
    // The tagged trigger is a child of the vehicle, as the jump has to find its way from the
    // touching collider to the right body. Gravity is off, so the step below leaves both
    // velocities at zero.
    auto vehicle = [](const char* name, float x) {
        auto* root = SceneObject::Create(name);
        root->GetTransform()->SetPosition({x, 0, 0});
        root->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
        root->AddComponent<Engine::BoxCollider>();
        auto* car = root->AddComponent<Orvik::VehicleController>();
        auto* trigger = SceneObject::Create("CarTrigger", root->GetTransform());
        trigger->SetTag(RaceTriggerController::CarTriggerTag);
        trigger->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
        return std::make_pair(car, trigger->GetComponent<Engine::BoxCollider>());
    };
    auto [first, firstTrigger] = vehicle("First", 0);
    auto [second, secondTrigger] = vehicle("Second", 10);
    auto* jump = Point<Korvanta::JumpAreaController>();
    jump->force = 12;
    jump->forceDirection = {0, 1, 0};
    harness.Step();
    jump->OnTriggerEnter(*secondTrigger);
    // The force 12 along (0, 1, 0) gives a velocity of 12 upwards. It is there right after the
    // call, with no physics step in between.
    EXPECT_EQ(second->RB()->Velocity(), Vector3(0, 12, 0));
    EXPECT_EQ(first->RB()->Velocity(), Vector3::zero());
    // The limit belongs to the jump area and not to each vehicle: once the second has been thrown,
    // the first gets nothing.
    jump->OnTriggerEnter(*firstTrigger);
    EXPECT_EQ(first->RB()->Velocity(), Vector3::zero()) << "a jump acts once";
    EXPECT_EQ(hub.Raises(), std::vector<std::string>{"JumpArea"});
}

}  // namespace
