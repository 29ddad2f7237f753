#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "PhysicsFixtures.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/CharacterJoint.h"
#include "engine/Physics/HingeJoint.h"

using namespace PhysicsTest;
using Engine::Rigidbody;

namespace {

constexpr float kAngleSlack = 2.0f;   // degrees a limit may be overshot while the solver pushes back
constexpr float kAnchorSlack = 0.02f;  // metres the two halves of a joint may drift apart
// A chain of light limbs needs more passes than the world's contacts to stay within its limits.
constexpr int kLimbSolverIterations = 20;

struct Limb {
    Rigidbody* body = nullptr;
    Engine::Joint* joint = nullptr;   // to the limb it hangs from (none on the pelvis)
    Quaternion frame;                 // the joint's axes in the limb's own axes
    Quaternion restRelative;          // joint frame of this limb relative to its parent's, as built
};

// A figure of eleven parts standing with its arms held out to the sides: box pelvis and spine,
// capsule head, arms and legs. Shoulders, hips, neck and waist are character joints, elbows and
// knees hinges. Each part is a child object of the one it hangs from, with a body of its own that
// asks the solver for more passes.
class Ragdoll {
public:
    explicit Ragdoll(const Vector3& feet) {
        root = Engine::SceneObject::Create("Figure");
        root->GetTransform()->SetPosition(feet);
        Add("Pelvis", nullptr, Box({0.32f, 0.2f, 0.2f}), {0, 1.0f, 0}, 10.0f);
        Add("Spine", "Pelvis", Box({0.34f, 0.46f, 0.2f}), {0, 1.33f, 0}, 14.0f);
        Add("Head", "Spine", Capsule(0.11f, 0.26f, Dir::Y), {0, 1.72f, 0}, 5.0f);
        for (int side : {-1, 1}) {
            const float s = static_cast<float>(side);
            const std::string n = side < 0 ? "Left" : "Right";
            Add(n + " Upper Arm", "Spine", Capsule(0.05f, 0.3f, Dir::X), {0.335f * s, 1.48f, 0}, 2.5f);
            Add(n + " Forearm", n + " Upper Arm", Capsule(0.045f, 0.28f, Dir::X), {0.635f * s, 1.48f, 0}, 1.5f);
            Add(n + " Thigh", "Pelvis", Capsule(0.07f, 0.42f, Dir::Y), {0.09f * s, 0.68f, 0}, 7.0f);
            Add(n + " Shin", n + " Thigh", Capsule(0.055f, 0.42f, Dir::Y), {0.09f * s, 0.25f, 0}, 4.0f);
        }
        Ball("Spine", {0, -0.23f, 0}, {0, 1, 0}, {1, 0, 0}, -15, 15, 25, 15);
        Ball("Head", {0, -0.145f, 0}, {0, 1, 0}, {1, 0, 0}, -40, 40, 30, 20);
        for (int side : {-1, 1}) {
            const float s = static_cast<float>(side);
            const std::string n = side < 0 ? "Left" : "Right";
            // Swing 1 about the forward axis lifts and lowers the arm; a free shoulder would let it
            // fall to the figure's side, a quarter turn.
            Ball(n + " Upper Arm", {-0.15f * s, 0, 0}, {s, 0, 0}, {0, 0, 1}, -30, 30, 60, 60);
            Hinge(n + " Forearm", {-0.145f * s, 0, 0}, {0, 1, 0}, 0, 130);
            Ball(n + " Thigh", {0, 0.22f, 0}, {0, -1, 0}, {1, 0, 0}, -20, 20, 60, 30);
            Hinge(n + " Shin", {0, 0.215f, 0}, {1, 0, 0}, 0, 130);
        }
    }

    Limb& operator[](const std::string& name) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return limbs[i];
        ADD_FAILURE() << "no limb " << name;
        return limbs.front();
    }

    // What the game's ragdoll does when it goes limp, or stands as one piece: every part at once.
    void SetKinematic(bool on) {
        for (Limb& l : limbs) l.body->SetIsKinematic(on);
    }
    void SetColliders(bool on) {
        for (Limb& l : limbs)
            for (auto* c : l.body->GetComponents<Engine::Collider>()) c->SetEnabled(on);
    }

    // Each joint's two anchors, and its angles against its limits, after the bodies have moved.
    void ExpectJointsHold(const char* when) {
        for (size_t i = 0; i < limbs.size(); ++i) {
            Limb& l = limbs[i];
            if (!l.joint) continue;
            const std::string what = names[i] + " " + when;
            Rigidbody* parent = l.joint->ConnectedBody();
            ASSERT_NE(parent, nullptr) << what;
            const Vector3 a = l.body->GetTransform()->TransformPoint(l.joint->Anchor());
            const Vector3 b = parent->GetTransform()->TransformPoint(l.joint->ConnectedAnchor());
            EXPECT_LT((a - b).Magnitude(), kAnchorSlack) << what;
            const Vector3 angles = Angles(l);
            if (auto* ball = dynamic_cast<Engine::CharacterJoint*>(l.joint)) {
                EXPECT_GE(angles.x, ball->LowTwistLimit().limit - kAngleSlack) << what << " twist";
                EXPECT_LE(angles.x, ball->HighTwistLimit().limit + kAngleSlack) << what << " twist";
                EXPECT_LE(std::fabs(angles.y), ball->Swing1Limit().limit + kAngleSlack) << what << " swing 1";
                EXPECT_LE(std::fabs(angles.z), ball->Swing2Limit().limit + kAngleSlack) << what << " swing 2";
            } else if (auto* hinge = dynamic_cast<Engine::HingeJoint*>(l.joint)) {
                EXPECT_GE(angles.x, hinge->Limits().min - kAngleSlack) << what << " bend";
                EXPECT_LE(angles.x, hinge->Limits().max + kAngleSlack) << what << " bend";
                EXPECT_LT(std::fabs(angles.y) + std::fabs(angles.z), kAngleSlack) << what << " off the hinge axis";
            }
        }
    }

    // Twist, swing 1 and swing 2 (degrees) of a limb's joint frame relative to its parent's, from
    // the pose it was built in.
    static Vector3 Angles(const Limb& l) {
        return TwistSwingAngles(Quaternion::Inverse(l.restRelative) * JointRelative(l));
    }

    float Distance(const std::string& a, const std::string& b) {
        return ((*this)[a].body->WorldCenterOfMass() - (*this)[b].body->WorldCenterOfMass()).Magnitude();
    }

    Engine::SceneObject* root = nullptr;
    std::vector<std::string> names;
    std::vector<Limb> limbs;

private:
    enum class Dir { X, Y };
    struct Shape {
        bool box;
        Vector3 size;
        float radius, height;
        Dir dir;
    };
    static Shape Box(Vector3 size) { return {true, size, 0, 0, Dir::Y}; }
    static Shape Capsule(float radius, float height, Dir dir) { return {false, {}, radius, height, dir}; }

    void Add(const std::string& name, const char* parent, const Shape& shape, const Vector3& at, float mass) {
        Add(name, parent ? std::string(parent) : std::string(), shape, at, mass);
    }
    void Add(const std::string& name, const std::string& parent, const Shape& shape, const Vector3& at, float mass) {
        Engine::Transform* up = parent.empty() ? root->GetTransform() : (*this)[parent].body->GetTransform();
        auto* o = Engine::SceneObject::Create(name, up);
        o->GetTransform()->SetPosition(root->GetTransform()->Position() + at);
        if (shape.box) {
            o->AddComponent<Engine::BoxCollider>()->SetSize(shape.size);
        } else {
            auto* c = o->AddComponent<Engine::CapsuleCollider>();
            c->SetRadius(shape.radius);
            c->SetHeight(shape.height);
            c->SetDirection(shape.dir == Dir::X ? Engine::CapsuleCollider::Direction::X : Engine::CapsuleCollider::Direction::Y);
        }
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        rb->SetAngularDrag(0.5f);
        rb->SetSolverIterations(kLimbSolverIterations);
        names.push_back(name);
        limbs.push_back({rb, nullptr, {}, {}});
    }

    Rigidbody* ParentBody(const std::string& name) {
        return (*this)[name].body->GetTransform()->Parent()->GetSceneObject()->GetComponent<Rigidbody>();
    }

    void Ball(const std::string& name, Vector3 anchor, Vector3 axis, Vector3 swingAxis, float lowTwist, float highTwist,
              float swing1, float swing2) {
        Limb& l = (*this)[name];
        auto* j = l.body->GetSceneObject()->AddComponent<Engine::CharacterJoint>();
        j->SetConnectedBody(ParentBody(name));
        j->SetAnchor(anchor);
        j->SetAxis(axis);
        j->SetSwingAxis(swingAxis);
        j->SetLowTwistLimit({lowTwist});
        j->SetHighTwistLimit({highTwist});
        j->SetSwing1Limit({swing1});
        j->SetSwing2Limit({swing2});
        Attach(l, j, axis, swingAxis);
    }

    void Hinge(const std::string& name, Vector3 anchor, Vector3 axis, float min, float max) {
        Limb& l = (*this)[name];
        auto* j = l.body->GetSceneObject()->AddComponent<Engine::HingeJoint>();
        j->SetConnectedBody(ParentBody(name));
        j->SetAnchor(anchor);
        j->SetAxis(axis);
        j->SetUseLimits(true);
        j->SetLimits({min, max, 0.0f});
        Attach(l, j, axis, std::fabs(axis.y) > 0.9f ? Vector3::right() : Vector3::up());
    }

    // The joint frame in the limb's axes: X along the joint's axis, Y along the swing (or any
    // square) axis.
    void Attach(Limb& l, Engine::Joint* j, Vector3 axis, Vector3 secondary) {
        l.joint = j;
        const Vector3 x = axis.Normalized();
        const Vector3 y = (secondary - x * Vector3::Dot(secondary, x)).Normalized();
        l.frame = Quaternion::LookRotation(Vector3::Cross(x, y), y);
        l.restRelative = JointRelative(l);
    }

    static Quaternion JointRelative(const Limb& l) {
        const Quaternion child = l.body->GetTransform()->Rotation() * l.frame;
        const Quaternion parent = l.joint->ConnectedBody()->GetTransform()->Rotation() * l.frame;
        return Quaternion::Inverse(parent) * child;
    }
};

struct BreakCounter : Engine::Component {
    int breaks = 0;
    void OnJointBreak(float) override { ++breaks; }
};

}  // namespace

TEST(Ragdoll, HangsTogetherWithinItsLimitsAndKeepsThemAcrossKinematicSwitches) {
    Engine::Testing::Harness h;
    Ragdoll doll({0, 1.0f, 0});
    doll["Pelvis"].body->SetIsKinematic(true);  // held up by its hips, the rest hangs
    h.StepFixed(150);
    doll.ExpectJointsHold("hanging");
    // The arms fell until the shoulders stopped them, short of the figure's sides.
    for (const char* arm : {"Left Upper Arm", "Right Upper Arm"}) {
        const float swing = std::fabs(doll.Angles(doll[arm]).y);
        Figure(std::string(arm) + "_swing_deg", swing, 60.0f);
        EXPECT_GT(swing, 50.0f) << arm;
    }

    // Stood still as one piece and let go again: the joints keep the pose they were made in, so the
    // arms still stop at the shoulders' limits rather than from where they hung.
    doll.SetKinematic(true);
    h.StepFixed(5);
    doll.SetKinematic(false);
    doll["Pelvis"].body->SetIsKinematic(true);
    h.StepFixed(100);
    doll.ExpectJointsHold("let go again");
}

TEST(Ragdoll, StandsAsOnePieceWhileKinematicThenFallsLimpWhereItWas) {
    Engine::Testing::Harness h;
    Ground(0.0f);
    Ragdoll doll({0, 0.02f, 0});
    // As a figure on the track stands before it is hit: colliders off, every part kinematic.
    doll.SetColliders(false);
    doll.SetKinematic(true);
    h.StepFixed(2);
    const Vector3 headBefore = doll["Head"].body->Position();
    const Vector3 moved{3.0f, 0.5f, 2.0f};
    for (int i = 1; i <= 10; ++i) {
        doll.root->GetTransform()->SetPositionAndRotation(Vector3(0, 0.02f, 0) + moved * (i / 10.0f),
                                                          Quaternion::Euler(0, 9.0f * i, 0));
        h.StepFixed(1);
    }
    const Quaternion turn = Quaternion::Euler(0, 90, 0);
    const Vector3 headExpected = Vector3(0, 0.02f, 0) + moved + turn * (headBefore - Vector3(0, 0.02f, 0));
    EXPECT_LT((doll["Head"].body->Position() - headExpected).Magnitude(), 0.01f) << "the parts follow the figure";

    doll.SetColliders(true);
    doll.SetKinematic(false);
    h.StepFixed(1);
    float fastest = 0.0f;
    for (Limb& l : doll.limbs) fastest = std::max(fastest, l.body->Velocity().Magnitude());
    EXPECT_LT(fastest, 1.0f) << "no speed carried over from the kinematic moves";

    h.StepFixed(200);
    doll.ExpectJointsHold("fallen");
    for (size_t i = 0; i < doll.limbs.size(); ++i) {
        EXPECT_GT(doll.limbs[i].body->WorldCenterOfMass().y, 0.0f) << doll.names[i] << " above the ground";
        EXPECT_LT(doll.Distance(doll.names[i], "Pelvis"), 1.2f) << doll.names[i] << " near the pelvis";
    }
    EXPECT_LT((doll["Pelvis"].body->Position() - (moved + Vector3(0, 0.02f, 0))).Magnitude(), 1.5f)
        << "fell where it stood";
}

TEST(Ragdoll, FliesApartOnlyWhereAJointBreaks) {
    struct Case {
        float neckBreakForce;  // N
        bool headFlies;
    } cases[] = {{std::numeric_limits<float>::infinity(), false}, {400.0f, true}};
    for (const Case& k : cases) {
        Engine::Testing::Harness h;
        Ragdoll doll({0, 1.0f, 0});
        doll["Pelvis"].body->SetIsKinematic(true);
        doll["Head"].joint->SetBreakForce(k.neckBreakForce);
        auto* counter = doll["Head"].body->GetSceneObject()->AddComponent<BreakCounter>();
        h.StepFixed(50);
        EXPECT_EQ(counter->breaks, 0) << "its own weight does not break the neck";
        // A car's blow to the head: 5 kg thrown at 12 m/s.
        doll["Head"].body->AddForce({0, 20.0f, 55.0f}, Engine::ForceMode::Impulse);
        h.StepFixed(50);
        EXPECT_EQ(counter->breaks, k.headFlies ? 1 : 0) << k.neckBreakForce;
        const float headGap = doll.Distance("Head", "Spine");
        if (k.headFlies) {
            EXPECT_GT(headGap, 1.0f) << "the head has left";
        } else {
            EXPECT_LT(headGap, 0.6f) << "the head stays on";
        }
        // Everything but the broken neck still holds.
        doll["Head"].joint = k.headFlies ? nullptr : doll["Head"].joint;
        doll.ExpectJointsHold(k.headFlies ? "after the neck broke" : "after the blow");
    }
}
