#include "engine/Physics/Internal/SubstepSolver.h"

#include <array>
#include <cstddef>

namespace Engine {

namespace {

constexpr int L = kLanes;

bool g_plainForTesting = false;

// How the tyre impulses of one lane group change the contact speeds of another (or of itself):
// entry [m][l] is the change at target lane l per unit impulse at source lane m, of its forward (f),
// sideways (s) or normal (n) speed per forward (f) or sideways (s) impulse. Targets first: fs is the
// forward speed change per sideways impulse. 1/kg.
struct Coupling {
    float ff[L][L], fs[L][L], sf[L][L], ss[L][L], nf[L][L], ns[L][L];
};

// Per bump stop and target group: the target lanes' speed change per unit bump impulse, 1/kg.
struct BumpColumn {
    float f[L], s[L], n[L];
};

// Everything in a sub-step reads the body's velocity only through the contact speeds, which move
// linearly with the impulses. So the loop carries those speeds: the per-sub-step push (gravity,
// springs) and each wheel's pull on every other wheel's contact are projected once, before it.
struct Projection {
    std::vector<Coupling> coupling;  // [target group x groups + source group]
    std::vector<BumpColumn> bump;    // [bump stop x groups + target group]
    struct Start {
        float vf[L], vs[L], vn[L];   // m/s: contact speeds at the step's start
        float cF[L], cS[L], cN[L];   // m/s: their change per sub-step from gravity and springs
    };
    std::vector<Start> start;        // per group
};

float Row(const float (*j)[L], int l, const float* v) {
    float c = 0.0f;
    for (int k = 0; k < 6; ++k) c += j[k][l] * v[k];
    return c;
}
float Column(const float (*j)[L], int l, const float (*m)[L], int source) {
    float c = 0.0f;
    for (int k = 0; k < 6; ++k) c += j[k][l] * m[k][source];
    return c;
}

void Project(const std::vector<LaneGroup>& groups, const float V[6], const float dV[6], const std::vector<BumpStop>& bumps,
             Projection& out) {
    const size_t G = groups.size();
    // The closing speeds along the normals matter only to bump stops.
    const bool withNormals = !bumps.empty();
    out.coupling.resize(G * G);
    out.bump.assign(bumps.size() * G, BumpColumn{});
    out.start.resize(G);
    for (size_t a = 0; a < G; ++a) {
        const LaneGroup& t = groups[a];
        Projection::Start& s = out.start[a];
        for (int l = 0; l < L; ++l) {
            s.cF[l] = Row(t.jf, l, dV);
            s.cS[l] = Row(t.js, l, dV);
            s.vn[l] = withNormals ? Row(t.jn, l, V) - t.vgN[l] : 0.0f;
            s.cN[l] = withNormals ? Row(t.jn, l, dV) : 0.0f;
        }
        // The forward and sideways speeds in lanes, pairwise sums keeping the chain short.
        Float4 pf[6], ps[6];
        for (int k = 0; k < 6; ++k) {
            pf[k] = Float4::Load(t.jf[k]) * Float4::Splat(V[k]);
            ps[k] = Float4::Load(t.js[k]) * Float4::Splat(V[k]);
        }
        ((pf[0] + pf[1]) + ((pf[2] + pf[3]) + (pf[4] + pf[5])) - Float4::Load(t.vgF)).Store(s.vf);
        ((ps[0] + ps[1]) + ((ps[2] + ps[3]) + (ps[4] + ps[5])) - Float4::Load(t.vgS)).Store(s.vs);
        for (size_t b = 0; b < G; ++b) {
            Coupling& c = out.coupling[a * G + b];
            const LaneGroup& src = groups[b];
            for (int m = 0; m < L; ++m) {
                for (int l = 0; l < L; ++l) {
                    c.ff[m][l] = Column(t.jf, l, src.mf, m);
                    c.fs[m][l] = Column(t.jf, l, src.ms, m);
                    c.sf[m][l] = Column(t.js, l, src.mf, m);
                    c.ss[m][l] = Column(t.js, l, src.ms, m);
                    if (!withNormals) continue;
                    c.nf[m][l] = Column(t.jn, l, src.mf, m);
                    c.ns[m][l] = Column(t.jn, l, src.ms, m);
                }
            }
        }
        for (size_t b = 0; b < bumps.size(); ++b) {
            BumpColumn& col = out.bump[b * G + a];
            for (int l = 0; l < L; ++l) {
                col.f[l] = Row(t.jf, l, bumps[b].push);
                col.s[l] = Row(t.js, l, bumps[b].push);
                col.n[l] = Row(t.jn, l, bumps[b].push);
            }
        }
    }
}

// One target speed per lane from the broadcast source impulses through the columns a (forward
// impulses) and b (sideways): m/s.
template <class F>
KORVANTA_LANE_INLINE F CoupleRow(const float (*a)[L], const float (*b)[L], const F* p, const F* q) {
    const F x = (F::Load(a[0]) * p[0] + F::Load(a[1]) * p[1]) + (F::Load(a[2]) * p[2] + F::Load(a[3]) * p[3]);
    const F y = (F::Load(b[0]) * q[0] + F::Load(b[1]) * q[1]) + (F::Load(b[2]) * q[2] + F::Load(b[3]) * q[3]);
    return x + y;
}

template <class F>
struct GroupState {
    F vf, vs, vn;  // m/s: contact speeds, forward, sideways, normal (closing)
    F cF, cS, cN;  // m/s per sub-step from gravity and springs
    F p, q;        // N·s: this sub-step's tyre impulses
    F bump;        // N·s: each lane's bump-stop impulse so far this step
    TyreState<F> tyres;
};

// A bump stop as the loop reads it.
template <class F>
struct BumpLane {
    typename F::Mask lane;   // the wheel's lane in its group
    F want, mN;              // m/s, kg
    size_t group;
    const BumpColumn* columns;  // per target group
};

// The sub-step loop itself, for any lane type and number of groups (a compile-time 1 keeps a car's
// four wheels in registers throughout). `Bumps`: any bump stop at work this step.
template <class F, bool Bumps, class States>
KORVANTA_LANE_INLINE void Run(const LaneGroup* groups, const Projection& pr, States& gs, size_t G, std::vector<BumpStop>& bumps,
                              int steps) {
    const F zero = F::Splat(0.0f);
    for (size_t a = 0; a < G; ++a) {
        const Projection::Start& s = pr.start[a];
        gs[a] = {F::Load(s.vf), F::Load(s.vs), F::Load(s.vn), F::Load(s.cF), F::Load(s.cS), F::Load(s.cN), zero, zero,
                 zero, TyreState<F>::Load(groups[a])};
    }
    static thread_local std::vector<BumpLane<F>> stops;
    const size_t nb = Bumps ? bumps.size() : 0;
    stops.resize(nb);
    for (size_t b = 0; b < nb; ++b) {
        const BumpStop& stop = bumps[b];
        stops[b] = {F::Mask::OneLane(stop.lane), F::Splat(stop.want), F::Splat(stop.mN), static_cast<size_t>(stop.group),
                    &pr.bump[b * G]};
    }
    for (int step = 0; step < steps; ++step) {
        for (size_t a = 0; a < G; ++a) {
            gs[a].vf = gs[a].vf + gs[a].cF;
            gs[a].vs = gs[a].vs + gs[a].cS;
            if (Bumps) gs[a].vn = gs[a].vn + gs[a].cN;
        }
        for (size_t b = 0; b < nb; ++b) {
            const BumpLane<F>& stop = stops[b];
            // (A constant index for one group keeps its state in registers.)
            GroupState<F>& own = gs[G == 1 ? 0 : stop.group];
            const F x = Broadcast(own.vn, stop.lane);
            const F j = Max(zero, stop.want - x) * stop.mN;
            for (size_t a = 0; a < G; ++a) {
                const BumpColumn& col = stop.columns[a];
                gs[a].vf = gs[a].vf + F::Load(col.f) * j;
                gs[a].vs = gs[a].vs + F::Load(col.s) * j;
                gs[a].vn = gs[a].vn + F::Load(col.n) * j;
            }
            own.bump = own.bump + KeepWhere(stop.lane, j);
        }
        for (size_t a = 0; a < G; ++a) Tyres(groups[a], gs[a].vf, gs[a].vs, gs[a].tyres, gs[a].p, gs[a].q);
        for (size_t a = 0; a < G; ++a) {
            for (size_t b = 0; b < G; ++b) {
                const Coupling& c = pr.coupling[a * G + b];
                const F p[L] = {Broadcast<0>(gs[b].p), Broadcast<1>(gs[b].p), Broadcast<2>(gs[b].p), Broadcast<3>(gs[b].p)};
                const F q[L] = {Broadcast<0>(gs[b].q), Broadcast<1>(gs[b].q), Broadcast<2>(gs[b].q), Broadcast<3>(gs[b].q)};
                if (Bumps) gs[a].vn = gs[a].vn + CoupleRow(c.nf, c.ns, p, q);
                gs[a].vf = gs[a].vf + CoupleRow(c.ff, c.fs, p, q);
                gs[a].vs = gs[a].vs + CoupleRow(c.sf, c.ss, p, q);
            }
        }
    }
    for (size_t b = 0; b < nb; ++b) bumps[b].impulse = gs[G == 1 ? 0 : stops[b].group].bump.Lane(bumps[b].lane);
}

template <class F>
KORVANTA_LANE_INLINE void Solve(std::vector<LaneGroup>& groups, const Projection& pr, std::vector<BumpStop>& bumps, int steps) {
    const size_t G = groups.size();
    if (G == 1) {
        std::array<GroupState<F>, 1> gs;
        if (bumps.empty()) Run<F, false>(groups.data(), pr, gs, 1, bumps, steps);
        else Run<F, true>(groups.data(), pr, gs, 1, bumps, steps);
        gs[0].tyres.Store(groups[0]);
        return;
    }
    static thread_local std::vector<GroupState<F>> gs;
    gs.resize(G);
    if (bumps.empty()) Run<F, false>(groups.data(), pr, gs, G, bumps, steps);
    else Run<F, true>(groups.data(), pr, gs, G, bumps, steps);
    for (size_t a = 0; a < G; ++a) gs[a].tyres.Store(groups[a]);
}

void SolvePlain(std::vector<LaneGroup>& groups, const Projection& pr, std::vector<BumpStop>& bumps, int steps) {
    Solve<PlainFloat4>(groups, pr, bumps, steps);
}

#if defined(KORVANTA_SSE2_LANES)
void SolveSse(std::vector<LaneGroup>& groups, const Projection& pr, std::vector<BumpStop>& bumps, int steps) {
    Solve<SseFloat4>(groups, pr, bumps, steps);
}
// The same loop with the AVX encoding: the very same single-precision operations (no fused
// multiply-add), so bit for bit the same results, only with three-operand instructions instead of
// the register copies SSE2 needs.
#if defined(__GNUC__) && defined(__x86_64__)
__attribute__((target("avx"))) void SolveAvx(std::vector<LaneGroup>& groups, const Projection& pr,
                                             std::vector<BumpStop>& bumps, int steps) {
    Solve<SseFloat4>(groups, pr, bumps, steps);
}
bool HasAvx() {
    static const bool has = __builtin_cpu_supports("avx");
    return has;
}
#else
void SolveAvx(std::vector<LaneGroup>& groups, const Projection& pr, std::vector<BumpStop>& bumps, int steps) {
    SolveSse(groups, pr, bumps, steps);
}
bool HasAvx() { return false; }
#endif
#endif

}  // namespace

void SolveSubsteps(std::vector<LaneGroup>& groups, const float V[6], const float dV[6], std::vector<BumpStop>& bumps,
                   int steps) {
    if (groups.empty()) return;
    static thread_local Projection projection;
    Project(groups, V, dV, bumps, projection);
#if defined(KORVANTA_SSE2_LANES)
    if (!g_plainForTesting) {
        if (HasAvx()) SolveAvx(groups, projection, bumps, steps);
        else SolveSse(groups, projection, bumps, steps);
        return;
    }
#endif
    SolvePlain(groups, projection, bumps, steps);
}

void UsePlainLanesForTesting(bool plain) { g_plainForTesting = plain; }

}  // namespace Engine
