#include "engine/Physics/Internal/WheelSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Internal/PhysicsWorld.h"
#include "engine/Physics/Internal/SubstepSolver.h"
#include "engine/Physics/Internal/Suspension.h"
#include "engine/Physics/Internal/SuspensionRay.h"
#include "engine/Physics/Internal/TyreModel.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/WheelCollider.h"
#include "engine/Runtime/FrameLoop.h"

namespace Engine {

void RegisterWheelSystem() {
    FrameLoop::AddFixedStepSystem(100, [](float dt) { WheelSystem::Step(dt); }, "Wheel colliders");
}

namespace {

inline Vector3 Mul(const btMatrix3x3& m, const Vector3& v) { return FromBt(m * ToBt(v)); }

constexpr float kBumpRecovery = 0.25f;                              // share of a bump-stop overlap removed per step
constexpr float kRpmPerRadPerSecond = 60.0f / (2.0f * Mathf::PI);  // rev/min per rad/s

bool g_oneBodyAtATime = false;

}  // namespace

// What the wheels of one body share this step.
struct WheelSystem::BodyFrame {
    Rigidbody* body = nullptr;
    btRigidBody* rb = nullptr;
    PhysicsWorld* world = nullptr;
    bool push = false;               // false for a kinematic body: the wheels cast and pose, but push nothing
    std::uint32_t layerMask = 0;     // layers the wheels meet
    Vector3 com;                     // m, world
    Vector3 v, av;                   // m/s, rad/s
    float invMass = 0.0f;            // 1/kg, 0 for a kinematic body
    btMatrix3x3 iinv;                // world inverse inertia
    Vector3 gravity;                 // m/s²
};

// One wheel's contact and everything the sub-steps need of it.
struct WheelSystem::Work {
    WheelCollider* wheel = nullptr;
    bool grounded = false;
    Vector3 n, f, s;                              // contact normal, tyre forward, tyre right
    Vector3 cn, cf, cs;                           // r x axis
    Vector3 in_, if_, is_;                        // inverse inertia x (r x axis)
    float mN = 0.0f, mF = 0.0f, mS = 0.0f;        // effective body masses along the axes at the contact, kg
    float vgN = 0.0f, vgF = 0.0f, vgS = 0.0f;     // ground velocity at the contact, m/s
    float load = 0.0f;                            // N, suspension push along the normal
    float penetration = 0.0f;                     // m beyond full compression
    float radius = 0.0f;                          // m
    float invIw = 0.0f, iw = 0.0f;                // 1/(kg·m²), kg·m²: spin inertia
    float mC = 0.0f;                              // kg: body and spin together, at the tread
    float motor = 0.0f, brake = 0.0f;             // N·m
    float damping = 0.0f;                         // N·m·s/rad
    FrictionCurveShape fwd{}, side{};
    float w = 0.0f;                // rad/s, > 0 rolling forwards
    Vector3 impulse;        // N·s applied to the body over the step, world
    Vector3 rel;            // m: application point - centre of mass
    Vector3 point;          // m: contact on the ground, world
    btRigidBody* ground = nullptr;    // a dynamic ground body that takes the reaction, or null
    float lastSr = 0.0f;           // slip ratio of the last sub-step
    float lastAlpha = 0.0f;        // rad: slip angle of the last sub-step
    SuspensionState suspension;  // as of the step's start
};

// One body's part of a step, from its rays to its impulses; kept from step to step for its storage.
struct WheelSystem::BodyStep {
    BodyFrame frame;
    std::vector<Work> work;
    SubstepProblem problem;
    std::vector<int> bumpOf;         // per wheel: its bump stop, or -1
};

std::vector<WheelCollider*>& WheelSystem::Wheels() {
    static std::vector<WheelCollider*> wheels;
    return wheels;
}
void WheelSystem::Register(WheelCollider* w) {
    if (w->_registered) return;
    w->_registered = true;
    Wheels().push_back(w);
}
void WheelSystem::Unregister(WheelCollider* w) {
    if (!w->_registered) return;
    w->_registered = false;
    auto& v = Wheels();
    v.erase(std::remove(v.begin(), v.end(), w), v.end());
}
void WheelSystem::Configure(Rigidbody* body, float threshold, int below, int above) {
    auto& bi = *body->_internal;
    bi.substepSpeedThreshold = threshold;
    bi.substepsBelow = std::max(1, below);
    bi.substepsAbove = std::max(1, above);
}

void WheelSystem::SolveOneBodyAtATimeForTesting(bool oneAtATime) { g_oneBodyAtATime = oneAtATime; }

void WheelSystem::Step(float dt) {
    if (Wheels().empty() || dt <= 0.0f) return;
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (!world) return;
    world->Sync();
    static thread_local std::vector<BodyWheels> bodies;
    const size_t used = GroupByBody(bodies);
    StepBodies(bodies.data(), used, dt);
    for (size_t i = 0; i < used; ++i) bodies[i].body = nullptr;
}

// The wheels that take part this step, by body in registration order; the rest report no ground.
size_t WheelSystem::GroupByBody(std::vector<BodyWheels>& bodies) {
    for (auto& b : bodies) b.wheels.clear();
    size_t used = 0;
    for (WheelCollider* w : Wheels()) {
        if (!w->IsActiveAndEnabled()) {
            w->_grounded = false;
            w->_hit = WheelHit{};
            continue;
        }
        Rigidbody* body = w->AttachedRigidbody();
        if (!body || !body->_internal->inWorld) {
            w->_grounded = false;
            continue;
        }
        size_t i = 0;
        while (i < used && bodies[i].body != body) ++i;
        if (i == used) {
            if (used == bodies.size()) bodies.emplace_back();
            bodies[used].body = body;
            bodies[used].wheels.clear();
            ++used;
        }
        bodies[i].wheels.push_back(w);
    }
    return used;
}

// A body's step reads its own velocity and that of any dynamic body under its wheels, and its
// impulses change its own and those. So bodies are prepared in order and their sub-steps solved
// together, until one would read a velocity that a body before it has yet to change: those before
// it are finished first. Every body then reads what it would if each were stepped in turn.
void WheelSystem::StepBodies(const BodyWheels* bodies, size_t count, float dt) {
    static thread_local std::vector<BodyStep> steps;
    if (steps.size() < count) steps.resize(count);
    static thread_local std::vector<const btRigidBody*> pushed;  // by the bodies prepared and not yet finished
    pushed.clear();
    const auto isPushed = [](const btRigidBody* b) { return std::find(pushed.begin(), pushed.end(), b) != pushed.end(); };
    size_t first = 0;  // the first body prepared and not yet finished
    const auto finishUpTo = [&](size_t end) {
        Finish(steps.data() + first, end - first, dt);
        first = end;
        pushed.clear();
    };
    for (size_t i = 0; i < count; ++i) {
        const BodyWheels& b = bodies[i];
        BodyStep& step = steps[i];
        if (isPushed(b.body->_internal->body.get())) finishUpTo(i);
        Prepare(b.body, b.wheels.data(), static_cast<int>(b.wheels.size()), dt, step);
        const auto readsPushed = [&](const Work& ww) { return ww.ground && isPushed(ww.ground); };
        if (first < i && std::any_of(step.work.begin(), step.work.end(), readsPushed)) {
            finishUpTo(i);
            Prepare(b.body, b.wheels.data(), static_cast<int>(b.wheels.size()), dt, step);  // on the velocities they left
        }
        if (step.frame.push) {
            pushed.push_back(step.frame.rb);
            for (const Work& ww : step.work)
                if (ww.ground) pushed.push_back(ww.ground);
        }
        if (g_oneBodyAtATime) finishUpTo(i + 1);
    }
    finishUpTo(count);
    // Nothing of this step's bodies and wheels is kept past it.
    for (size_t i = 0; i < count; ++i) {
        steps[i].frame.body = nullptr;
        steps[i].frame.rb = nullptr;
        steps[i].work.clear();
    }
}

// Every body's sub-steps at once, then each body's impulses, in order.
void WheelSystem::Finish(BodyStep* steps, size_t count, float dt) {
    if (count == 0) return;
    static thread_local std::vector<SubstepProblem*> problems;
    problems.clear();
    for (size_t i = 0; i < count; ++i) problems.push_back(&steps[i].problem);
    SolveSubsteps(problems);
    for (size_t i = 0; i < count; ++i) Apply(steps[i], dt);
}

// Rays, contact frames and suspension pushes of one body's wheels, and its sub-step problem.
void WheelSystem::Prepare(Rigidbody* body, WheelCollider* const* wheels, int count, float dt, BodyStep& out) {
    auto& bi = *body->_internal;
    btRigidBody& rb = *bi.body;
    const bool kinematic = body->IsKinematic();
    if (bi.wheelCount != count) {
        bi.wheelCount = count;
        // A car on wheels is held by its own model, which Bullet's sleeping knows nothing of.
        if (!kinematic) rb.forceActivationState(DISABLE_DEACTIVATION);
    }
    BodyFrame& frame = out.frame;
    frame.body = body;
    frame.rb = &rb;
    frame.world = &PhysicsWorld::Get();
    frame.push = !kinematic;
    frame.layerMask = PhysicsWorld::Settings().collisionMask[static_cast<size_t>(body->GetSceneObject()->Layer() & 31)];
    frame.com = FromBt(rb.getCenterOfMassPosition());
    frame.v = FromBt(rb.getLinearVelocity());
    frame.av = FromBt(rb.getAngularVelocity());
    frame.invMass = kinematic ? 0.0f : rb.getInvMass();
    frame.iinv = rb.getInvInertiaTensorWorld();
    frame.gravity = body->UseGravity() ? FromBt(rb.getGravity()) : Vector3{};

    std::vector<Work>& work = out.work;
    work.clear();
    for (int k = 0; k < count; ++k) work.push_back(Contact(wheels[k], frame, count));

    // The suspension over the step, each grounded wheel carrying its share of the body.
    int groundedCount = 0;
    for (const Work& ww : work) groundedCount += ww.grounded ? 1 : 0;
    const float invSprungMass = frame.invMass * static_cast<float>(std::max(1, groundedCount));
    for (Work& ww : work) {
        if (!ww.grounded) continue;
        ww.load = SuspensionLoad(ww.suspension, invSprungMass, dt);
        ww.wheel->_hit.force = ww.load;
    }

    const float speed = frame.v.Magnitude();
    const int steps = std::max(1, speed < bi.substepSpeedThreshold ? bi.substepsBelow : bi.substepsAbove);
    out.problem.steps = steps;
    PackLanes(frame, 1.0f / static_cast<float>(std::max(1, groundedCount)), dt / static_cast<float>(steps), dt, out);
}

// The ray, the contact frame and the suspension's state of one wheel; also what the wheel reports of
// its contact.
WheelSystem::Work WheelSystem::Contact(WheelCollider* wc, const BodyFrame& frame, int wheelCount) {
    const Vector3& com = frame.com;
    const Vector3& v = frame.v;
    const Vector3& av = frame.av;
    const float invMass = frame.invMass;
    const btMatrix3x3& iinv = frame.iinv;
    const Vector3& gravity = frame.gravity;
    Transform* t = wc->GetTransform();
    const Vector3 up = t->Up();
    const Vector3 top = t->TransformPoint(wc->_center);
    const float r = wc->_radius;
    const float d = std::max(0.0f, wc->_suspensionDistance);
    const float len = d + r;
    const Quaternion steer = Quaternion::AngleAxis(wc->_steerAngle, up);
    const Vector3 forward = steer * t->Forward();

    SuspensionHit ray;
    const bool hit = CastSuspensionRay(frame.world->World(), top, top - up * len, frame.rb, frame.layerMask, ray);

    Work ww;
    ww.wheel = wc;
    ww.radius = r;
    ww.fwd = FrictionCurveShape::Of(wc->_forwardFriction);
    ww.side = FrictionCurveShape::Of(wc->_sidewaysFriction);
    ww.w = wc->_angularVelocity;
    ww.iw = 0.5f * std::max(1e-3f, wc->_mass) * r * r;
    ww.invIw = 1.0f / ww.iw;
    ww.motor = wc->_motorTorque;
    ww.brake = std::max(0.0f, wc->_brakeTorque);
    ww.damping = std::max(0.0f, wc->_wheelDampingRate);
    float x = d;  // top to wheel centre
    wc->_hit = WheelHit{};
    if (hit) {
        const float th = ray.fraction * len;
        x = std::clamp(th - r, 0.0f, d);
        ww.grounded = true;
        ww.penetration = std::max(0.0f, r - th);
        ww.point = ray.point;
        ww.n = ray.normal.Normalized();
        if (ww.n.SqrMagnitude() == 0.0f) ww.n = up;
        Vector3 vg;
        if (auto* gb = const_cast<btRigidBody*>(btRigidBody::upcast(ray.object))) {
            auto* info = static_cast<const ObjectInfo*>(gb->getUserPointer());
            if (info && info->kind == ObjectInfo::Kind::Body) {
                vg = FromBt(gb->getVelocityInLocalPoint(ToBt(ray.point) - gb->getCenterOfMassPosition()));
                if (!gb->isStaticOrKinematicObject()) ww.ground = gb;
            }
        }
        Vector3 f = forward - ww.n * Vector3::Dot(forward, ww.n);
        ww.f = f.SqrMagnitude() > 1e-8f ? f.Normalized() : Vector3::Cross(t->Right(), ww.n).Normalized();
        ww.s = Vector3::Cross(ww.n, ww.f);
        ww.vgN = Vector3::Dot(vg, ww.n);
        ww.vgF = Vector3::Dot(vg, ww.f);
        ww.vgS = Vector3::Dot(vg, ww.s);
        const Vector3 app = ww.point + up * wc->_forceAppPointDistance;
        ww.rel = app - com;
        // Suspension: spring about the target position plus damper on the closing speed.
        const Vector3 vp = v + Vector3::Cross(av, ww.rel) - vg;
        const float compression = d - x;
        // Gravity closes the suspension only of a body it moves; a kinematic one follows its script.
        const float gravityRate = frame.push ? -Vector3::Dot(gravity, up) : 0.0f;  // m/s²
        ww.suspension = SuspensionState::Of(wc->_suspensionSpring, d, compression, -Vector3::Dot(vp, up), gravityRate);
        wc->_compression = compression;
        ww.cn = Vector3::Cross(ww.rel, ww.n);
        ww.cf = Vector3::Cross(ww.rel, ww.f);
        ww.cs = Vector3::Cross(ww.rel, ww.s);
        ww.in_ = Mul(iinv, ww.cn);
        ww.if_ = Mul(iinv, ww.cf);
        ww.is_ = Mul(iinv, ww.cs);
        auto eff = [&](const Vector3& c, const Vector3& ic) {
            float kinv = invMass + Vector3::Dot(c, ic);
            return kinv > 0.0f ? 1.0f / kinv : 0.0f;
        };
        ww.mN = eff(ww.cn, ww.in_);
        ww.mF = eff(ww.cf, ww.if_);
        ww.mS = eff(ww.cs, ww.is_);
        const float invMc = (ww.mF > 0.0f ? 1.0f / ww.mF : 1e9f) + r * r * ww.invIw;
        ww.mC = 1.0f / invMc;
        wc->_hit.point = ww.point;
        wc->_hit.normal = ww.n;
        wc->_hit.forwardDir = ww.f;
        wc->_hit.sidewaysDir = ww.s;
        wc->_hit.collider = PhysicsWorld::ResolveCollider(ray.object, ray.child);
    } else {
        wc->_compression = 0.0f;
    }
    wc->_grounded = ww.grounded;
    wc->_sprungMass = frame.body->Mass() / static_cast<float>(wheelCount);
    wc->_worldPosition = top - up * x;
    return ww;
}

// The sub-step loop runs 100 times per step for every wheel, so it works on flat arrays, four
// wheels side by side (lanes) with no branches: the body's velocity is one 6-vector (linear,
// angular); per wheel, rows read the contact velocity along an axis (j) and apply a unit impulse
// there (m). The wheels of a sub-step all read the same body velocity and their impulses add up,
// each holding only its `share` of the body when it stops its contact outright, so the lanes are
// independent of one another.
void WheelSystem::PackLanes(const BodyFrame& frame, float share, float h, float dt, BodyStep& step) {
    const std::vector<Work>& work = step.work;
    SubstepProblem& out = step.problem;
    const bool push = frame.push;
    const float invMass = frame.invMass;
    const size_t groups = (work.size() + kLanes - 1) / kLanes;
    out.lanes.assign(groups, LaneGroup{});
    const Vector3& v = frame.v;
    const Vector3& av = frame.av;
    float* V = out.V;
    V[0] = v.x; V[1] = v.y; V[2] = v.z; V[3] = av.x; V[4] = av.y; V[5] = av.z;
    float* dV = out.dV;  // per sub-step: gravity and springs
    const Vector3& gravity = frame.gravity;
    dV[0] = gravity.x * h; dV[1] = gravity.y * h; dV[2] = gravity.z * h; dV[3] = dV[4] = dV[5] = 0.0f;
    out.bumps.clear();
    step.bumpOf.assign(work.size(), -1);
    for (size_t i = 0; i < work.size(); ++i) {
        const Work& ww = work[i];
        LaneGroup& g = out.lanes[i / kLanes];
        const int l = static_cast<int>(i % kLanes);
        const bool on = ww.grounded && push;
        g.on[l] = on ? 1.0f : 0.0f;
        g.r[l] = ww.radius;
        g.iw[l] = ww.iw;
        g.invIw[l] = ww.invIw;
        g.rInvIw[l] = ww.radius * ww.invIw;
        g.motorH[l] = ww.motor * h * ww.invIw;
        g.dampDiv[l] = 1.0f / (1.0f + ww.damping * h * ww.invIw);  // implicit: stable at any rate
        g.cap[l] = ww.brake * h;
        g.w[l] = ww.w;
        // Harmless values for wheels off the ground: their impulses are masked to zero.
        g.mF[l] = g.mS[l] = g.mC[l] = 0.0f;
        g.fwd.es[l] = g.side.es[l] = 1.0f;
        g.fwd.invEs[l] = g.side.invEs[l] = g.fwd.invSpan[l] = g.side.invSpan[l] = 1.0f;
        if (!on) continue;
        const Vector3 rows[5][2] = {{ww.f, ww.cf}, {ww.s, ww.cs}, {ww.n, ww.cn}, {ww.f * invMass, ww.if_}, {ww.s * invMass, ww.is_}};
        for (int k = 0; k < 3; ++k) {
            g.jf[k][l] = rows[0][0][k];
            g.jf[k + 3][l] = rows[0][1][k];
            g.js[k][l] = rows[1][0][k];
            g.js[k + 3][l] = rows[1][1][k];
            g.jn[k][l] = rows[2][0][k];
            g.jn[k + 3][l] = rows[2][1][k];
            g.mf[k][l] = rows[3][0][k];
            g.mf[k + 3][l] = rows[3][1][k];
            g.ms[k][l] = rows[4][0][k];
            g.ms[k + 3][l] = rows[4][1][k];
        }
        g.vgF[l] = ww.vgF;
        g.vgS[l] = ww.vgS;
        g.vgN[l] = ww.vgN;
        g.mF[l] = ww.mF * share;
        g.mS[l] = ww.mS * share;
        g.mC[l] = 1.0f / ((g.mF[l] > 0.0f ? 1.0f / g.mF[l] : 1e9f) + ww.radius * ww.radius * ww.invIw);
        const float loadH = ww.load * h;
        g.loadH[l] = loadH;
        g.limitF[l] = ww.fwd.extremumValue * loadH;
        g.limitS[l] = ww.side.extremumValue * loadH;
        g.fwd.Set(l, ww.fwd);
        g.side.Set(l, ww.side);
        const Vector3 dn = ww.n * (loadH * invMass), dw = ww.in_ * loadH;
        for (int k = 0; k < 3; ++k) {
            dV[k] += dn[k];
            dV[k + 3] += dw[k];
        }
        if (ww.penetration > 0.0f) {
            BumpStop stop;
            stop.group = static_cast<int>(i / kLanes);
            stop.lane = l;
            stop.want = ww.penetration * kBumpRecovery / dt;
            stop.mN = ww.mN;
            const Vector3 a = ww.n * invMass;
            for (int k = 0; k < 3; ++k) {
                stop.push[k] = a[k];
                stop.push[k + 3] = ww.in_[k];
            }
            step.bumpOf[i] = static_cast<int>(out.bumps.size());
            out.bumps.push_back(stop);
        }
    }
    if (!push) {
        for (int k = 0; k < 6; ++k) dV[k] = 0.0f;
    }
}

// The step's impulses onto the body (and a dynamic ground), and the wheels' spin, slips and pose.
void WheelSystem::Apply(BodyStep& step, float dt) {
    std::vector<Work>& work = step.work;
    const BodyFrame& frame = step.frame;
    const SubstepProblem& in = step.problem;
    const int steps = in.steps;
    const bool push = frame.push;
    for (size_t i = 0; i < work.size(); ++i) {
        Work& ww = work[i];
        const LaneGroup& g = in.lanes[i / kLanes];
        const size_t l = i % kLanes;
        ww.w = g.w[l];
        if (ww.grounded && push) {
            ww.lastSr = g.lastSr[l];
            ww.lastAlpha = g.lastAlpha[l];
            const float bump = step.bumpOf[i] >= 0 ? in.bumps[static_cast<size_t>(step.bumpOf[i])].impulse : 0.0f;
            ww.impulse = ww.n * (g.loadH[l] * static_cast<float>(steps) + bump) + ww.f * g.sumP[l] + ww.s * g.sumQ[l];
        }
    }

    Vector3 linear, angular;
    for (Work& ww : work) {
        WheelCollider* wc = ww.wheel;
        if (!std::isfinite(ww.w)) ww.w = 0.0f;  // a spin gone bad never stays
        wc->_angularVelocity = ww.w;
        wc->_rpm = ww.w * kRpmPerRadPerSecond;
        wc->_spinAngle = std::fmod(wc->_spinAngle + ww.w * dt * Mathf::Rad2Deg, 360.0f);
        if (ww.grounded) {
            wc->_hit.forwardSlip = ww.lastSr;
            wc->_hit.sidewaysSlip = ww.lastAlpha;
        }
        linear += ww.impulse;
        angular += Vector3::Cross(ww.rel, ww.impulse);
        if (ww.ground && ww.impulse.SqrMagnitude() > 0.0f) {
            ww.ground->activate(true);
            ww.ground->applyImpulse(ToBt(-ww.impulse), ToBt(ww.point) - ww.ground->getCenterOfMassPosition());
        }
        Transform* t = wc->GetTransform();
        wc->_worldRotation = t->Rotation() * Quaternion::AngleAxis(wc->_steerAngle, Vector3::up()) *
                             Quaternion::AngleAxis(wc->_spinAngle, Vector3::right());
        wc->_poseValid = true;
    }
    if (push && (linear.SqrMagnitude() > 0.0f || angular.SqrMagnitude() > 0.0f)) {
        frame.rb->applyCentralImpulse(ToBt(linear));
        frame.rb->applyTorqueImpulse(ToBt(angular));
    }
}

}  // namespace Engine
