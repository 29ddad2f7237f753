/*
 * Tests what a mine does when a collider enters its trigger: whether the vehicle is blown up, how
 * often, and when the mine disappears. The tests call OnTriggerEnter directly instead of moving
 * bodies, so no physics step is involved. The mine reaches the vehicle through
 * RacingReferenceManager, and the damage is observed from outside by counting the effect objects
 * the vehicle leaves in the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Objects/Ref.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/InRace/RaceTriggerController.h"
#include "korvanta/InRace/RacingReferenceManager.h"
#include "korvanta/Obstacle/ExplosiveMine.h"
#include "korvanta/ScriptableObjects/RegisterDataAssetClasses.h"
#include "korvanta/Vehicle/VehicleManager.h"

namespace {

using Engine::SceneObject;
using Korvanta::ExplosiveMine;

// Serves as the template's key, the vehicle's effect setting and the object name that is counted,
// so all three have to stay the same.
constexpr const char* kExplosion = "Test Explosion";

// The tag is what matters to the mine: the two kinds of collider in these tests differ only in
// name and tag.
Engine::BoxCollider* TriggerCollider(const char* name, const std::string& tag) {
    auto* o = SceneObject::Create(name);
    o->SetTag(tag);
    auto* box = o->AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    return box;
}

ExplosiveMine* Mine() {
    auto* o = SceneObject::Create("Mine");
    o->GetTransform()->SetPosition({3, 0, 40});
    o->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    return o->AddComponent<ExplosiveMine>();
}

// Looks at root objects only, so an effect parented to another object would not be counted. Each
// comparison adds 0 or 1.
int Explosions() {
    int n = 0;
    for (SceneObject* root : Engine::detail::AllRootObjects()) n += root->GetName() == kExplosion;
    return n;
}

// Members are initialised in the order they are declared, so the harness must stay above the two
// colliders, whose initialisers already create scene objects.
class ExplosiveMines : public ::testing::Test {
protected:
    // The racing scene's references with the race's vehicle announced; the vehicle shows its
    // explosion effect where it stands, which is how a test sees that it was blown up.
    void RegisterVehicle() {
        Korvanta::RegisterDataAssetClasses();
        references = SceneObject::Create("RacingReferenceManager")->AddComponent<Korvanta::RacingReferenceManager>();
        references->Init();
        Engine::Templates::Register(kExplosion, [](SceneObject&) {});
        auto* vehicle = SceneObject::Create("Vehicle");
        // Kept inactive while it is set up, so the effect name is in place before the vehicle goes
        // live. The references must already be initialised by then for the vehicle to be announced
        // to them.
        vehicle->SetActive(false);
        vehicle->AddComponent<Korvanta::VehicleManager>()->explosionVFXPrefab = kExplosion;
        vehicle->SetActive(true);
        ASSERT_NE(references->VehicleManager(), nullptr);
    }

    Engine::Testing::Harness harness;
    Engine::Testing::LogCapture log;
    Korvanta::RacingReferenceManager* references = nullptr;
    Engine::BoxCollider* car = TriggerCollider("CarTrigger", Korvanta::RaceTriggerController::CarTriggerTag);
    Engine::BoxCollider* other = TriggerCollider("Other", SceneObject::UntaggedTag);
};

// Only the vehicle's trigger sets it off; two of them in one step blow it up once, and it is gone
// at the end of the frame.
TEST_F(ExplosiveMines, TheVehiclesTriggerBlowsTheVehicleUpOnceAndTheMineIsGone) {
    RegisterVehicle();
    ExplosiveMine* mine = Mine();
    // The Ref turns false once the object is destroyed, whereas the raw `mine` pointer must not be
    // used after the step below.
    const Engine::Ref<SceneObject> mineObject = mine->GetSceneObject();
    mine->OnTriggerEnter(*other);
    EXPECT_FALSE(mine->IsExploded());
    EXPECT_EQ(Explosions(), 0);

    auto* secondCar = TriggerCollider("CarTrigger 2", Korvanta::RaceTriggerController::CarTriggerTag);
    mine->OnTriggerEnter(*car);
    // The mine still exists at this point because its destruction waits for the end of the frame,
    // so it has to ignore the second entry itself. The count of 1 below proves that it does.
    mine->OnTriggerEnter(*secondCar);
    EXPECT_TRUE(mine->IsExploded());
    EXPECT_EQ(Explosions(), 1);
    EXPECT_TRUE(mineObject);
    harness.Step();
    EXPECT_FALSE(mineObject) << "destroyed at the end of the frame";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

// The first pass has no reference manager at all, the second has one without a vehicle. This order
// is needed because the manager created in the second pass stays in the scene.
TEST_F(ExplosiveMines, WithoutARegisteredVehicleTheMineStillGoesWithoutDamage) {
    for (bool withReferences : {false, true}) {
        if (withReferences) {
            // References registered, but no vehicle announced yet.
            SceneObject::Create("RacingReferenceManager")->AddComponent<Korvanta::RacingReferenceManager>()->Init();
        }
        ExplosiveMine* mine = Mine();
        const Engine::Ref<SceneObject> mineObject = mine->GetSceneObject();
        mine->OnTriggerEnter(*car);
        harness.Step();
        EXPECT_FALSE(mineObject) << (withReferences ? "references without a vehicle" : "no references");
    }
    // Covers both passes: a missing vehicle is a normal case for the mine, with neither an effect
    // nor a logged error.
    EXPECT_EQ(Explosions(), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
