/*
 * Builds a small bike from a template and checks that pushing a wheel shifts the wheel and its
 * visual by the same offset, and that restoring returns both to where they began. Positions are
 * compared in local space, so the bike's place in the world does not matter.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/WheelCollider.h"
#include "engine/Testing/Harness.h"
#include "orvik/GamePlay/BikeWheel.h"
#include "orvik/GamePlay/VehicleController.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;

TEST(BikeWheel, APushMovesTheVisualWithTheWheelAndARestorePutsBothBack) {
    Engine::Testing::Harness h;
    Content::RegisterAll();
    Engine::Templates::Register("Bike", [](SceneObject& root) {
        root.AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
        auto* bike = root.AddComponent<Orvik::VehicleController>();
        SceneObject* wheelObject = SceneObject::Create("Front", root.GetTransform());
        wheelObject->GetTransform()->SetLocalPosition({0, 0, 0.7f});
        wheelObject->AddComponent<Engine::WheelCollider>();
        SceneObject* view = SceneObject::Create("View", wheelObject->GetTransform());
        // The visual starts away from the wheel's centre, so a restore that merely zeroed its
        // position would fail.
        view->GetTransform()->SetLocalPosition({0, -0.1f, 0});
        auto* wheel = wheelObject->AddComponent<Orvik::BikeWheel>();
        wheel->WheelView = view->GetTransform();
        bike->Wheels.emplace_back(wheel);
    });
    auto* bike = Engine::Instantiate("Bike", {0, 10, 0})->GetComponent<Orvik::VehicleController>();
    // The wheel is taken from the new instance's own list and cast back to its concrete type,
    // which MoveObject and WheelView are reached through here.
    auto* wheel = dynamic_cast<Orvik::BikeWheel*>(bike->Wheels[0].Get());
    ASSERT_NE(wheel, nullptr);
    h.Step();
    Engine::Transform* view = wheel->WheelView.Get();
    wheel->MoveObject({0.1f, 0, 0});
    EXPECT_EQ(wheel->GetTransform()->LocalPosition(), (Vector3{0.1f, 0, 0.7f}));
    // The visual's own local position takes the offset too: 0 + 0.1 on x, with its -0.1 on y kept.
    EXPECT_EQ(view->LocalPosition(), (Vector3{0.1f, -0.1f, 0}));
    wheel->SetDamage(30);
    wheel->RestoreObject();
    EXPECT_EQ(wheel->GetTransform()->LocalPosition(), (Vector3{0, 0, 0.7f}));
    EXPECT_EQ(view->LocalPosition(), (Vector3{0, -0.1f, 0}));
}

}  // namespace
