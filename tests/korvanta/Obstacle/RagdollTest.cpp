#include <gtest/gtest.h>

#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Testing/Harness.h"
#include "korvanta/InRace/RaceTriggerController.h"
#include "korvanta/Obstacle/RagdollMainModule.h"
#include "korvanta/Obstacle/RagdollSubModule.h"
#include "tests/korvanta/Obstacle/ObstacleFixture.h"

namespace {

using Engine::SceneObject;
using Korvanta::RagdollMainModule;
using Korvanta::RagdollSubModule;

// A figure 1.8 m tall: its standing box and trigger on the root with the main body, and below it
// the limb root (the sub-module) with a pelvis, a chest under the pelvis and an arm that the
// designer switched off.
struct Figure {
    Figure() {
        root = SceneObject::Create("Figure");
        root->SetActive(false);
        root->GetTransform()->SetPosition({0, 0.9f, 0});
        main = root->AddComponent<RagdollMainModule>();
        main->mainRigidbody = root->AddComponent<Engine::Rigidbody>();
        auto* standing = root->AddComponent<Engine::BoxCollider>();
        standing->SetSize({0.6f, 1.8f, 0.4f});
        main->mainColliders.emplace_back(standing);
        auto* trigger = root->AddComponent<Engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetSize({1.2f, 2.0f, 1.2f});

        auto* limbs = SceneObject::Create("Limbs", root->GetTransform());
        sub = limbs->AddComponent<RagdollSubModule>();
        main->ragdollSubModule = sub;
        pelvis = Limb("Pelvis", limbs->GetTransform(), 0);
        chest = Limb("Chest", pelvis->GetTransform(), 0.5f);
        arm = Limb("Arm", chest->GetTransform(), 0.2f);
        arm->SetActive(false);
        root->SetActive(true);
    }
    static SceneObject* Limb(const char* name, Engine::Transform* parent, float up) {
        auto* o = SceneObject::Create(name, parent);
        o->GetTransform()->SetLocalPosition({0, up, 0});
        o->AddComponent<Engine::Rigidbody>()->SetMass(10);
        auto* capsule = o->AddComponent<Engine::CapsuleCollider>();
        capsule->SetRadius(0.1f);
        capsule->SetHeight(0.4f);
        return o;
    }
    static bool Limp(SceneObject* limb) {
        return limb->GetComponent<Engine::CapsuleCollider>()->Enabled() && !limb->GetComponent<Engine::Rigidbody>()->IsKinematic();
    }
    static bool Held(SceneObject* limb) {
        return !limb->GetComponent<Engine::CapsuleCollider>()->Enabled() && limb->GetComponent<Engine::Rigidbody>()->IsKinematic();
    }
    SceneObject* root = nullptr;
    RagdollMainModule* main = nullptr;
    RagdollSubModule* sub = nullptr;
    SceneObject *pelvis = nullptr, *chest = nullptr, *arm = nullptr;
};

class Ragdolls : public ObstacleTesting::ObstacleFixture {};

// Standing, the limbs of active objects are held and off; the switched-off arm is no limb.
TEST_F(Ragdolls, AFigureStandsAsOnePieceWithItsActiveLimbsHeld) {
    Figure f;
    EXPECT_EQ(f.sub->RagdollColliders().size(), 2u);
    EXPECT_EQ(f.sub->RagdollRigidbodies().size(), 2u);
    EXPECT_TRUE(Figure::Held(f.pelvis));
    EXPECT_TRUE(Figure::Held(f.chest));
    EXPECT_TRUE(f.arm->GetComponent<Engine::CapsuleCollider>()->Enabled()) << "not gathered";
    EXPECT_FALSE(f.main->mainRigidbody->IsKinematic());
    EXPECT_TRUE(f.main->mainColliders[0]->Enabled());

    f.sub->SetRagdoll(true);
    EXPECT_TRUE(Figure::Limp(f.pelvis));
    EXPECT_TRUE(Figure::Limp(f.chest));
    f.sub->SetRagdoll(false);
    EXPECT_TRUE(Figure::Held(f.pelvis));
}

// The vehicle's trigger (nothing else) makes it limp once: standing colliders off, limbs loose, the
// main body held where it stood, however often it is hit afterwards.
TEST_F(Ragdolls, TheVehiclesTriggerMakesTheFigureGoLimpOnce) {
    Figure f;
    f.main->OnTriggerEnter(*other);
    EXPECT_FALSE(f.main->IsTrigged());
    EXPECT_TRUE(Figure::Held(f.pelvis));

    f.main->OnTriggerEnter(*car);
    EXPECT_TRUE(f.main->IsTrigged());
    EXPECT_FALSE(f.main->mainColliders[0]->Enabled());
    EXPECT_TRUE(Figure::Limp(f.pelvis));
    EXPECT_TRUE(Figure::Limp(f.chest));
    EXPECT_TRUE(f.main->mainRigidbody->IsKinematic());

    // Held again by someone else, a second hit does not let the limbs go again.
    f.sub->SetRagdoll(false);
    f.main->OnTriggerEnter(*car);
    EXPECT_TRUE(Figure::Held(f.pelvis));
    EXPECT_TRUE(f.main->mainRigidbody->IsKinematic());

    // Limp, the limbs fall; the main body stays where it stood.
    f.sub->SetRagdoll(true);
    const float pelvisBefore = f.pelvis->GetTransform()->Position().y;
    harness.StepFixed(15);
    EXPECT_LT(f.pelvis->GetTransform()->Position().y, pelvisBefore - 0.2f);
    EXPECT_FLOAT_EQ(f.root->GetTransform()->Position().y, 0.9f);
}

}  // namespace
