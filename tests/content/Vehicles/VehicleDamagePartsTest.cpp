/*
 * Spawns each vehicle of the catalogue on its own test track and checks how it was built, without
 * crashing it. One test reads the damage controller's lists of meshes, detachable panels,
 * breakable parts and moving parts, and compares them with the car's transform tree. The other
 * compares world bounds of rendered parts to see that mirrors and plate touch what carries them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Core/Quaternion.h"
#include "engine/Core/Bounds.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Rendering/MeshRenderer.h"
#include "orvik/GamePlay/Damage/DetachableObject.h"
#include "orvik/GamePlay/Damage/GlassDO.h"
#include "orvik/GamePlay/Damage/MoveableDO.h"
#include "orvik/GamePlay/Damage/VehicleDamageController.h"
#include "tests/content/Vehicles/DriveFixture.h"

namespace {

// Every car of the catalogue can be crashed: enough vertices to dent, panels that come off set up
// the way the hinge anchors assume, and parts that break.
TEST(VehicleDamageParts, EveryCarIsCrashable) {
    for (const Content::VehicleDescription& d : Content::VehicleCatalog()) {
        DriveTest::Track track;
        auto* car = track.Spawn(d.id);
        // A failed ASSERT leaves the whole test, so the vehicles after this one go unchecked; a
        // failed EXPECT lets the loop go on.
        ASSERT_NE(car, nullptr) << d.id;
        track.harness.Step();
        auto* damage = car->GetComponent<Orvik::VehicleDamageController>();
        ASSERT_NE(damage, nullptr) << d.id;
        ASSERT_NE(damage->DamageDistanceCurve, nullptr) << d.id;

        int vertices = 0;
        for (const auto& r : damage->DamageableMeshes()) vertices += static_cast<int>(r.Verts.size());
        // The floor applies to the sum over all deformable meshes, not to each one.
        EXPECT_GE(vertices, 3000) << d.id;
        int collided = 0;
        for (const auto& r : damage->DamageableMeshes()) collided += r.MeshCollider ? 1 : 0;
        EXPECT_GE(collided, 2) << d.id << ": both bumpers collide with their dented shape";

        std::set<std::string> panels;
        for (const auto& part : damage->DetachableObjects()) {
            Engine::Transform* t = part->GetTransform();
            panels.insert(t->GetSceneObject()->GetName());
            // A direct child with no rotation and unit scale has axes parallel to the car's, so an
            // offset in the panel's space differs from one in the car's space only by the panel's
            // position.
            EXPECT_EQ(t->Parent(), car->GetTransform()) << d.id << " " << t->GetSceneObject()->GetName();
            EXPECT_EQ(t->LocalRotation(), Engine::Quaternion::identity()) << d.id << " " << t->GetSceneObject()->GetName();
            EXPECT_EQ(t->LocalScale(), Engine::Vector3::one()) << d.id << " " << t->GetSceneObject()->GetName();
        }
        // A van has no boot lid and a cab-over truck no hood; every panel a car has comes off.
        for (const char* name : {"Hood", "Trunk", "Bumper Front", "Bumper Rear", "Door FL", "Door FR", "Door RL", "Door RR"}) {
            // Names the car lacks are skipped, so this loop alone would pass a car with no panels;
            // the count after it sets the minimum.
            if (car->GetTransform()->Find(name)) {
                EXPECT_TRUE(panels.count(name)) << d.id << ": " << name << " is not detachable";
            }
        }
        // Two bumpers, four doors and one of hood or trunk make 7. The set counts a repeated name
        // once.
        EXPECT_GE(panels.size(), 7u) << d.id << ": bumpers, doors and hood or trunk";
        int glass = 0;
        for (const auto& e : damage->DamageableObjects())
            glass += dynamic_cast<Orvik::GlassDO*>(e.DamageableObject.Get()) ? 1 : 0;
        EXPECT_EQ(glass, 11) << d.id << ": ten lamps and the windows";
        // The subtraction is unsigned: fewer than four entries wrap to a huge number and still
        // fail, so only a size of 6 passes.
        EXPECT_EQ(damage->MoveObjects().size() - 4u, 2u) << d.id << ": two mirrors beside the four wheels";
    }
}

// What would float or flicker: mirrors clear of the cabin, a plate lying in the bumper's face.
TEST(VehicleDamageParts, MirrorsSitOnTheCabinAndThePlateOnTheFrontBumpersFace) {
    for (const Content::VehicleDescription& d : Content::VehicleCatalog()) {
        DriveTest::Track track;
        auto* car = track.Spawn(d.id);
        ASSERT_NE(car, nullptr) << d.id;
        Engine::Transform* root = car->GetTransform();
        // The car spawns at yaw 0, so world x runs across it and world z along it.
        const Engine::Bounds cabin = root->Find("Cabin")->GetSceneObject()->GetComponent<Engine::MeshRenderer>()->WorldBounds();
        for (const char* name : {"Mirror L", "Mirror R"}) {
            const Engine::Bounds mirror = root->Find(name)->GetSceneObject()->GetComponent<Engine::MeshRenderer>()->WorldBounds();
            // The mirror's own side gives the larger term, so one formula serves both. With a
            // cabin from -0.7 to 0.7 and a mirror from 0.7 to 0.9 the terms are 0 and -1.6, giving
            // 0. A mirror sunk into the cabin gives a negative gap.
            const float gap = std::max(mirror.Min().x - cabin.Max().x, cabin.Min().x - mirror.Max().x);  // m
            EXPECT_NEAR(gap, 0.0f, 0.002f) << d.id << " " << name << " touches the cabin's flank";
            EXPECT_GT(mirror.Min().y, cabin.Min().y) << d.id << " " << name;
            EXPECT_LT(mirror.Max().z, cabin.Max().z) << d.id << " " << name;
        }
        const Engine::Bounds bumper =
            root->Find("Bumper Front")->GetSceneObject()->GetComponent<Engine::MeshRenderer>()->WorldBounds();
        Engine::Transform* plate = root->Find("Bumper Front/Number Plate");
        ASSERT_NE(plate, nullptr) << d.id;
        const Engine::Bounds face = plate->GetSceneObject()->GetComponent<Engine::MeshRenderer>()->WorldBounds();
        EXPECT_NEAR(face.Min().z, bumper.Max().z, 0.002f) << d.id << ": the plate rests on the bumper";
        // With the back allowed 2 mm off the bumper's front, passing both checks takes a plate
        // over 3 mm deep.
        EXPECT_GT(face.Max().z - bumper.Max().z, 0.005f) << d.id << ": and stands clear of its face";
    }
}

}  // namespace
