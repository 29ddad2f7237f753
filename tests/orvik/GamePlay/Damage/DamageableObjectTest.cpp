/*
 * Pins down the health rules of a damageable part: how a hit is limited and announced, when death
 * fires, and what a restore gives back. Most tests build a recording part through the fixture,
 * call its damage, kill or restore methods directly, and compare the recorded changes and death
 * counts with the health that remains. The rest cover the centre computed from mesh vertices, a
 * part that is pushed out of place, and the helper that collects the largest hit of a pass before
 * dealing it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Objects/Mesh.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"
#include "orvik/GamePlay/Damage/DamageableObjectData.h"
#include "orvik/GamePlay/Damage/MoveableDO.h"

namespace {

using Engine::LogLevel;
using Engine::Vector3;

// Records what a part announces and how often it dies.
class RecordedPart : public Orvik::DamageableObject {
public:
    std::vector<float> changes;
    int deathEvents = 0;
    int deaths = 0;
    void Awake() override {
        DamageableObject::Awake();
        // Each announcement is kept as a signed change: negative for damage, positive for a
        // restore.
        OnChangeHealthAction.Add([this](float change) { changes.push_back(change); });
        OnDeathAction.Add([this] { ++deathEvents; });
    }
    // Counted apart from the event above, so a death that reaches only one of the two shows up.
    void DoDeath() override { ++deaths; }
};

class DamageableObjectTest : public ::testing::Test {
protected:
    RecordedPart* Part(float health = 100, float maxDamage = INFINITY) {
        auto* o = Engine::SceneObject::Create("Part");
        // Editor values are set before the part wakes, as a template does.
        Engine::SceneObject* holder = Engine::SceneObject::Create("Holder");
        // Under an inactive holder the added component does not wake yet, so Health and MaxDamage
        // can still be written. Activating the holder then runs Awake with those values; writing
        // them afterwards would be too late for the starting health it takes from them.
        holder->SetActive(false);
        o->GetTransform()->SetParent(holder->GetTransform());
        auto* part = o->AddComponent<RecordedPart>();
        part->Health = health;
        part->MaxDamage = maxDamage;
        holder->SetActive(true);
        return part;
    }
    Engine::Testing::Harness h;
};

TEST_F(DamageableObjectTest, EachHitIsClampedToItsLimitAndAnnounced) {
    struct Case { float damage, taken; };
    // Negative and NaN damage count as 0. With a limit of 25 per hit, 30 and infinity both take 25
    // and leave 75 of 100.
    const Case cases[] = {{-5, 0}, {NAN, 0}, {10, 10}, {30, 25}, {INFINITY, 25}};
    for (const Case& c : cases) {
        RecordedPart* part = Part(100, 25);
        part->SetDamage(c.damage);
        EXPECT_FLOAT_EQ(part->Health, 100 - c.taken) << c.damage;
        // A hit that takes nothing is still announced once, with a change of 0.
        ASSERT_EQ(part->changes.size(), 1u) << c.damage;
        EXPECT_FLOAT_EQ(part->changes[0], -c.taken) << c.damage;
        EXPECT_FLOAT_EQ(part->HealthPercent, (100 - c.taken) / 100) << c.damage;
    }
}

TEST_F(DamageableObjectTest, APartDiesOnceAndARestoreBringsBackTheWholeDifference) {
    RecordedPart* part = Part(100);
    part->SetDamage(60);
    part->SetDamage(70);  // below zero on the killing hit
    // Health itself is not clamped: 100 - 60 - 70 = -30. Only the percentage stops at 0.
    EXPECT_FLOAT_EQ(part->Health, -30);
    EXPECT_FLOAT_EQ(part->HealthPercent, 0);
    EXPECT_TRUE(part->IsDead());
    part->SetDamage(10);
    part->Kill();
    // Neither further damage nor Kill on a dead part announces a change or a second death.
    EXPECT_EQ(part->deathEvents, 1);
    EXPECT_EQ(part->deaths, 1);
    EXPECT_EQ(part->changes, (std::vector<float>{-60, -70}));

    part->RestoreObject();
    EXPECT_FLOAT_EQ(part->Health, 100);
    EXPECT_FLOAT_EQ(part->HealthPercent, 1);
    // The restore announces the full way back from -30 to 100, which is 130.
    EXPECT_FLOAT_EQ(part->changes.back(), 130);
    part->RestoreObject();  // already whole: nothing
    EXPECT_EQ(part->changes.size(), 3u);

    // A restore also clears the dead state, so the part can die a second time.
    part->SetDamage(100);
    EXPECT_EQ(part->deaths, 2);
}

TEST_F(DamageableObjectTest, KillTakesWhatIsLeftAndDeathLeavesTheHealth) {
    RecordedPart* part = Part(80);
    part->SetDamage(30);
    part->Kill();
    EXPECT_FLOAT_EQ(part->Health, 0);
    // Kill deals exactly the health left, 80 - 30 = 50, and so ends at 0 rather than below.
    EXPECT_FLOAT_EQ(part->changes.back(), -50);
    EXPECT_EQ(part->deaths, 1);

    RecordedPart* other = Part(80);
    // Death called directly skips the damage step: both death counters go up but the health stays
    // at 80.
    other->Death();
    EXPECT_FLOAT_EQ(other->Health, 80);
    EXPECT_EQ(other->deathEvents, 1);
    EXPECT_EQ(other->deaths, 1);
}

TEST_F(DamageableObjectTest, APartWithoutHealthWarnsOnceAtCreationAndTakesNoDamage) {
    // The capture has to exist before the part does, because the warning comes while the part
    // wakes.
    Engine::Testing::LogCapture log;
    RecordedPart* part = Part(0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "without health"), 1);
    part->SetDamage(10);
    EXPECT_TRUE(part->changes.empty());
    EXPECT_EQ(part->deaths, 0);
    // With a starting health of 0 a plain division would give NaN or infinity here.
    EXPECT_TRUE(std::isfinite(part->HealthPercent));
}

TEST_F(DamageableObjectTest, CentreIsTheMeanOfTheMeshVerticesOrZeroWithoutMesh) {
    auto* o = Engine::SceneObject::Create("Panel");
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {2, 4, 0}, {0, 4, 2}});
    auto* filter = o->AddComponent<Engine::MeshFilter>();
    filter->SetSharedMesh(mesh);
    auto* withMesh = o->AddComponent<Orvik::DamageableObject>();
    // Sums over four vertices are (4, 8, 2), so the mean is (1, 2, 0.5). The mesh was assigned
    // before the component was added, since the centre is ready right after that.
    EXPECT_EQ(withMesh->LocalCenterPoint, (Vector3{1, 2, 0.5f}));
    EXPECT_TRUE(withMesh->LocalCenterPointIsCalculated);

    auto* bare = Engine::SceneObject::Create("Bare")->AddComponent<Orvik::DamageableObject>();
    EXPECT_EQ(bare->LocalCenterPoint, Vector3::zero());
    auto* empty = Engine::SceneObject::Create("Empty");
    empty->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::make_shared<Engine::Mesh>());
    EXPECT_EQ(empty->AddComponent<Orvik::DamageableObject>()->LocalCenterPoint, Vector3::zero());
}

TEST_F(DamageableObjectTest, APushedPartGoesBackInPlaceOnRestore) {
    auto* parent = Engine::SceneObject::Create("Body");
    auto* o = Engine::SceneObject::Create("Door", parent->GetTransform());
    o->GetTransform()->SetLocalPosition({1, 0.5f, 0});
    auto* door = o->AddComponent<Orvik::MoveableDO>();
    door->MoveObject({-0.1f, 0, 0.05f});
    door->MoveObject({-0.1f, 0, 0});
    // Pushes add up in the parent's space: x goes 1 - 0.1 - 0.1 = 0.8 and z gets 0.05.
    EXPECT_EQ(o->GetTransform()->LocalPosition(), (Vector3{0.8f, 0.5f, 0.05f}));
    door->SetDamage(20);
    door->RestoreObject();
    EXPECT_EQ(o->GetTransform()->LocalPosition(), (Vector3{1, 0.5f, 0}));
    EXPECT_FLOAT_EQ(door->Health, 100);
}

TEST_F(DamageableObjectTest, DataKeepsTheLargestHitOfAPassAndDealsItOnce) {
    RecordedPart* part = Part(100);
    Orvik::DamageableObjectData data{part};
    data.TrySetMaxDamage(5);
    data.TrySetMaxDamage(12);
    data.TrySetMaxDamage(7);
    data.ApplyDamage();
    data.ApplyDamage();  // nothing kept any more
    // Of 5, 12 and 7 only the largest is dealt, and dealing it resets the kept value, so the
    // second call changes nothing.
    EXPECT_EQ(part->changes, (std::vector<float>{-12}));
    EXPECT_FLOAT_EQ(data.Damage, 0);

    // A negative value never replaces the kept 0, so no hit is dealt and not even a zero change is
    // announced.
    data.TrySetMaxDamage(-3);
    data.ApplyDamage();
    EXPECT_EQ(part->changes.size(), 1u);
}

}  // namespace
