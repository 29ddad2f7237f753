#include "engine/Physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Internal/SubstepSolver.h"
#include "engine/Physics/Internal/TyreModel.h"
#include "engine/Physics/Internal/PhysicsWorld.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/FrameLoop.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace Engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    const FrictionCurveShape c = FrictionCurveShape::Of(*this);
    const float y = FrictionCurveValue(std::fabs(slip), c.extremumSlip, c.invExtremum, c.invSpan, c.extremumValue, c.asymptoteValue);
    return std::copysign(y, slip);
}

// Runs every wheel collider once per fixed step, before the physics step.
class WheelSystem {
public:
    static std::vector<WheelCollider*>& Wheels() {
        static std::vector<WheelCollider*> wheels;
        return wheels;
    }
    static void Register(WheelCollider* w) {
        if (w->_registered) return;
        w->_registered = true;
        Wheels().push_back(w);
    }
    static void Unregister(WheelCollider* w) {
        if (!w->_registered) return;
        w->_registered = false;
        auto& v = Wheels();
        v.erase(std::remove(v.begin(), v.end(), w), v.end());
    }
    static void Configure(Rigidbody* body, float threshold, int below, int above) {
        auto& bi = *body->_internal;
        bi.substepSpeedThreshold = threshold;
        bi.substepsBelow = std::max(1, below);
        bi.substepsAbove = std::max(1, above);
    }
    static void Step(float dt);

private:
    static void SimulateBody(Rigidbody* body, WheelCollider* const* wheels, int count, float dt);
};

void RegisterWheelSystem() {
    FrameLoop::AddFixedStepSystem(100, [](float dt) { WheelSystem::Step(dt); }, "Wheel colliders");
}

namespace {

// Nearest hit of a suspension ray: not the wheel's own body, no triggers, only layers the wheel meets.
struct SuspensionRay : public btCollisionWorld::ClosestRayResultCallback {
    SuspensionRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    const btCollisionObject* exclude = nullptr;
    std::uint32_t layerMask = 0xffffffffu;
    int child = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (obj == exclude) return false;
        auto* info = static_cast<const ObjectInfo*>(obj->getUserPointer());
        if (!info || info->kind == ObjectInfo::Kind::Trigger) return false;
        if (info->kind == ObjectInfo::Kind::Body && obj->hasContactResponse() == false) return false;
        return (layerMask >> (info->layer & 31)) & 1u;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Ray against a box in its own frame (slab test). Returns the entry fraction along from -> to and
// the entry face normal; a ray that starts inside enters at 0, pushed back along itself.
bool RayBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& fraction, btVector3& normal) {
    const btVector3 d = to - from;
    btScalar tmin = -BT_LARGE_FLOAT, tmax = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar axisSign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (from[i] < -half[i] || from[i] > half[i]) return false;
            continue;
        }
        const btScalar inv = 1.0f / d[i];
        btScalar t0 = (-half[i] - from[i]) * inv, t1 = (half[i] - from[i]) * inv;
        btScalar s = -1;  // entering through the -half face when moving +
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > tmin) {
            tmin = t0;
            axis = i;
            axisSign = s;
        }
        tmax = std::min(tmax, t1);
        if (tmin > tmax) return false;
    }
    if (tmax < 0 || tmin > 1) return false;
    if (tmin < 0 || axis < 0) {
        fraction = 0;
        normal = -d.normalized();
        return true;
    }
    fraction = tmin;
    normal = btVector3(0, 0, 0);
    normal[axis] = axisSign;
    return true;
}

// The suspension ray walks the broadphase itself so boxes (most ground and kerbs) are tested
// exactly and cheaply; every other shape goes to Bullet's own ray test.
struct SuspensionBroadphaseRay : public btBroadphaseRayCallback {
    SuspensionRay& ray;
    explicit SuspensionBroadphaseRay(SuspensionRay& r) : ray(r) {
        btVector3 dir = (r.m_rayToWorld - r.m_rayFromWorld).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = dir.dot(r.m_rayToWorld - r.m_rayFromWorld);
    }
    void Offer(const btCollisionObject* obj, btScalar fraction, const btVector3& normal, int child) {
        if (fraction >= ray.m_closestHitFraction) return;
        ray.m_closestHitFraction = fraction;
        ray.m_collisionObject = obj;
        ray.m_hitNormalWorld = normal;
        ray.m_hitPointWorld = ray.m_rayFromWorld.lerp(ray.m_rayToWorld, fraction);
        ray.child = child;
    }
    void TestShape(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& pose, int child) {
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const btTransform inv = pose.inverse();
            btScalar f;
            btVector3 n;
            if (RayBox(inv * ray.m_rayFromWorld, inv * ray.m_rayToWorld,
                       static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), f, n))
                Offer(obj, f, pose.getBasis() * n, child);
            return;
        }
        btCollisionWorld::ClosestRayResultCallback single(ray.m_rayFromWorld, ray.m_rayToWorld);
        single.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        struct ChildIndex : btCollisionWorld::ClosestRayResultCallback {
            using ClosestRayResultCallback::ClosestRayResultCallback;
            int index = -1;
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool world) override {
                index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
                return ClosestRayResultCallback::addSingleResult(r, world);
            }
        } cb(ray.m_rayFromWorld, ray.m_rayToWorld);
        cb.m_flags = single.m_flags;
        btTransform from(btQuaternion::getIdentity(), ray.m_rayFromWorld), to(btQuaternion::getIdentity(), ray.m_rayToWorld);
        btCollisionObjectWrapper wrap(nullptr, shape, obj, pose, -1, child);
        btCollisionWorld::rayTestSingleInternal(from, to, &wrap, cb);
        if (cb.hasHit()) Offer(obj, cb.m_closestHitFraction, cb.m_hitNormalWorld, child >= 0 ? child : cb.index);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!ray.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
        const btCollisionShape* shape = obj->getCollisionShape();
        const btTransform& pose = obj->getWorldTransform();
        if (shape->isCompound()) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                TestShape(obj, compound->getChildShape(i), pose * compound->getChildTransform(i), i);
        } else {
            TestShape(obj, shape, pose, -1);
        }
        m_lambda_max = ray.m_closestHitFraction * (ray.m_rayToWorld - ray.m_rayFromWorld).length();
        return true;
    }
};

inline Vector3 Mul(const btMatrix3x3& m, const Vector3& v) { return FromBt(m * ToBt(v)); }

constexpr float kBumpRecovery = 0.25f; // share of a bump-stop overlap removed per step
constexpr float kRpmPerRadPerSecond = 60.0f / (2.0f * Mathf::PI);  // rev/min per rad/s

struct WheelWork {
    WheelCollider* wheel;
    bool grounded;
    Vector3 n, f, s;        // contact normal, tyre forward, tyre right
    Vector3 cn, cf, cs;     // r x axis
    Vector3 in_, if_, is_;  // inverse inertia x (r x axis)
    float mN, mF, mS;       // effective body masses along the axes at the contact, kg
    float vgN, vgF, vgS;    // ground velocity at the contact, m/s
    float load;             // N, suspension push along the normal
    float penetration;      // m beyond full compression
    float radius;           // m
    float invIw, iw;        // 1/(kg·m²), kg·m²: spin inertia
    float mC;               // kg: body and spin together, at the tread
    float motor, brake;     // N·m
    float damping;          // N·m·s/rad
    FrictionCurveShape fwd, side;
    float w;                // rad/s, > 0 rolling forwards
    Vector3 impulse;        // N·s applied to the body over the step, world
    Vector3 rel;            // m: application point - centre of mass
    Vector3 point;          // m: contact on the ground, world
    btRigidBody* ground;    // a dynamic ground body that takes the reaction, or null
    float lastSr;           // slip ratio of the last sub-step
    float lastAlpha;        // rad: slip angle of the last sub-step
    float springForce;      // N: the spring's push at the step's start
    float rate;             // m/s: closing speed of the suspension at the step's start, > 0 compressing
    float stiffness;        // N/m
    float damper;           // N·s/m
    float gravityRate;      // m/s²: how fast gravity alone raises the closing speed
};

// The suspension's push over a whole step, integrated implicitly (backward Euler on spring and
// damper over the wheel's share of the body): an explicit damper overshoots on a light body and
// throws it up once damper x step / sprung mass passes about 2. The push is the one that agrees
// with the closing speed it leaves at the step's end; at rest it is the spring's alone.
void SuspensionLoads(std::vector<WheelWork>& work, float invSprungMass, float dt) {
    for (WheelWork& ww : work) {
        if (!ww.grounded) continue;
        const float c = ww.damper + ww.stiffness * dt;  // N·s/m: the damper and the spring's rise over the step
        const float freeRate = ww.rate + (ww.gravityRate - ww.springForce * invSprungMass) * dt;  // m/s
        const float rate = freeRate / (1.0f + c * dt * invSprungMass);                            // m/s
        ww.load = std::max(0.0f, ww.springForce + c * rate);
    }
}


}  // namespace

void WheelSystem::Step(float dt) {
    auto& wheels = Wheels();
    if (wheels.empty() || dt <= 0.0f) return;
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (!world) return;
    world->Sync();
    // Group the wheels by body, keeping registration order.
    static thread_local std::vector<std::pair<Rigidbody*, std::vector<WheelCollider*>>> groups;
    for (auto& g : groups) g.second.clear();
    size_t used = 0;
    for (WheelCollider* w : wheels) {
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
        while (i < used && groups[i].first != body) ++i;
        if (i == used) {
            if (used == groups.size()) groups.emplace_back();
            groups[used].first = body;
            groups[used].second.clear();
            ++used;
        }
        groups[i].second.push_back(w);
    }
    for (size_t i = 0; i < used; ++i) SimulateBody(groups[i].first, groups[i].second.data(), static_cast<int>(groups[i].second.size()), dt);
}

void WheelSystem::SimulateBody(Rigidbody* body, WheelCollider* const* wheels, int count, float dt) {
    auto& bi = *body->_internal;
    btRigidBody& rb = *bi.body;
    PhysicsWorld& world = PhysicsWorld::Get();
    const bool kinematic = body->IsKinematic();
    if (bi.wheelCount != count) {
        bi.wheelCount = count;
        // A car on wheels is held by its own model, which Bullet's sleeping knows nothing of.
        if (!kinematic) rb.forceActivationState(DISABLE_DEACTIVATION);
    }
    const std::uint32_t layerMask = PhysicsWorld::Settings().collisionMask[static_cast<size_t>(body->GetSceneObject()->Layer() & 31)];
    const Vector3 com = FromBt(rb.getCenterOfMassPosition());
    Vector3 v = FromBt(rb.getLinearVelocity());
    Vector3 av = FromBt(rb.getAngularVelocity());
    const float invMass = kinematic ? 0.0f : rb.getInvMass();
    const btMatrix3x3 iinv = rb.getInvInertiaTensorWorld();
    const Vector3 gravity = body->UseGravity() ? FromBt(rb.getGravity()) : Vector3{};

    static thread_local std::vector<WheelWork> work;
    work.clear();
    for (int k = 0; k < count; ++k) {
        WheelCollider* wc = wheels[k];
        Transform* t = wc->GetTransform();
        const Vector3 up = t->Up();
        const Vector3 top = t->TransformPoint(wc->_center);
        const float r = wc->_radius;
        const float d = std::max(0.0f, wc->_suspensionDistance);
        const float len = d + r;
        const Quaternion steer = Quaternion::AngleAxis(wc->_steerAngle, up);
        const Vector3 forward = steer * t->Forward();

        SuspensionRay ray(ToBt(top), ToBt(top - up * len));
        ray.exclude = &rb;
        ray.layerMask = layerMask;
        SuspensionBroadphaseRay walk(ray);
        world.World().getBroadphase()->rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, walk);

        WheelWork ww{wc, false, {}, {}, {}, {}, {}, {}, {}, {}, {}, 0, 0, 0, 0, 0, 0, 0, 0, r, 0, 0, 0, 0, 0, 0,
                     FrictionCurveShape::Of(wc->_forwardFriction), FrictionCurveShape::Of(wc->_sidewaysFriction), wc->_angularVelocity, {}, {}, {}, nullptr,
                     0, 0, 0, 0, 0, 0, 0};
        ww.iw = 0.5f * std::max(1e-3f, wc->_mass) * r * r;
        ww.invIw = 1.0f / ww.iw;
        ww.motor = wc->_motorTorque;
        ww.brake = std::max(0.0f, wc->_brakeTorque);
        ww.damping = std::max(0.0f, wc->_wheelDampingRate);
        float x = d;  // top to wheel centre
        wc->_hit = WheelHit{};
        if (ray.hasHit()) {
            const float th = ray.m_closestHitFraction * len;
            x = std::clamp(th - r, 0.0f, d);
            ww.grounded = true;
            ww.penetration = std::max(0.0f, r - th);
            ww.point = FromBt(ray.m_hitPointWorld);
            ww.n = FromBt(ray.m_hitNormalWorld).Normalized();
            if (ww.n.SqrMagnitude() == 0.0f) ww.n = up;
            Vector3 vg;
            if (auto* gb = const_cast<btRigidBody*>(btRigidBody::upcast(ray.m_collisionObject))) {
                auto* info = static_cast<const ObjectInfo*>(gb->getUserPointer());
                if (info && info->kind == ObjectInfo::Kind::Body) {
                    vg = FromBt(gb->getVelocityInLocalPoint(ray.m_hitPointWorld - gb->getCenterOfMassPosition()));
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
            const float rate = -Vector3::Dot(vp, up);
            const JointSpring& sp = wc->_suspensionSpring;
            const float target = std::clamp(sp.targetPosition, 0.0f, 1.0f) * d;
            ww.springForce = sp.spring * (compression - target);
            ww.rate = rate;
            ww.stiffness = std::max(0.0f, sp.spring);
            ww.damper = std::max(0.0f, sp.damper);
            ww.gravityRate = -Vector3::Dot(gravity, up);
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
            wc->_hit.collider = PhysicsWorld::ResolveCollider(ray.m_collisionObject, ray.child);
        } else {
            wc->_compression = 0.0f;
        }
        wc->_grounded = ww.grounded;
        wc->_sprungMass = body->Mass() / static_cast<float>(count);
        wc->_worldPosition = top - up * x;
        work.push_back(ww);
    }

    const float speed = v.Magnitude();
    int steps = speed < bi.substepSpeedThreshold ? bi.substepsBelow : bi.substepsAbove;
    steps = std::max(1, steps);
    const float h = dt / static_cast<float>(steps);
    const bool push = !kinematic;

    // The sub-step loop runs 100 times per step for every wheel, so it works on flat arrays, four
    // wheels side by side (lanes) with no branches, which the compiler turns into vector code: the
    // body's velocity is one 6-vector (linear, angular); per wheel, rows read the contact velocity
    // along an axis (j) and apply a unit impulse there (m). The wheels of a sub-step all read the
    // same body velocity and their impulses add up, each holding only its share of the body when it
    // stops its contact outright, so the lanes are independent of one another.
    int groundedCount = 0;
    for (const WheelWork& ww : work) groundedCount += ww.grounded ? 1 : 0;
    const float share = 1.0f / static_cast<float>(std::max(1, groundedCount));
    SuspensionLoads(work, invMass * static_cast<float>(std::max(1, groundedCount)), dt);
    for (const WheelWork& ww : work)
        if (ww.grounded) ww.wheel->_hit.force = ww.load;
    static thread_local std::vector<LaneGroup> lanes;
    const size_t groups = (work.size() + kLanes - 1) / kLanes;
    lanes.assign(groups, LaneGroup{});
    float V[6] = {v.x, v.y, v.z, av.x, av.y, av.z};
    float dV[6] = {gravity.x * h, gravity.y * h, gravity.z * h, 0, 0, 0};  // per sub-step: gravity and springs
    static thread_local std::vector<BumpStop> bumps;
    static thread_local std::vector<int> bumpOf;  // per wheel: its bump stop, or -1
    bumps.clear();
    bumpOf.assign(work.size(), -1);
    for (size_t i = 0; i < work.size(); ++i) {
        const WheelWork& ww = work[i];
        LaneGroup& g = lanes[i / kLanes];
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
            bumpOf[i] = static_cast<int>(bumps.size());
            bumps.push_back(stop);
        }
    }
    if (!push) {
        for (int k = 0; k < 6; ++k) dV[k] = 0.0f;
    }
    SolveSubsteps(lanes, V, dV, bumps, steps);
    for (size_t i = 0; i < work.size(); ++i) {
        WheelWork& ww = work[i];
        const LaneGroup& g = lanes[i / kLanes];
        const size_t l = i % kLanes;
        ww.w = g.w[l];
        if (ww.grounded && push) {
            ww.lastSr = g.lastSr[l];
            ww.lastAlpha = g.lastAlpha[l];
            const float bump = bumpOf[i] >= 0 ? bumps[static_cast<size_t>(bumpOf[i])].impulse : 0.0f;
            ww.impulse = ww.n * (g.loadH[l] * static_cast<float>(steps) + bump) + ww.f * g.sumP[l] + ww.s * g.sumQ[l];
        }
    }

    Vector3 linear, angular;
    for (WheelWork& ww : work) {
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
        rb.applyCentralImpulse(ToBt(linear));
        rb.applyTorqueImpulse(ToBt(angular));
    }
}

// ---------------------------------------------------------------------------------------------

WheelCollider::WheelCollider() = default;
WheelCollider::~WheelCollider() { WheelSystem::Unregister(this); }

void WheelCollider::Awake() {
    PhysicsWorld::Get();  // the wheel system is wired with the world
    WheelSystem::Register(this);
}
void WheelCollider::OnEnable() { WheelSystem::Register(this); }
void WheelCollider::OnDisable() {
    _grounded = false;
    _hit = WheelHit{};
}
void WheelCollider::OnDestroy() { WheelSystem::Unregister(this); }

void WheelCollider::SetRadius(float radius) { _radius = std::max(1e-3f, radius); }
void WheelCollider::SetMass(float mass) { _mass = std::max(1e-3f, mass); }
void WheelCollider::SetWheelDampingRate(float rate) { _wheelDampingRate = std::max(0.0f, rate); }
void WheelCollider::SetSuspensionDistance(float distance) { _suspensionDistance = std::max(0.0f, distance); }
void WheelCollider::SetCenter(const Vector3& center) { _center = center; }
void WheelCollider::SetForceAppPointDistance(float distance) {
    _forceAppPointDistance = FiniteInput(distance, "force application distance", 1u << 3);
}
void WheelCollider::SetSuspensionSpring(const JointSpring& spring) {
    _suspensionSpring = spring;
    if (spring.damper < 0.0f) {
        Log::Warning("WheelCollider on '" + OwnerName() + "': damper " + std::to_string(spring.damper) +
                     " N·s/m is negative, using 0");
        _suspensionSpring.damper = 0.0f;
    }
}

void WheelCollider::SetMotorTorque(float torque) { _motorTorque = FiniteInput(torque, "motor torque", 1u << 0); }
void WheelCollider::SetBrakeTorque(float torque) { _brakeTorque = FiniteInput(torque, "brake torque", 1u << 1); }
void WheelCollider::SetSteerAngle(float degrees) { _steerAngle = FiniteInput(degrees, "steer angle", 1u << 2); }

float WheelCollider::FiniteInput(float value, const char* what, unsigned bit) {
    if (std::isfinite(value)) {
        _nonFiniteWarned &= ~bit;
        return value;
    }
    if (!(_nonFiniteWarned & bit))
        Log::Warning("WheelCollider on '" + OwnerName() + "': " + what + " is " + std::to_string(value) + ", using 0");
    _nonFiniteWarned |= bit;
    return 0.0f;
}

std::string WheelCollider::OwnerName() const {
    const SceneObject* o = GetSceneObject();
    return o ? o->GetName() : std::string("?");
}
void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve) { _forwardFriction = curve; }
void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve) { _sidewaysFriction = curve; }

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold) {
    if (Rigidbody* body = AttachedRigidbody()) WheelSystem::Configure(body, speedThreshold, stepsBelowThreshold, stepsAboveThreshold);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!_grounded) return false;
    hit = _hit;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    if (_poseValid) {
        position = _worldPosition;
        rotation = _worldRotation;
        return;
    }
    // Before the first step: fully extended under the centre.
    const Transform* t = GetTransform();
    position = t->TransformPoint(_center) - t->Up() * _suspensionDistance;
    rotation = t->Rotation() * Quaternion::AngleAxis(_steerAngle, Vector3::up());
}

Rigidbody* WheelCollider::AttachedRigidbody() const {
    SceneObject* o = GetSceneObject();
    return o ? o->GetComponentInParent<Rigidbody>() : nullptr;
}

}  // namespace Engine
