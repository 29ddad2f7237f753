#include "engine/Physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Internal/PhysicsWorld.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/FrameLoop.h"

#if defined(__SSE2__) && !defined(KORVANTA_PLAIN_LANES)
#include <xmmintrin.h>
#include <emmintrin.h>
#endif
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

struct Curve {
    float es, ev, as, av, k;
    explicit Curve(const WheelFrictionCurve& c)
        : es(std::max(1e-6f, c.extremumSlip)), ev(c.extremumValue), as(std::max(es + 1e-6f, c.asymptoteSlip)),
          av(c.asymptoteValue), k(std::max(0.0f, c.stiffness)) {}
};

inline Vector3 Mul(const btMatrix3x3& m, const Vector3& v) { return FromBt(m * ToBt(v)); }

// Below this contact speed the tyre holds like static friction; above the second it runs on its
// slip curves; in between the two blend.
constexpr float kStaticSpeed = 0.3f;   // m/s
constexpr float kSlipSpeed = 1.0f;     // m/s
constexpr float kSlipMinSpeed = 0.5f;  // m/s, floor of the slip denominators
constexpr float kBumpRecovery = 0.25f; // share of a bump-stop overlap removed per step
constexpr float kQuarterPi = Mathf::PI * 0.25f;                     // rad
constexpr float kHalfPi = Mathf::PI * 0.5f;                         // rad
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
    Curve fwd, side;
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


constexpr int L = 4;  // wheels per lane group: one SSE register
struct Lanes {
    float jf[6][L], js[6][L];  // contact velocity rows (forward, sideways): unitless, m
    float mf[6][L], ms[6][L];  // body velocity change per unit impulse: 1/kg, 1/(kg·m)
    float vgF[L], vgS[L];      // m/s, ground velocity at the contact
    float r[L];                // m
    float iw[L], invIw[L];     // kg·m², 1/(kg·m²)
    float rInvIw[L];           // 1/(kg·m)
    float motorH[L];           // rad/s gained from the motor per sub-step
    float dampDiv[L];          // implicit damping factor per sub-step
    float cap[L];              // N·m·s: brake impulse per sub-step
    float mF[L], mS[L], mC[L]; // kg: the wheel's share of the body at the contact, with spin for mC
    float loadH[L];            // N·s: suspension impulse per sub-step
    float limitF[L], limitS[L];  // N·s: static grip per sub-step
    float on[L];               // 1 grounded and pushing, 0 otherwise
    float esF[L], invEsF[L], invSpanF[L], evF[L], avF[L];  // forward curve (stiffness in the values)
    float esS[L], invEsS[L], invSpanS[L], evS[L], avS[L];  // sideways curve
    float w[L];                // rad/s
    float sumP[L], sumQ[L];    // N·s: tyre impulses over the step, forward and sideways
    float lastSr[L], lastAlpha[L];  // slip ratio, rad
};

// How the tyre impulses of one lane group change the contact velocities of another (or of itself):
// column m holds, for every target lane, the change of its forward (f) or sideways (s) contact
// speed per unit forward (f) or sideways (s) impulse at source lane m. Targets first: fs is the
// forward speed change per sideways impulse. m/(kg·s) per N·s, i.e. 1/kg.
struct Coupling {
    float ff[L][L], fs[L][L], sf[L][L], ss[L][L];
};

#if defined(__SSE2__) && !defined(KORVANTA_PLAIN_LANES)
// The sub-step helpers must inline: out of line, their register state goes through memory.
#if defined(__GNUC__)
#define KORVANTA_LANE_INLINE inline __attribute__((always_inline))
#else
#define KORVANTA_LANE_INLINE inline
#endif

// What a lane group carries from one sub-step to the next in registers.
struct LaneState {
    __m128 w;             // rad/s
    __m128 sumP, sumQ;    // N·s
    __m128 sr, alpha;     // slip ratio, rad: of the latest sub-step
};

KORVANTA_LANE_INLINE LaneState LoadLaneState(const Lanes& g) {
    return {_mm_loadu_ps(g.w), _mm_loadu_ps(g.sumP), _mm_loadu_ps(g.sumQ), _mm_loadu_ps(g.lastSr), _mm_loadu_ps(g.lastAlpha)};
}
KORVANTA_LANE_INLINE void StoreLaneState(Lanes& g, const LaneState& st) {
    _mm_storeu_ps(g.w, st.w);
    _mm_storeu_ps(g.sumP, st.sumP);
    _mm_storeu_ps(g.sumQ, st.sumQ);
    _mm_storeu_ps(g.lastSr, st.sr);
    _mm_storeu_ps(g.lastAlpha, st.alpha);
}

// The tyres of four wheels for one sub-step, from their contact speeds (forward vf, sideways vs,
// m/s): the same sums as the scalar lane loop below, with every choice made by masks. Gives the
// forward (pOut) and sideways (qOut) impulses, N·s, and advances the spin.
KORVANTA_LANE_INLINE void TyresSse(const Lanes& g, const __m128 vf, const __m128 vs, LaneState& st, __m128& pOut, __m128& qOut) {
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
    const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 signMask = _mm_castsi128_ps(_mm_set1_epi32(static_cast<int>(0x80000000u)));
    auto ld = [](const float* p) { return _mm_loadu_ps(p); };
    auto abs = [&](__m128 x) { return _mm_and_ps(x, absMask); };
    auto sign = [&](__m128 mag, __m128 s) { return _mm_or_ps(_mm_and_ps(mag, absMask), _mm_and_ps(s, signMask)); };
    auto select = [](__m128 mask, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); };
    auto clamp = [](__m128 x, __m128 lo, __m128 hi) { return _mm_min_ps(hi, _mm_max_ps(lo, x)); };

    const __m128 iw = ld(g.iw), invIw = ld(g.invIw), cap = ld(g.cap), r = ld(g.r);
    __m128 w = _mm_mul_ps(_mm_add_ps(st.w, ld(g.motorH)), ld(g.dampDiv));
    const __m128 mom = _mm_mul_ps(abs(w), iw);
    const __m128 held = _mm_cmple_ps(mom, cap);
    const __m128 left = _mm_and_ps(held, _mm_sub_ps(cap, mom));
    w = select(held, zero, _mm_sub_ps(w, sign(_mm_mul_ps(cap, invIw), w)));

    const __m128 speed2 = _mm_add_ps(_mm_mul_ps(vf, vf), _mm_mul_ps(vs, vs));
    // At driving speeds every lane is past the static regime; skip the blend (and its square root).
    const bool allSliding = _mm_movemask_ps(_mm_cmpge_ps(speed2, _mm_set1_ps(kSlipSpeed * kSlipSpeed))) == 0xF;
    const __m128 inv = _mm_div_ps(one, _mm_max_ps(abs(vf), _mm_set1_ps(kSlipMinSpeed)));

    // Forwards.
    const __m128 u = _mm_sub_ps(_mm_mul_ps(w, r), vf);
    const __m128 mF = ld(g.mF), mC = ld(g.mC);
    const __m128 locked = _mm_mul_ps(u, mF);
    __m128 heldStick = select(_mm_cmple_ps(_mm_mul_ps(abs(locked), r), left), locked,
                              _mm_mul_ps(_mm_add_ps(u, sign(_mm_mul_ps(left, ld(g.rInvIw)), u)), mC));
    heldStick = select(_mm_cmpgt_ps(abs(heldStick), abs(locked)), locked, heldStick);
    const __m128 stick = select(held, heldStick, _mm_mul_ps(u, mC));
    const __m128 sr = _mm_mul_ps(u, inv);
    auto curve = [&](__m128 x, const float* es, const float* invEs, const float* invSpan, const float* ev, const float* av) {
        const __m128 e = ld(es), v = ld(ev);
        const __m128 t1 = _mm_min_ps(one, _mm_mul_ps(x, ld(invEs)));
        const __m128 t2 = clamp(_mm_mul_ps(_mm_sub_ps(x, e), ld(invSpan)), zero, one);
        const __m128 rise = _mm_mul_ps(v, _mm_sub_ps(_mm_add_ps(t1, t1), _mm_mul_ps(t1, t1)));
        const __m128 fall = _mm_add_ps(v, _mm_mul_ps(_mm_sub_ps(ld(av), v),
                                                     _mm_mul_ps(_mm_mul_ps(t2, t2), _mm_sub_ps(_mm_set1_ps(3.0f), _mm_add_ps(t2, t2)))));
        return select(_mm_cmple_ps(x, e), rise, fall);
    };
    const __m128 loadH = ld(g.loadH);
    __m128 p = sign(_mm_mul_ps(curve(abs(sr), g.esF, g.invEsF, g.invSpanF, g.evF, g.avF), loadH), u);
    p = select(_mm_cmpgt_ps(abs(p), abs(stick)), stick, p);

    // Sideways.
    const __m128 x = _mm_mul_ps(vs, inv);
    const __m128 ax = abs(x);
    const __m128 c0 = _mm_set1_ps(kQuarterPi), c1 = _mm_set1_ps(0.273f);
    const __m128 small = _mm_mul_ps(ax, _mm_add_ps(c0, _mm_mul_ps(c1, _mm_sub_ps(one, ax))));
    const __m128 within = _mm_cmple_ps(ax, one);
    __m128 angle = small;
    if (_mm_movemask_ps(within) != 0xF) {  // slip angles beyond 45°: rare, and a division more
        const __m128 ix = _mm_div_ps(one, _mm_max_ps(ax, _mm_set1_ps(1e-6f)));
        const __m128 large = _mm_sub_ps(_mm_set1_ps(kHalfPi), _mm_mul_ps(ix, _mm_add_ps(c0, _mm_mul_ps(c1, _mm_sub_ps(one, ix)))));
        angle = select(within, small, large);
    }
    const __m128 alpha = sign(angle, x);
    const __m128 stickS = _mm_mul_ps(_mm_sub_ps(zero, vs), ld(g.mS));
    // |alpha| is angle itself (never negative), so the curve reads it straight away.
    __m128 q = _mm_xor_ps(sign(_mm_mul_ps(curve(angle, g.esS, g.invEsS, g.invSpanS, g.evS, g.avS), loadH), vs), signMask);
    q = select(_mm_cmpgt_ps(abs(q), abs(stickS)), stickS, q);

    // Static regime.
    const __m128 on = ld(g.on);
    if (!allSliding) {
        const __m128 speed = _mm_sqrt_ps(speed2);
        const __m128 blend = clamp(_mm_mul_ps(_mm_sub_ps(speed, _mm_set1_ps(kStaticSpeed)),
                                              _mm_set1_ps(1.0f / (kSlipSpeed - kStaticSpeed))),
                                   zero, one);
        const __m128 limF = ld(g.limitF), limS = ld(g.limitS);
        const __m128 statF = clamp(stick, _mm_sub_ps(zero, limF), limF);
        const __m128 statS = clamp(stickS, _mm_sub_ps(zero, limS), limS);
        p = _mm_add_ps(statF, _mm_mul_ps(_mm_sub_ps(p, statF), blend));
        q = _mm_add_ps(statS, _mm_mul_ps(_mm_sub_ps(q, statS), blend));
    }
    p = _mm_mul_ps(p, on);
    q = _mm_mul_ps(q, on);

    const __m128 wHeld = select(_mm_cmple_ps(_mm_mul_ps(abs(p), r), left), zero,
                                _mm_mul_ps(_mm_add_ps(_mm_sub_ps(zero, _mm_mul_ps(p, r)), sign(left, p)), invIw));
    st.w = select(held, wHeld, _mm_sub_ps(w, _mm_mul_ps(p, ld(g.rInvIw))));
    st.sumP = _mm_add_ps(st.sumP, p);
    st.sumQ = _mm_add_ps(st.sumQ, q);
    st.sr = sr;
    st.alpha = alpha;
    pOut = p;
    qOut = q;
}

// Contact speeds of four wheels from the body's velocity (broadcast 6-vector): m/s.
KORVANTA_LANE_INLINE void ContactSpeedsSse(const Lanes& g, const __m128* Vb, __m128& vf, __m128& vs) {
    // Pairwise sums keep the dependency chain short.
    __m128 pf[6], ps[6];
    for (int k = 0; k < 6; ++k) {
        const __m128 vk = Vb[k];
        pf[k] = _mm_mul_ps(_mm_loadu_ps(g.jf[k]), vk);
        ps[k] = _mm_mul_ps(_mm_loadu_ps(g.js[k]), vk);
    }
    vf = _mm_sub_ps(_mm_add_ps(_mm_add_ps(pf[0], pf[1]), _mm_add_ps(_mm_add_ps(pf[2], pf[3]), _mm_add_ps(pf[4], pf[5]))), _mm_loadu_ps(g.vgF));
    vs = _mm_sub_ps(_mm_add_ps(_mm_add_ps(ps[0], ps[1]), _mm_add_ps(_mm_add_ps(ps[2], ps[3]), _mm_add_ps(ps[4], ps[5]))), _mm_loadu_ps(g.vgS));
}

// One target speed per lane from broadcast source impulses through the columns a (forward) and b
// (sideways): m/s.
KORVANTA_LANE_INLINE __m128 CoupleRowSse(const float (*a)[L], const float (*b)[L], __m128 p0, __m128 p1, __m128 p2,
                                         __m128 p3, __m128 q0, __m128 q1, __m128 q2, __m128 q3) {
    const __m128 x = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(a[0]), p0), _mm_mul_ps(_mm_loadu_ps(a[1]), p1)),
                                _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(a[2]), p2), _mm_mul_ps(_mm_loadu_ps(a[3]), p3)));
    const __m128 y = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(b[0]), q0), _mm_mul_ps(_mm_loadu_ps(b[1]), q1)),
                                _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(b[2]), q2), _mm_mul_ps(_mm_loadu_ps(b[3]), q3)));
    return _mm_add_ps(x, y);
}

// Change of the contact speeds of a target group from the impulses of a source group: m/s.
KORVANTA_LANE_INLINE void CoupleSse(const Coupling& c, const __m128 p, const __m128 q, __m128& dvf, __m128& dvs) {
    const __m128 p0 = _mm_shuffle_ps(p, p, _MM_SHUFFLE(0, 0, 0, 0)), p1 = _mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 1, 1, 1));
    const __m128 p2 = _mm_shuffle_ps(p, p, _MM_SHUFFLE(2, 2, 2, 2)), p3 = _mm_shuffle_ps(p, p, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128 q0 = _mm_shuffle_ps(q, q, _MM_SHUFFLE(0, 0, 0, 0)), q1 = _mm_shuffle_ps(q, q, _MM_SHUFFLE(1, 1, 1, 1));
    const __m128 q2 = _mm_shuffle_ps(q, q, _MM_SHUFFLE(2, 2, 2, 2)), q3 = _mm_shuffle_ps(q, q, _MM_SHUFFLE(3, 3, 3, 3));
    dvf = CoupleRowSse(c.ff, c.fs, p0, p1, p2, p3, q0, q1, q2, q3);
    dvs = CoupleRowSse(c.sf, c.ss, p0, p1, p2, p3, q0, q1, q2, q3);
}

// One sub-step of four wheels reading the body's velocity as a 6-vector, for the sub-steps that
// also run the bump stop (which works on that vector).
inline void SubStepLanesSse(Lanes& g, const __m128* Vb, __m128* dT) {
    __m128 vf, vs, p, q;
    ContactSpeedsSse(g, Vb, vf, vs);
    LaneState st = LoadLaneState(g);
    TyresSse(g, vf, vs, st, p, q);
    StoreLaneState(g, st);
    auto ld = [](const float* x) { return _mm_loadu_ps(x); };
    // Lane sums of the six velocity changes, left in every lane: the body velocity stays broadcast
    // in registers from one sub-step to the next.
    for (int k = 0; k < 6; ++k) {
        __m128 d = _mm_add_ps(_mm_mul_ps(ld(g.mf[k]), p), _mm_mul_ps(ld(g.ms[k]), q));
        d = _mm_add_ps(d, _mm_shuffle_ps(d, d, _MM_SHUFFLE(1, 0, 3, 2)));
        d = _mm_add_ps(d, _mm_shuffle_ps(d, d, _MM_SHUFFLE(2, 3, 0, 1)));
        dT[k] = _mm_add_ps(dT[k], d);
    }
}

// The bump stop of a lane group at full compression, carried on the closing speeds (vn, m/s)
// along the wheels' normals.
struct BumpColumns {
    int count = 0;                      // wheels at full compression, in wheel order
    int lane[L] = {};                   // their lanes
    alignas(16) std::uint32_t mask[L][L] = {};  // per bumping wheel: all bits set in its lane
    float want[L] = {};                 // m/s: closing speed that undoes a share of the overlap
    float mN[L] = {};                   // kg: effective body mass along the normal
    float bf[L][L] = {}, bs[L][L] = {}, bn[L][L] = {};  // per bumping wheel: every lane's speed change per unit bump impulse, 1/kg
    float nf[L][L] = {}, ns[L][L] = {};  // per source lane: normal speed change per unit tyre impulse, 1/kg
    float cN[L] = {};                   // m/s: normal speed change per sub-step from gravity and springs
    float vn0[L] = {};                  // m/s
    float sum[L] = {};                  // N·s: out, bump impulse over the step
};

// The sub-steps of one lane group, carrying its contact speeds (vf, vs: m/s) instead of the body's
// velocity; cF, cS are the speed changes per sub-step from gravity and springs.
KORVANTA_LANE_INLINE void OneGroupSubsteps(const Lanes& g, const Coupling& c, __m128 vf, __m128 vs, const __m128 cF,
                                           const __m128 cS, LaneState& st, int steps, BumpColumns& bc) {
    __m128 p, q, dvf, dvs;
    if (bc.count == 0) {
        for (int step = 0; step < steps; ++step) {
            vf = _mm_add_ps(vf, cF);
            vs = _mm_add_ps(vs, cS);
            TyresSse(g, vf, vs, st, p, q);
            CoupleSse(c, p, q, dvf, dvs);
            vf = _mm_add_ps(vf, dvf);
            vs = _mm_add_ps(vs, dvs);
        }
        return;
    }
    const __m128 cN = _mm_loadu_ps(bc.cN), zero = _mm_setzero_ps();
    __m128 vn = _mm_loadu_ps(bc.vn0), sum = zero;
    for (int step = 0; step < steps; ++step) {
        vf = _mm_add_ps(vf, cF);
        vs = _mm_add_ps(vs, cS);
        vn = _mm_add_ps(vn, cN);
        for (int b = 0; b < bc.count; ++b) {
            // This wheel's closing speed, in every lane; pushed back up to what it wants.
            const __m128 laneMask = _mm_load_ps(reinterpret_cast<const float*>(bc.mask[b]));
            __m128 x = _mm_and_ps(vn, laneMask);
            x = _mm_add_ps(x, _mm_shuffle_ps(x, x, _MM_SHUFFLE(1, 0, 3, 2)));
            x = _mm_add_ps(x, _mm_shuffle_ps(x, x, _MM_SHUFFLE(2, 3, 0, 1)));
            const __m128 j = _mm_mul_ps(_mm_max_ps(zero, _mm_sub_ps(_mm_set1_ps(bc.want[b]), x)), _mm_set1_ps(bc.mN[b]));
            vf = _mm_add_ps(vf, _mm_mul_ps(_mm_loadu_ps(bc.bf[b]), j));
            vs = _mm_add_ps(vs, _mm_mul_ps(_mm_loadu_ps(bc.bs[b]), j));
            vn = _mm_add_ps(vn, _mm_mul_ps(_mm_loadu_ps(bc.bn[b]), j));
            sum = _mm_add_ps(sum, _mm_and_ps(j, laneMask));
        }
        TyresSse(g, vf, vs, st, p, q);
        CoupleSse(c, p, q, dvf, dvs);
        const __m128 p0 = _mm_shuffle_ps(p, p, _MM_SHUFFLE(0, 0, 0, 0)), p1 = _mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 1, 1, 1));
        const __m128 p2 = _mm_shuffle_ps(p, p, _MM_SHUFFLE(2, 2, 2, 2)), p3 = _mm_shuffle_ps(p, p, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128 q0 = _mm_shuffle_ps(q, q, _MM_SHUFFLE(0, 0, 0, 0)), q1 = _mm_shuffle_ps(q, q, _MM_SHUFFLE(1, 1, 1, 1));
        const __m128 q2 = _mm_shuffle_ps(q, q, _MM_SHUFFLE(2, 2, 2, 2)), q3 = _mm_shuffle_ps(q, q, _MM_SHUFFLE(3, 3, 3, 3));
        vn = _mm_add_ps(vn, CoupleRowSse(bc.nf, bc.ns, p0, p1, p2, p3, q0, q1, q2, q3));
        vf = _mm_add_ps(vf, dvf);
        vs = _mm_add_ps(vs, dvs);
    }
    _mm_storeu_ps(bc.sum, sum);
}

// The same loop compiled twice: the AVX encoding runs the very same single-precision operations
// (no fused multiply-add), so results are bit for bit the same, only with three-operand
// instructions instead of the register copies SSE2 needs.
void OneGroupSubstepsSse(const Lanes& g, const Coupling& c, __m128 vf, __m128 vs, __m128 cF, __m128 cS, LaneState& st,
                         int steps, BumpColumns& bc) {
    OneGroupSubsteps(g, c, vf, vs, cF, cS, st, steps, bc);
}
#if defined(__GNUC__) && defined(__x86_64__)
__attribute__((target("avx"))) void OneGroupSubstepsAvx(const Lanes& g, const Coupling& c, __m128 vf, __m128 vs, __m128 cF,
                                                        __m128 cS, LaneState& st, int steps, BumpColumns& bc) {
    OneGroupSubsteps(g, c, vf, vs, cF, cS, st, steps, bc);
}
bool HasAvx() {
    static const bool has = __builtin_cpu_supports("avx");
    return has;
}
#else
void OneGroupSubstepsAvx(const Lanes& g, const Coupling& c, __m128 vf, __m128 vs, __m128 cF, __m128 cS, LaneState& st,
                         int steps, BumpColumns& bc) {
    OneGroupSubsteps(g, c, vf, vs, cF, cS, st, steps, bc);
}
bool HasAvx() { return false; }
#endif
#endif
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
                     Curve(wc->_forwardFriction), Curve(wc->_sidewaysFriction), wc->_angularVelocity, {}, {}, {}, nullptr,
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
    static thread_local std::vector<Lanes> lanes;
    const size_t groups = (work.size() + L - 1) / L;
    lanes.assign(groups, Lanes{});
    float V[6] = {v.x, v.y, v.z, av.x, av.y, av.z};
    float dV[6] = {gravity.x * h, gravity.y * h, gravity.z * h, 0, 0, 0};  // per sub-step: gravity and springs
    bool anyBump = false;
    for (size_t i = 0; i < work.size(); ++i) {
        const WheelWork& ww = work[i];
        Lanes& g = lanes[i / L];
        const size_t l = i % L;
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
        g.esF[l] = g.esS[l] = 1.0f;
        g.invEsF[l] = g.invEsS[l] = g.invSpanF[l] = g.invSpanS[l] = 1.0f;
        if (!on) continue;
        const Vector3 rows[4][2] = {{ww.f, ww.cf}, {ww.s, ww.cs}, {ww.f * invMass, ww.if_}, {ww.s * invMass, ww.is_}};
        for (int k = 0; k < 3; ++k) {
            g.jf[k][l] = rows[0][0][k];
            g.jf[k + 3][l] = rows[0][1][k];
            g.js[k][l] = rows[1][0][k];
            g.js[k + 3][l] = rows[1][1][k];
            g.mf[k][l] = rows[2][0][k];
            g.mf[k + 3][l] = rows[2][1][k];
            g.ms[k][l] = rows[3][0][k];
            g.ms[k + 3][l] = rows[3][1][k];
        }
        g.vgF[l] = ww.vgF;
        g.vgS[l] = ww.vgS;
        g.mF[l] = ww.mF * share;
        g.mS[l] = ww.mS * share;
        g.mC[l] = 1.0f / ((g.mF[l] > 0.0f ? 1.0f / g.mF[l] : 1e9f) + ww.radius * ww.radius * ww.invIw);
        const float loadH = ww.load * h;
        g.loadH[l] = loadH;
        g.limitF[l] = ww.fwd.k * ww.fwd.ev * loadH;
        g.limitS[l] = ww.side.k * ww.side.ev * loadH;
        g.esF[l] = ww.fwd.es;
        g.invEsF[l] = 1.0f / ww.fwd.es;
        g.invSpanF[l] = 1.0f / (ww.fwd.as - ww.fwd.es);
        g.evF[l] = ww.fwd.k * ww.fwd.ev;
        g.avF[l] = ww.fwd.k * ww.fwd.av;
        g.esS[l] = ww.side.es;
        g.invEsS[l] = 1.0f / ww.side.es;
        g.invSpanS[l] = 1.0f / (ww.side.as - ww.side.es);
        g.evS[l] = ww.side.k * ww.side.ev;
        g.avS[l] = ww.side.k * ww.side.av;
        const Vector3 dn = ww.n * (loadH * invMass), dw = ww.in_ * loadH;
        for (int k = 0; k < 3; ++k) {
            dV[k] += dn[k];
            dV[k + 3] += dw[k];
        }
        anyBump = anyBump || ww.penetration > 0.0f;
    }
    if (!push) {
        for (int k = 0; k < 6; ++k) dV[k] = 0.0f;
    }
    static thread_local std::vector<float> bump;
    bump.assign(work.size(), 0.0f);

    // Bump stop: no closing speed at full compression, and a share of the overlap undone, wheel
    // after wheel. Plain scalar code on the body's velocity for bodies of more than four wheels;
    // the four-wheel loop below does the same on the closing speeds.
    auto bumpStop = [&](float* V) {
        for (size_t i = 0; i < work.size(); ++i) {
            const WheelWork& ww = work[i];
            if (!ww.grounded || !push || ww.penetration <= 0.0f) continue;
            const float vn = ww.n.x * V[0] + ww.n.y * V[1] + ww.n.z * V[2] + ww.cn.x * V[3] + ww.cn.y * V[4] +
                             ww.cn.z * V[5] - ww.vgN;
            const float want = ww.penetration * kBumpRecovery / dt;
            if (vn < want) {
                const float j = (want - vn) * ww.mN;
                const Vector3 a = ww.n * (j * invMass), b = ww.in_ * j;
                V[0] += a.x; V[1] += a.y; V[2] += a.z; V[3] += b.x; V[4] += b.y; V[5] += b.z;
                bump[i] += j;
            }
        }
    };
#if defined(__SSE2__) && !defined(KORVANTA_PLAIN_LANES)
    if (anyBump && lanes.size() > 1) {
        __m128 Vb[6], dVb[6];
        for (int k = 0; k < 6; ++k) {
            Vb[k] = _mm_set1_ps(V[k]);
            dVb[k] = _mm_set1_ps(dV[k]);
        }
        for (int step = 0; step < steps; ++step) {
            for (int k = 0; k < 6; ++k) Vb[k] = _mm_add_ps(Vb[k], dVb[k]);
            for (int k = 0; k < 6; ++k) V[k] = _mm_cvtss_f32(Vb[k]);
            bumpStop(V);
            for (int k = 0; k < 6; ++k) Vb[k] = _mm_set1_ps(V[k]);
            __m128 dT[6];
            for (int k = 0; k < 6; ++k) dT[k] = _mm_setzero_ps();
            for (Lanes& g : lanes) SubStepLanesSse(g, Vb, dT);
            for (int k = 0; k < 6; ++k) Vb[k] = _mm_add_ps(Vb[k], dT[k]);
        }
    } else {
        // Without the bump stop nothing in a sub-step needs the body's velocity itself, only the
        // contact speeds it gives, which move linearly with the impulses. So the loop carries those
        // speeds: the per-sub-step push (gravity, springs) and each wheel's pull on every other
        // wheel's contact are projected once here, which takes the 6-vector and its lane sums off
        // the hundred-fold chain.
        const size_t G = lanes.size();
        static thread_local std::vector<Coupling> coupling;
        coupling.assign(G * G, Coupling{});
        for (size_t a = 0; a < G; ++a) {
            for (size_t b = 0; b < G; ++b) {
                Coupling& c = coupling[a * G + b];
                const Lanes& ta = lanes[a];
                const Lanes& sb = lanes[b];
                for (int m = 0; m < L; ++m) {
                    for (int l = 0; l < L; ++l) {
                        float ff = 0, fs = 0, sf = 0, ss = 0;
                        for (int k = 0; k < 6; ++k) {
                            ff += ta.jf[k][l] * sb.mf[k][m];
                            fs += ta.jf[k][l] * sb.ms[k][m];
                            sf += ta.js[k][l] * sb.mf[k][m];
                            ss += ta.js[k][l] * sb.ms[k][m];
                        }
                        c.ff[m][l] = ff;
                        c.fs[m][l] = fs;
                        c.sf[m][l] = sf;
                        c.ss[m][l] = ss;
                    }
                }
            }
        }
        __m128 Vb[6];
        for (int k = 0; k < 6; ++k) Vb[k] = _mm_set1_ps(V[k]);
        auto pushOf = [&](const float (*j)[L]) {
            float c[L];
            for (int l = 0; l < L; ++l) {
                c[l] = 0.0f;
                for (int k = 0; k < 6; ++k) c[l] += j[k][l] * dV[k];
            }
            return _mm_loadu_ps(c);
        };
        if (G == 1) {  // up to four wheels: everything stays in registers
            const Lanes& g = lanes[0];
            __m128 vf, vs;
            ContactSpeedsSse(g, Vb, vf, vs);
            LaneState st = LoadLaneState(g);
            static thread_local BumpColumns columns;
            columns.count = 0;
            if (anyBump) {
                // The bump stop too, wheel after wheel as before, on the closing speeds along the
                // normals, which move with the impulses like the contact speeds do.
                BumpColumns& bc = columns;
                bc = BumpColumns{};
                float jn[6][L] = {}, mb[L][6] = {};
                for (size_t i = 0; i < work.size(); ++i) {
                    const WheelWork& ww = work[i];
                    if (!ww.grounded) continue;
                    for (int k = 0; k < 3; ++k) {
                        jn[k][i] = ww.n[k];
                        jn[k + 3][i] = ww.cn[k];
                    }
                    bc.vn0[i] = ww.n.x * V[0] + ww.n.y * V[1] + ww.n.z * V[2] + ww.cn.x * V[3] + ww.cn.y * V[4] +
                                ww.cn.z * V[5] - ww.vgN;
                    if (ww.penetration <= 0.0f) continue;
                    const Vector3 a = ww.n * invMass;
                    for (int k = 0; k < 3; ++k) {
                        mb[bc.count][k] = a[k];
                        mb[bc.count][k + 3] = ww.in_[k];
                    }
                    bc.want[bc.count] = ww.penetration * kBumpRecovery / dt;
                    bc.mN[bc.count] = ww.mN;
                    bc.lane[bc.count++] = static_cast<int>(i);
                }
                for (int l = 0; l < L; ++l) {
                    for (int k = 0; k < 6; ++k) bc.cN[l] += jn[k][l] * dV[k];
                    for (int b = 0; b < bc.count; ++b) {
                        for (int k = 0; k < 6; ++k) {
                            bc.bf[b][l] += g.jf[k][l] * mb[b][k];
                            bc.bs[b][l] += g.js[k][l] * mb[b][k];
                            bc.bn[b][l] += jn[k][l] * mb[b][k];
                        }
                    }
                    for (int m = 0; m < L; ++m) {
                        for (int k = 0; k < 6; ++k) {
                            bc.nf[m][l] += jn[k][l] * g.mf[k][m];
                            bc.ns[m][l] += jn[k][l] * g.ms[k][m];
                        }
                    }
                }
                for (int b = 0; b < bc.count; ++b) bc.mask[b][bc.lane[b]] = 0xffffffffu;
            }
            const __m128 cF = pushOf(g.jf), cS = pushOf(g.js);
            if (HasAvx())
                OneGroupSubstepsAvx(g, coupling[0], vf, vs, cF, cS, st, steps, columns);
            else
                OneGroupSubstepsSse(g, coupling[0], vf, vs, cF, cS, st, steps, columns);
            for (int b = 0; b < columns.count; ++b) bump[static_cast<size_t>(columns.lane[b])] = columns.sum[columns.lane[b]];
            StoreLaneState(lanes[0], st);
        } else {
            struct GroupState {
                __m128 vf, vs, cF, cS, p, q;
                LaneState st;
            };
            static thread_local std::vector<GroupState> gs;
            gs.resize(G);
            for (size_t a = 0; a < G; ++a) {
                ContactSpeedsSse(lanes[a], Vb, gs[a].vf, gs[a].vs);
                gs[a].cF = pushOf(lanes[a].jf);
                gs[a].cS = pushOf(lanes[a].js);
                gs[a].st = LoadLaneState(lanes[a]);
            }
            for (int step = 0; step < steps; ++step) {
                for (size_t a = 0; a < G; ++a) {
                    gs[a].vf = _mm_add_ps(gs[a].vf, gs[a].cF);
                    gs[a].vs = _mm_add_ps(gs[a].vs, gs[a].cS);
                    TyresSse(lanes[a], gs[a].vf, gs[a].vs, gs[a].st, gs[a].p, gs[a].q);
                }
                for (size_t a = 0; a < G; ++a) {
                    for (size_t b = 0; b < G; ++b) {
                        __m128 dvf, dvs;
                        CoupleSse(coupling[a * G + b], gs[b].p, gs[b].q, dvf, dvs);
                        gs[a].vf = _mm_add_ps(gs[a].vf, dvf);
                        gs[a].vs = _mm_add_ps(gs[a].vs, dvs);
                    }
                }
            }
            for (size_t a = 0; a < G; ++a) StoreLaneState(lanes[a], gs[a].st);
        }
    }
#else
    for (int step = 0; step < steps; ++step) {
        for (int k = 0; k < 6; ++k) V[k] += dV[k];
        if (anyBump) bumpStop(V);
        float dVt[6] = {0, 0, 0, 0, 0, 0};
        for (Lanes& g : lanes) {
            float P[L], Q[L];
            for (int l = 0; l < L; ++l) {
                // Spin: motor and damping, then the brake, which stops the wheel but never turns it back.
                float w = (g.w[l] + g.motorH[l]) * g.dampDiv[l];
                const float mom = std::fabs(w) * g.iw[l];
                const bool held = mom <= g.cap[l];
                const float left = held ? g.cap[l] - mom : 0.0f;
                w = held ? 0.0f : w - std::copysign(g.cap[l] * g.invIw[l], w);
                const float r = g.r[l];
                const float vf = g.jf[0][l] * V[0] + g.jf[1][l] * V[1] + g.jf[2][l] * V[2] + g.jf[3][l] * V[3] +
                                 g.jf[4][l] * V[4] + g.jf[5][l] * V[5] - g.vgF[l];
                const float vs = g.js[0][l] * V[0] + g.js[1][l] * V[1] + g.js[2][l] * V[2] + g.js[3][l] * V[3] +
                                 g.js[4][l] * V[4] + g.js[5][l] * V[5] - g.vgS[l];
                const float blend = std::min(1.0f, std::max(0.0f, (std::sqrt(vf * vf + vs * vs) - kStaticSpeed) *
                                                                      (1.0f / (kSlipSpeed - kStaticSpeed))));
                const float inv = 1.0f / std::max(std::fabs(vf), kSlipMinSpeed);

                // Forwards: u is how much faster the tread moves than the ground under it.
                const float u = w * r - vf;
                const float locked = u * g.mF[l];
                float heldStick = std::fabs(locked) * r <= left ? locked : (u + std::copysign(left * g.rInvIw[l], u)) * g.mC[l];
                heldStick = std::fabs(heldStick) > std::fabs(locked) ? locked : heldStick;
                const float stick = held ? heldStick : u * g.mC[l];
                const float sr = u * inv;
                const float xf = std::fabs(sr);
                const float tf1 = std::min(1.0f, xf * g.invEsF[l]);
                const float tf2 = std::min(1.0f, std::max(0.0f, (xf - g.esF[l]) * g.invSpanF[l]));
                const float cf = xf <= g.esF[l] ? g.evF[l] * (2.0f * tf1 - tf1 * tf1)
                                                : g.evF[l] + (g.avF[l] - g.evF[l]) * (tf2 * tf2 * (3.0f - 2.0f * tf2));
                float p = std::copysign(cf * g.loadH[l], u);
                p = std::fabs(p) > std::fabs(stick) ? stick : p;

                // Sideways: slip angle of the contact's travel (fast atan, both branches computed).
                const float x = vs * inv;
                const float ax = std::fabs(x);
                const float ix = 1.0f / std::max(ax, 1e-6f);
                const float small = ax * (kQuarterPi + 0.273f * (1.0f - ax));
                const float large = kHalfPi - ix * (kQuarterPi + 0.273f * (1.0f - ix));
                const float alpha = std::copysign(ax <= 1.0f ? small : large, x);
                const float xs = std::fabs(alpha);
                const float ts1 = std::min(1.0f, xs * g.invEsS[l]);
                const float ts2 = std::min(1.0f, std::max(0.0f, (xs - g.esS[l]) * g.invSpanS[l]));
                const float cs = xs <= g.esS[l] ? g.evS[l] * (2.0f * ts1 - ts1 * ts1)
                                                : g.evS[l] + (g.avS[l] - g.evS[l]) * (ts2 * ts2 * (3.0f - 2.0f * ts2));
                const float stickS = -vs * g.mS[l];
                float q = -std::copysign(cs * g.loadH[l], vs);
                q = std::fabs(q) > std::fabs(stickS) ? stickS : q;

                // Static regime at walking pace: whatever holds the contact, up to the peak grip.
                const float statF = std::min(g.limitF[l], std::max(-g.limitF[l], stick));
                const float statS = std::min(g.limitS[l], std::max(-g.limitS[l], stickS));
                p = (statF + (p - statF) * blend) * g.on[l];
                q = (statS + (q - statS) * blend) * g.on[l];

                const float wHeld = std::fabs(p) * r <= left ? 0.0f : (-p * r + std::copysign(left, p)) * g.invIw[l];
                g.w[l] = held ? wHeld : w - p * g.rInvIw[l];
                g.sumP[l] += p;
                g.sumQ[l] += q;
                g.lastSr[l] = sr;
                g.lastAlpha[l] = alpha;
                P[l] = p;
                Q[l] = q;
            }
            for (int k = 0; k < 6; ++k)
                for (int l = 0; l < L; ++l) dVt[k] += g.mf[k][l] * P[l] + g.ms[k][l] * Q[l];
        }
        for (int k = 0; k < 6; ++k) V[k] += dVt[k];
    }
#endif
    for (size_t i = 0; i < work.size(); ++i) {
        WheelWork& ww = work[i];
        const Lanes& g = lanes[i / L];
        const size_t l = i % L;
        ww.w = g.w[l];
        if (ww.grounded && push) {
            ww.lastSr = g.lastSr[l];
            ww.lastAlpha = g.lastAlpha[l];
            ww.impulse = ww.n * (g.loadH[l] * static_cast<float>(steps) + bump[i]) + ww.f * g.sumP[l] + ww.s * g.sumQ[l];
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
