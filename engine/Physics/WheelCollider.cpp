#include "engine/Physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/FrameLoop.h"
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace Engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    const float x = std::fabs(slip);
    float y;
    const float es = std::max(1e-6f, extremumSlip);
    const float as = std::max(es + 1e-6f, asymptoteSlip);
    if (x <= es) {
        const float t = x / es;
        y = extremumValue * (2.0f * t - t * t);  // zero slope at the peak
    } else if (x < as) {
        const float t = (x - es) / (as - es);
        y = extremumValue + (asymptoteValue - extremumValue) * (t * t * (3.0f - 2.0f * t));  // flat at both ends
    } else {
        y = asymptoteValue;
    }
    return std::copysign(y * stiffness, slip);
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

// atan within 0.004 rad, cheap enough for the sub-step loop.
inline float FastAtan(float x) {
    const float ax = std::fabs(x);
    float r;
    if (ax <= 1.0f) {
        r = ax * (0.7853982f + 0.273f * (1.0f - ax));
    } else {
        const float ix = 1.0f / ax;
        r = 1.5707963f - ix * (0.7853982f + 0.273f * (1.0f - ix));
    }
    return x < 0.0f ? -r : r;
}

struct Curve {
    float es, ev, as, av, k;
    explicit Curve(const WheelFrictionCurve& c)
        : es(std::max(1e-6f, c.extremumSlip)), ev(c.extremumValue), as(std::max(es + 1e-6f, c.asymptoteSlip)),
          av(c.asymptoteValue), k(std::max(0.0f, c.stiffness)) {}
    // Force / load for |slip| (not signed).
    inline float Eval(float x) const {
        if (x <= es) {
            const float t = x / es;
            return k * ev * (2.0f * t - t * t);
        }
        if (x < as) {
            const float t = (x - es) / (as - es);
            return k * (ev + (av - ev) * (t * t * (3.0f - 2.0f * t)));
        }
        return k * av;
    }
};

inline Vector3 Mul(const btMatrix3x3& m, const Vector3& v) { return FromBt(m * ToBt(v)); }

// Below this contact speed the tyre holds like static friction; above the second it runs on its
// slip curves; in between the two blend.
constexpr float kStaticSpeed = 0.3f;   // m/s
constexpr float kSlipSpeed = 1.0f;     // m/s
constexpr float kSlipMinSpeed = 0.5f;  // m/s, floor of the slip denominators
constexpr float kBumpRecovery = 0.25f; // share of a bump-stop overlap removed per step

struct WheelWork {
    WheelCollider* wheel;
    bool grounded;
    Vector3 n, f, s;        // contact normal, tyre forward, tyre right
    Vector3 cn, cf, cs;     // r x axis
    Vector3 in_, if_, is_;  // inverse inertia x (r x axis)
    float mN, mF, mS;       // effective body masses along the axes at the contact, kg
    float vgN, vgF, vgS;    // ground velocity at the contact, m/s
    float load;             // N
    float penetration;      // m beyond full compression
    float radius, invIw, iw, mC;
    float motor, brake, damping;
    Curve fwd, side;
    float w;                // rad/s
    Vector3 impulse;        // N·s applied to the body, world
    Vector3 rel;            // application point - centre of mass
    Vector3 point;
    btRigidBody* ground;
    float lastSr, lastAlpha;
};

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
        // Bullet's default convex ray cast is off by centimetres on large boxes; GJK is exact.
        ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        world.World().rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);

        WheelWork ww{wc, false, {}, {}, {}, {}, {}, {}, {}, {}, {}, 0, 0, 0, 0, 0, 0, 0, 0, r, 0, 0, 0, 0, 0, 0,
                     Curve(wc->_forwardFriction), Curve(wc->_sidewaysFriction), wc->_angularVelocity, {}, {}, {}, nullptr,
                     0, 0};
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
            ww.load = std::max(0.0f, sp.spring * (compression - target) + sp.damper * rate);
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
            wc->_hit.force = ww.load;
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

    for (int step = 0; step < steps; ++step) {
        if (push) v += gravity * h;
        for (WheelWork& ww : work) {
            if (!ww.grounded || !push) continue;
            const float jn = ww.load * h;
            v += ww.n * (jn * invMass);
            av += ww.in_ * jn;
            ww.impulse += ww.n * jn;
            if (ww.penetration > 0.0f) {
                // Bump stop: no closing speed at full compression, and a share of the overlap undone.
                const float vn = Vector3::Dot(v, ww.n) + Vector3::Dot(av, ww.cn) - ww.vgN;
                const float want = ww.penetration * kBumpRecovery / dt;
                if (vn < want) {
                    const float j = (want - vn) * ww.mN;
                    v += ww.n * (j * invMass);
                    av += ww.in_ * j;
                    ww.impulse += ww.n * j;
                }
            }
        }
        for (WheelWork& ww : work) {
            // Spin: motor and damping (implicit, so any damping rate is stable), then the brake,
            // which stops the wheel but never turns it backwards.
            float w = (ww.w + ww.motor * h * ww.invIw) / (1.0f + ww.damping * h * ww.invIw);
            const float cap = ww.brake * h;
            bool held = false;
            float left = 0.0f;
            if (std::fabs(w) * ww.iw <= cap) {
                held = true;
                left = cap - std::fabs(w) * ww.iw;
                w = 0.0f;
            } else {
                w -= std::copysign(cap * ww.invIw, w);
            }
            if (!ww.grounded || !push) {
                ww.w = w;
                continue;
            }
            const float r = ww.radius;
            const float vf = Vector3::Dot(v, ww.f) + Vector3::Dot(av, ww.cf) - ww.vgF;
            const float vs = Vector3::Dot(v, ww.s) + Vector3::Dot(av, ww.cs) - ww.vgS;
            const float tangential = std::sqrt(vf * vf + vs * vs);
            const float blend = std::clamp((tangential - kStaticSpeed) / (kSlipSpeed - kStaticSpeed), 0.0f, 1.0f);
            const float load = ww.load;

            // Forwards: u is how much faster the tread moves than the ground under it.
            const float u = w * r - vf;
            float stick;
            if (held) {
                const float locked = u * ww.mF;
                stick = std::fabs(locked) * r <= left ? locked : (u + std::copysign(left * r * ww.invIw, u)) * ww.mC;
                if (std::fabs(stick) > std::fabs(locked)) stick = locked;
            } else {
                stick = u * ww.mC;
            }
            const float sr = u / std::max(std::fabs(vf), kSlipMinSpeed);
            float curve = std::copysign(ww.fwd.Eval(std::fabs(sr)) * load * h, u);
            if (std::fabs(curve) > std::fabs(stick)) curve = stick;
            const float limitF = ww.fwd.k * ww.fwd.ev * load * h;
            const float stat = std::clamp(stick, -limitF, limitF);
            const float p = stat + (curve - stat) * blend;

            // Sideways: slip angle of the contact's travel.
            const float alpha = FastAtan(vs / std::max(std::fabs(vf), kSlipMinSpeed));
            float curveS = -std::copysign(ww.side.Eval(std::fabs(alpha)) * load * h, vs);
            const float stickS = -vs * ww.mS;
            if (std::fabs(curveS) > std::fabs(stickS)) curveS = stickS;
            const float limitS = ww.side.k * ww.side.ev * load * h;
            const float statS = std::clamp(stickS, -limitS, limitS);
            const float q = statS + (curveS - statS) * blend;

            v += (ww.f * p + ww.s * q) * invMass;
            av += ww.if_ * p + ww.is_ * q;
            ww.impulse += ww.f * p + ww.s * q;
            if (held) {
                w = std::fabs(p) * r <= left ? 0.0f : (-p * r + std::copysign(left, p)) * ww.invIw;
            } else {
                w -= p * r * ww.invIw;
            }
            ww.w = w;
            ww.lastSr = sr;
            ww.lastAlpha = alpha;
        }
    }

    Vector3 linear, angular;
    for (WheelWork& ww : work) {
        WheelCollider* wc = ww.wheel;
        wc->_angularVelocity = ww.w;
        wc->_rpm = ww.w * 9.5492966f;
        wc->_spinAngle = std::fmod(wc->_spinAngle + ww.w * dt * 57.2957795f, 360.0f);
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
void WheelCollider::SetForceAppPointDistance(float distance) { _forceAppPointDistance = distance; }
void WheelCollider::SetSuspensionSpring(const JointSpring& spring) { _suspensionSpring = spring; }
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
