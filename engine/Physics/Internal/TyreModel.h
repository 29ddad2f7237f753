#pragma once

// Private to engine/Physics: the tyre model, written once over lanes of wheels (Float4 and its plain
// twin, or several bodies' lanes side by side in a WideFloat4) and, for the friction curve, over a
// single float, so the curve WheelFrictionCurve::Evaluate gives is the one the simulation drives on.

#include "engine/Core/Mathf.h"
#include "engine/Physics/Internal/Float4.h"
#include "engine/Physics/Internal/WideFloat4.h"
#include "engine/Physics/WheelFrictionCurve.h"

namespace Engine {

// Below this contact speed the tyre holds like static friction; above the second it runs on its
// slip curves; in between the two blend.
constexpr float kStaticSpeed = 0.3f;   // m/s
constexpr float kSlipSpeed = 1.0f;     // m/s
constexpr float kSlipMinSpeed = 0.5f;  // m/s, floor of the slip denominators

// Single floats take the same operations as lanes.
KORVANTA_LANE_INLINE float Min(float a, float b) { return a < b ? a : b; }
KORVANTA_LANE_INLINE float Max(float a, float b) { return a > b ? a : b; }
KORVANTA_LANE_INLINE float Select(bool m, float a, float b) { return m ? a : b; }
template <class T>
KORVANTA_LANE_INLINE T Splat(float x) {
    return T::Splat(x);
}
template <>
KORVANTA_LANE_INLINE float Splat<float>(float x) {
    return x;
}
template <class T>
KORVANTA_LANE_INLINE T Clamp(T x, T lo, T hi) {
    return Min(hi, Max(lo, x));
}

// A friction curve as the model reads it: stiffness folded into the values, reciprocals ready.
struct FrictionCurveShape {
    float extremumSlip;   // ratio or rad, > 0
    float invExtremum;    // 1 / extremumSlip
    float invSpan;        // 1 / (asymptote slip - extremum slip)
    float extremumValue;  // force / load at the peak, stiffness included
    float asymptoteValue; // force / load when sliding, stiffness included

    static FrictionCurveShape Of(const WheelFrictionCurve& c) {
        // Max answers its second argument when either is NaN, so the floor goes second: a NaN in
        // the curve becomes the floor instead of reaching the body.
        const float es = Max(c.extremumSlip, 1e-6f);
        const float as = Max(c.asymptoteSlip, es + 1e-6f);
        const float k = Max(c.stiffness, 0.0f);
        return {es, 1.0f / es, 1.0f / (as - es), k * c.extremumValue, k * c.asymptoteValue};
    }
};

// Force / load at a slip x >= 0: a parabola rising to the peak with zero slope there, then a
// smoothstep down to the asymptote, flat beyond.
template <class T>
KORVANTA_LANE_INLINE T FrictionCurveValue(T x, T es, T invEs, T invSpan, T ev, T av) {
    const T zero = Splat<T>(0.0f), one = Splat<T>(1.0f);
    const T t1 = Min(one, x * invEs);
    const T t2 = Clamp((x - es) * invSpan, zero, one);
    const T rise = ev * ((t1 + t1) - t1 * t1);
    const T fall = ev + (av - ev) * ((t2 * t2) * (Splat<T>(3.0f) - (t2 + t2)));
    return Select(x <= es, rise, fall);
}

// Up to four wheels of one body side by side, as the sub-step solver reads them. Rows j read a
// contact speed off the body's velocity (linear, angular: a 6-vector); rows m give the body's
// velocity change per unit impulse at the contact.
struct LaneGroup {
    static constexpr int L = kLanes;
    float jf[6][L], js[6][L], jn[6][L];  // contact velocity rows (forward, sideways, normal): unitless, m
    float mf[6][L], ms[6][L];  // body velocity change per unit impulse: 1/kg, 1/(kg·m)
    float vgF[L], vgS[L], vgN[L];  // m/s, ground velocity at the contact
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
    struct Curve {
        float es[L], invEs[L], invSpan[L], ev[L], av[L];
        void Set(int lane, const FrictionCurveShape& c) {
            es[lane] = c.extremumSlip;
            invEs[lane] = c.invExtremum;
            invSpan[lane] = c.invSpan;
            ev[lane] = c.extremumValue;
            av[lane] = c.asymptoteValue;
        }
    } fwd, side;
    // Carried over the sub-steps.
    float w[L];                // rad/s
    float sumP[L], sumQ[L];    // N·s: tyre impulses over the step, forward and sideways
    float lastSr[L], lastAlpha[L];  // slip ratio, rad
};

// A field's lanes as a lane type reads them from the groups it spans (`groups` holds as many),
// part by part for a wide type.
template <class F>
KORVANTA_LANE_INLINE F Read(const LaneGroup* const* groups, const float (LaneGroup::*field)[kLanes]) {
    if constexpr (kIsWide<F>) {
        F r;
        KORVANTA_EACH_PART
        for (int k = 0; k < kPartsOf<F>; ++k) r.part[k] = Read<typename F::Part>(groups + k * kGroupsOf<typename F::Part>, field);
        return r;
    } else if constexpr (kGroupsOf<F> == 2) {
        return F::Load(groups[0]->*field, groups[1]->*field);
    } else {
        return F::Load(groups[0]->*field);
    }
}
template <class F>
KORVANTA_LANE_INLINE F Read(const LaneGroup* const* groups, LaneGroup::Curve LaneGroup::*curve,
                            const float (LaneGroup::Curve::*field)[kLanes]) {
    if constexpr (kIsWide<F>) {
        F r;
        KORVANTA_EACH_PART
        for (int k = 0; k < kPartsOf<F>; ++k)
            r.part[k] = Read<typename F::Part>(groups + k * kGroupsOf<typename F::Part>, curve, field);
        return r;
    } else if constexpr (kGroupsOf<F> == 2) {
        return F::Load(groups[0]->*curve.*field, groups[1]->*curve.*field);
    } else {
        return F::Load(groups[0]->*curve.*field);
    }
}
template <class F>
KORVANTA_LANE_INLINE void Write(LaneGroup* const* groups, float (LaneGroup::*field)[kLanes], const F& value) {
    if constexpr (kIsWide<F>) {
        KORVANTA_EACH_PART
        for (int k = 0; k < kPartsOf<F>; ++k) Write(groups + k * kGroupsOf<typename F::Part>, field, value.part[k]);
    } else if constexpr (kGroupsOf<F> == 2) {
        value.Store(groups[0]->*field, groups[1]->*field);
    } else {
        value.Store(groups[0]->*field);
    }
}

// What a lane group carries from one sub-step to the next in registers.
template <class F>
struct TyreState {
    F w;           // rad/s
    F sumP, sumQ;  // N·s
    F sr, alpha;   // slip ratio, rad: of the latest sub-step

    static KORVANTA_LANE_INLINE TyreState Load(const LaneGroup* const* g) {
        return {Read<F>(g, &LaneGroup::w), Read<F>(g, &LaneGroup::sumP), Read<F>(g, &LaneGroup::sumQ),
                Read<F>(g, &LaneGroup::lastSr), Read<F>(g, &LaneGroup::lastAlpha)};
    }
    KORVANTA_LANE_INLINE void Store(LaneGroup* const* g) const {
        Write(g, &LaneGroup::w, w);
        Write(g, &LaneGroup::sumP, sumP);
        Write(g, &LaneGroup::sumQ, sumQ);
        Write(g, &LaneGroup::lastSr, sr);
        Write(g, &LaneGroup::lastAlpha, alpha);
    }
};

// A friction curve in lanes.
template <class F>
struct CurveLanes {
    F es, invEs, invSpan, ev, av;

    static KORVANTA_LANE_INLINE CurveLanes Of(const LaneGroup* const* g, LaneGroup::Curve LaneGroup::*c) {
        using C = LaneGroup::Curve;
        return {Read<F>(g, c, &C::es), Read<F>(g, c, &C::invEs), Read<F>(g, c, &C::invSpan), Read<F>(g, c, &C::ev),
                Read<F>(g, c, &C::av)};
    }
    KORVANTA_LANE_INLINE F operator()(F x) const { return FrictionCurveValue(x, es, invEs, invSpan, ev, av); }
};

// What the tyres read of their lane groups: the same in every sub-step of a step, so read once.
template <class F>
struct TyreLanes {
    F r, iw, invIw, rInvIw;  // as LaneGroup
    F motorH, dampDiv, cap;
    F mF, mS, mC;
    F loadH, limitF, limitS;
    F on;
    CurveLanes<F> fwd, side;

    static KORVANTA_LANE_INLINE TyreLanes Of(const LaneGroup* const* g) {
        using G = LaneGroup;
        return {Read<F>(g, &G::r),       Read<F>(g, &G::iw),      Read<F>(g, &G::invIw),  Read<F>(g, &G::rInvIw),
                Read<F>(g, &G::motorH),  Read<F>(g, &G::dampDiv), Read<F>(g, &G::cap),    Read<F>(g, &G::mF),
                Read<F>(g, &G::mS),      Read<F>(g, &G::mC),      Read<F>(g, &G::loadH),  Read<F>(g, &G::limitF),
                Read<F>(g, &G::limitS),  Read<F>(g, &G::on),      CurveLanes<F>::Of(g, &G::fwd),
                CurveLanes<F>::Of(g, &G::side)};
    }
};

// The tyres of four wheels for one sub-step (of a lane group; of several side by side for a
// WideFloat4), from their contact speeds (forward vf, sideways vs, m/s): the forward (p) and
// sideways (q) impulses, N·s, and the spin advanced. Every choice is a mask; the two branches only
// skip work every lane agrees is not needed.
template <class F>
KORVANTA_LANE_INLINE void Tyres(const TyreLanes<F>& g, const F vf, const F vs, TyreState<F>& st, F& pOut, F& qOut) {
    const F zero = F::Splat(0.0f), one = F::Splat(1.0f);
    const F iw = g.iw, invIw = g.invIw, cap = g.cap, r = g.r;

    // Spin: motor and damping, then the brake, which stops the wheel but never turns it back.
    F w = (st.w + g.motorH) * g.dampDiv;
    const F mom = Abs(w) * iw;
    const auto held = mom <= cap;
    const F left = KeepWhere(held, cap - mom);  // N·m·s of brake the stop left over
    w = Select(held, zero, w - WithSign(cap * invIw, w));

    const F speed2 = vf * vf + vs * vs;
    // At driving speeds every lane is past the static regime; skip the blend (and its square root).
    const auto sliding = speed2 >= F::Splat(kSlipSpeed * kSlipSpeed);
    const F inv = one / Max(Abs(vf), F::Splat(kSlipMinSpeed));

    // Forwards: u is how much faster the tread moves than the ground under it.
    const F u = w * r - vf;
    const F mF = g.mF, mC = g.mC, rInvIw = g.rInvIw;
    const F locked = u * mF;
    F heldStick = Select(Abs(locked) * r <= left, locked, (u + WithSign(left * rInvIw, u)) * mC);
    heldStick = Select(Abs(heldStick) > Abs(locked), locked, heldStick);
    const F stick = Select(held, heldStick, u * mC);  // N·s that would stop the tread slipping
    const F sr = u * inv;
    const F loadH = g.loadH;
    F p = WithSign(g.fwd(Abs(sr)) * loadH, u);
    p = Select(Abs(p) > Abs(stick), stick, p);

    // Sideways: slip angle of the contact's travel, radians (a fast arctangent).
    const F x = vs * inv;
    const F ax = Abs(x);
    const F c0 = F::Splat(Mathf::PI * 0.25f), c1 = F::Splat(0.273f);
    const F small = ax * (c0 + c1 * (one - ax));
    const auto within = ax <= one;
    F angle = small;
    if (!All(within)) {  // slip angles beyond 45°: rare, and a division more
        const F ix = one / Max(ax, F::Splat(1e-6f));
        const F large = F::Splat(Mathf::PI * 0.5f) - ix * (c0 + c1 * (one - ix));
        angle = Select(within, small, large);
    }
    const F alpha = WithSign(angle, x);
    const F stickS = (zero - vs) * g.mS;
    // |alpha| is angle itself (never negative), so the curve reads it straight away.
    F q = FlipSign(WithSign(g.side(angle) * loadH, vs));
    q = Select(Abs(q) > Abs(stickS), stickS, q);

    // Static regime at walking pace: whatever holds the contact, up to the peak grip. A group
    // whose lanes all slide skips it, also beside one that does not.
    if (!All(sliding)) {
        const F speed = Sqrt(speed2);
        const F blend = Clamp((speed - F::Splat(kStaticSpeed)) * F::Splat(1.0f / (kSlipSpeed - kStaticSpeed)), zero, one);
        const F limF = g.limitF, limS = g.limitS;
        const F statF = Clamp(stick, zero - limF, limF);
        const F statS = Clamp(stickS, zero - limS, limS);
        const auto skip = AllPerGroup(sliding);
        p = Select(skip, p, statF + (p - statF) * blend);
        q = Select(skip, q, statS + (q - statS) * blend);
    }
    const F on = g.on;
    p = p * on;
    q = q * on;

    // The tread's reaction on the spin; a held wheel stays held while the brake has some left.
    const F wHeld = Select(Abs(p) * r <= left, zero, ((zero - p * r) + WithSign(left, p)) * invIw);
    st.w = Select(held, wHeld, w - p * rInvIw);
    st.sumP = st.sumP + p;
    st.sumQ = st.sumQ + q;
    st.sr = sr;
    st.alpha = alpha;
    pOut = p;
    qOut = q;
}

}  // namespace Engine
