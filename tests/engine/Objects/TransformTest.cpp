/*
 * Tests how transforms combine poses through the hierarchy, change parents, find children and
 * count changes. Poses are set in local or world space and read back in the other, mostly with a
 * small tolerance. The last two tests watch version counters: PoseVersion ignores physics writes
 * but notices changes by the user, and HierarchyVersion moves with the structure of the scene but
 * not with mere movement.
 */
#include <gtest/gtest.h>

#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"

using namespace Engine;

namespace {

// Compares component by component with a tolerance, because poses that pass through rotations pick
// up rounding errors.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class TransformTest : public ::testing::Test {
protected:
    Testing::Harness h;
    // Without a parent the new object becomes a root of the scene.
    Transform* Make(const char* name, Transform* parent = nullptr) { return SceneObject::Create(name, parent)->GetTransform(); }
};

TEST_F(TransformTest, ChildWorldPoseComposesParentTranslationRotationAndScale) {
    Transform* car = Make("Car");
    car->SetPosition({10, 0, 0});
    car->SetRotation(Quaternion::Euler(0, 90, 0));  // forward now +X
    car->SetLocalScale({2, 2, 2});
    Transform* wheel = Make("Wheel", car);
    wheel->SetLocalPosition({0, 0, 1});  // one unit ahead in car space, times scale 2

    // The local offset of 1 is doubled by the car's scale and turned to +X by its yaw: 10 + 2 =
    // 12.
    ExpectNear(wheel->Position(), {12, 0, 0});
    ExpectNear(wheel->Forward(), {1, 0, 0});
    ExpectNear(wheel->LossyScale(), {2, 2, 2});
    // A point in wheel space inherits the same scale and rotation, so it lands 2 further on, at
    // 14.
    ExpectNear(wheel->TransformPoint({0, 0, 1}), {14, 0, 0});
    ExpectNear(wheel->InverseTransformPoint({14, 0, 0}), {0, 0, 1});
    ExpectNear(wheel->TransformDirection({0, 0, 1}), {1, 0, 0});   // no scale
    ExpectNear(wheel->TransformVector({0, 0, 1}), {2, 0, 0});      // scaled
    ExpectNear(wheel->InverseTransformVector({2, 0, 0}), {0, 0, 1});
    ExpectNear(wheel->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(wheel->LocalToWorldMatrix().MultiplyPoint3x4({0, 0, 0}), {12, 0, 0});

    // Moving the parent later moves the cached child.
    car->SetPosition({0, 5, 0});
    // The wheel's world offset of (2, 0, 0) is unchanged and now starts from the car's new
    // position.
    ExpectNear(wheel->Position(), {2, 5, 0});
}

TEST_F(TransformTest, SetWorldPositionUnderRotatedScaledParent) {
    Transform* p = Make("P");
    // Rotation about three axes and an uneven scale mean that a world position can only be hit if
    // the parent's full transform is inverted.
    p->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(30, 45, 10));
    p->SetLocalScale({2, 3, 0.5f});
    Transform* c = Make("C", p);
    c->SetPosition({-4, 7, 2});
    c->SetRotation(Quaternion::Euler(0, 10, 0));
    ExpectNear(c->Position(), {-4, 7, 2});
    EXPECT_EQ(c->Rotation(), Quaternion::Euler(0, 10, 0));
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValuesAsAsked) {
    Transform* a = Make("A");
    a->SetPosition({5, 0, 0});
    a->SetRotation(Quaternion::Euler(0, 90, 0));
    Transform* b = Make("B");
    b->SetPosition({5, 0, 3});

    // The world pose is kept, so the local position is recalculated. The world offset is (0, 0,
    // 3), and A's own x axis points to world -Z after the yaw, which gives a local x of -3.
    b->SetParent(a, true);
    ExpectNear(b->Position(), {5, 0, 3});
    ExpectNear(b->LocalPosition(), {-3, 0, 0});
    EXPECT_EQ(a->ChildCount(), 1);
    EXPECT_EQ(b->GetSceneObject()->GetScene().RootCount(), 1);

    // Here B jumps from (5, 0, 3), since its local (-3, 0, 0) is taken over unchanged as the world
    // position. It also becomes a root again, bringing the count back to 2.
    b->SetParent(nullptr, false);  // local values kept as world values
    ExpectNear(b->Position(), {-3, 0, 0});
    EXPECT_EQ(a->ChildCount(), 0);
    EXPECT_EQ(b->GetSceneObject()->GetScene().RootCount(), 2);
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
    Testing::LogCapture log;
    Transform* a = Make("A");
    Transform* b = Make("B", a);
    Transform* c = Make("C", b);
    // C is a grandchild of A, so this would close a loop in the hierarchy. The call must leave the
    // existing links alone and log one error.
    a->SetParent(c);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(c->Parent(), b);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(TransformTest, FindChildrenByNameAndPathAndOrder) {
    Transform* car = Make("Car");
    Transform* body = Make("Body", car);
    Transform* fl = Make("Wheel FL", body);
    Make("Wheel FR", body);
    EXPECT_EQ(car->Find("Body"), body);
    EXPECT_EQ(car->Find("Body/Wheel FL"), fl);
    EXPECT_EQ(car->Find("Wheel FL"), nullptr);  // direct children only
    EXPECT_EQ(car->Find("Body/Missing"), nullptr);
    EXPECT_EQ(body->GetChild(1)->GetSceneObject()->GetName(), "Wheel FR");
    // Moving the first of two children to the end shifts the other from index 1 to 0.
    fl->SetAsLastSibling();
    EXPECT_EQ(body->GetChild(0)->GetSceneObject()->GetName(), "Wheel FR");
    EXPECT_EQ(fl->GetSiblingIndex(), 1);
    Testing::LogCapture log;
    // Index 2 is one past the last child. The result is null together with a logged error.
    EXPECT_EQ(body->GetChild(2), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(TransformTest, RotateLookAtAndRotateAround) {
    Transform* t = Make("T");
    // Starting from +Z, the first quarter turn points forward to +X and the second, about the
    // world's up axis, to -Z.
    t->Rotate({0, 90, 0});
    ExpectNear(t->Forward(), {1, 0, 0});
    t->Rotate(Vector3::up(), 90, Space::World);
    ExpectNear(t->Forward(), {0, 0, -1});
    t->LookAt(Vector3{0, 0, 10});
    ExpectNear(t->Forward(), {0, 0, 1});
    t->SetPosition({1, 0, 0});
    // Both the position and the orientation swing about the origin, so forward goes from +Z to +X
    // as well.
    t->RotateAround(Vector3::zero(), Vector3::up(), 90);  // +X swings to -Z
    ExpectNear(t->Position(), {0, 0, -1});
    ExpectNear(t->Forward(), {1, 0, 0});
    // The move uses local axes by default. With forward at +X, 2 units take (0, 0, -1) to (2, 0,
    // -1).
    t->Translate({0, 0, 2});  // along its own forward
    ExpectNear(t->Position(), {2, 0, -1});
}

TEST_F(TransformTest, PhysicsWritesDoNotCountAsUserChangesButAncestorMovesDo) {
    Transform* root = Make("Root");
    Transform* body = Make("Body", root);
    body->SetWorldPoseFromPhysics({1, 2, 3}, Quaternion::Euler(0, 45, 0));
    const auto seen = body->PoseVersion();
    ExpectNear(body->Position(), {1, 2, 3});
    // The pose really changes here, yet the version must stay the same. This is what lets a reader
    // of the version tell a user's move from a physics write.
    body->SetWorldPoseFromPhysics({2, 2, 3}, Quaternion::identity());
    EXPECT_EQ(body->PoseVersion(), seen);

    // The entries run in order and keep their effects. The parent is moved twice to show that a
    // later ancestor move is noticed too, and re-parenting comes last because it cuts the body off
    // from root.
    const struct {
        const char* what;
        std::function<void()> change;
    } userChanges[] = {
        {"own position", [&] { body->SetPosition({0, 0, 0}); }},
        {"own local rotation", [&] { body->SetLocalRotation(Quaternion::Euler(0, 10, 0)); }},
        {"parent moved", [&] { root->SetPosition({0, 1, 0}); }},
        {"parent moved again", [&] { root->SetPosition({0, 2, 0}); }},
        {"re-parented", [&] { body->SetParent(nullptr); }},
    };
    for (const auto& c : userChanges) {
        // Each round begins with a physics write and a fresh reading of the version, so a
        // difference afterwards can only come from the change itself.
        body->SetWorldPoseFromPhysics({2, 2, 3}, Quaternion::identity());
        const auto before = body->PoseVersion();
        c.change();
        EXPECT_NE(body->PoseVersion(), before) << c.what;
    }
}

TEST_F(TransformTest, HierarchyVersionMovesOnStructuralChanges) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    class Plain : public Component {};
    // The order matters: the component must be added before it can be destroyed, and B goes last
    // because earlier entries use it. The destroy entries call Step() because removal is deferred
    // to the end of the frame.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"set parent", [&] { b->GetTransform()->SetParent(a->GetTransform()); }},
        {"add component", [&] { b->AddComponent<Plain>(); }},
        {"deactivate", [&] { a->SetActive(false); }},
        {"destroy component", [&] { Destroy(b->GetComponent<Plain>()); h.Step(); }},
        {"destroy object", [&] { Destroy(b); h.Step(); }},
    };
    for (const auto& c : changes) {
        const auto before = Transform::HierarchyVersion();
        c.change();
        // The counter has to increase and not merely differ.
        EXPECT_GT(Transform::HierarchyVersion(), before) << c.what;
    }
    const auto before = Transform::HierarchyVersion();
    a->GetTransform()->SetPosition({1, 1, 1});
    EXPECT_EQ(Transform::HierarchyVersion(), before) << "a move is not a structural change";
}

}  // namespace
