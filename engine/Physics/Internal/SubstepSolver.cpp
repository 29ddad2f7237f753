#include "engine/Physics/Internal/SubstepSolver.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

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

// Σk j[k] x[k] in every lane, summed in the order of k from 0.
Float4 Rows(const float (*j)[L], const float* x) {
    Float4 c = Float4::Splat(0.0f);
    for (int k = 0; k < 6; ++k) c = c + Float4::Load(j[k]) * Float4::Splat(x[k]);
    return c;
}
// The same with x the column `source` of m.
Float4 Columns(const float (*j)[L], const float (*m)[L], int source) {
    const float x[6] = {m[0][source], m[1][source], m[2][source], m[3][source], m[4][source], m[5][source]};
    return Rows(j, x);
}

void Project(const SubstepProblem& problem, Projection& out) {
    const std::vector<LaneGroup>& groups = problem.lanes;
    const std::vector<BumpStop>& bumps = problem.bumps;
    const float* V = problem.V;
    const float* dV = problem.dV;
    const size_t G = groups.size();
    // The closing speeds along the normals matter only to bump stops.
    const bool withNormals = !bumps.empty();
    out.coupling.resize(G * G);
    out.bump.assign(bumps.size() * G, BumpColumn{});
    out.start.resize(G);
    const Float4 zero = Float4::Splat(0.0f);
    for (size_t a = 0; a < G; ++a) {
        const LaneGroup& t = groups[a];
        Projection::Start& s = out.start[a];
        Rows(t.jf, dV).Store(s.cF);
        Rows(t.js, dV).Store(s.cS);
        (withNormals ? Rows(t.jn, V) - Float4::Load(t.vgN) : zero).Store(s.vn);
        (withNormals ? Rows(t.jn, dV) : zero).Store(s.cN);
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
                Columns(t.jf, src.mf, m).Store(c.ff[m]);
                Columns(t.jf, src.ms, m).Store(c.fs[m]);
                Columns(t.js, src.mf, m).Store(c.sf[m]);
                Columns(t.js, src.ms, m).Store(c.ss[m]);
                if (!withNormals) continue;
                Columns(t.jn, src.mf, m).Store(c.nf[m]);
                Columns(t.jn, src.ms, m).Store(c.ns[m]);
            }
        }
        for (size_t b = 0; b < bumps.size(); ++b) {
            BumpColumn& col = out.bump[b * G + a];
            Rows(t.jf, bumps[b].push).Store(col.f);
            Rows(t.js, bumps[b].push).Store(col.s);
            Rows(t.jn, bumps[b].push).Store(col.n);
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
        const LaneGroup* group = &groups[a];
        gs[a] = {F::Load(s.vf), F::Load(s.vs), F::Load(s.vn), F::Load(s.cF), F::Load(s.cS), F::Load(s.cN), zero, zero,
                 zero, TyreState<F>::Load(&group)};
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
        for (size_t a = 0; a < G; ++a) {
            const LaneGroup* group = &groups[a];
            Tyres(&group, gs[a].vf, gs[a].vs, gs[a].tyres, gs[a].p, gs[a].q);
        }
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

// One body on its own: any number of lane groups, bump stops or not.
template <class F>
KORVANTA_LANE_INLINE void SolveAlone(SubstepProblem& problem, const Projection& pr) {
    std::vector<LaneGroup>& groups = problem.lanes;
    std::vector<BumpStop>& bumps = problem.bumps;
    const int steps = problem.steps;
    const size_t G = groups.size();
    if (G == 1) {
        std::array<GroupState<F>, 1> gs;
        if (bumps.empty()) Run<F, false>(groups.data(), pr, gs, 1, bumps, steps);
        else Run<F, true>(groups.data(), pr, gs, 1, bumps, steps);
        LaneGroup* group = &groups[0];
        gs[0].tyres.Store(&group);
        return;
    }
    static thread_local std::vector<GroupState<F>> gs;
    gs.resize(G);
    if (bumps.empty()) Run<F, false>(groups.data(), pr, gs, G, bumps, steps);
    else Run<F, true>(groups.data(), pr, gs, G, bumps, steps);
    for (size_t a = 0; a < G; ++a) {
        LaneGroup* group = &groups[a];
        gs[a].tyres.Store(&group);
    }
}

// K bodies of one lane group each and the same number of sub-steps, all with bump stops at work
// or none: the loop of Run<F, Bumps> for one group, with every body a part of the wide lanes.
template <class F, int K, bool Bumps>
KORVANTA_LANE_INLINE void RunSideBySide(SubstepProblem* const* problems, const Projection* const* pr) {
    using W = WideFloat4<F, K>;
    const F zero = F::Splat(0.0f);
    LaneGroup* groups[K];
    const Coupling* couple[K];
    W vf, vs, vn, cF, cS, cN, bump;
    BumpLane<F> stops[K][L];  // at most one per wheel
    int stopCount[K] = {};
    int mostStops = 0;
    KORVANTA_EACH_PART
    for (int k = 0; k < K; ++k) {
        groups[k] = problems[k]->lanes.data();
        couple[k] = &pr[k]->coupling[0];
        const Projection::Start& s = pr[k]->start[0];
        vf.part[k] = F::Load(s.vf);
        vs.part[k] = F::Load(s.vs);
        cF.part[k] = F::Load(s.cF);
        cS.part[k] = F::Load(s.cS);
        if (!Bumps) continue;
        vn.part[k] = F::Load(s.vn);
        cN.part[k] = F::Load(s.cN);
        bump.part[k] = zero;
        const std::vector<BumpStop>& bumps = problems[k]->bumps;
        stopCount[k] = static_cast<int>(bumps.size());
        mostStops = std::max(mostStops, stopCount[k]);
        for (size_t b = 0; b < bumps.size(); ++b)
            stops[k][b] = {F::Mask::OneLane(bumps[b].lane), F::Splat(bumps[b].want), F::Splat(bumps[b].mN), 0, &pr[k]->bump[b]};
    }
    TyreState<W> tyres = TyreState<W>::Load(groups);
    const int steps = problems[0]->steps;
    for (int step = 0; step < steps; ++step) {
        vf = vf + cF;
        vs = vs + cS;
        if (Bumps) {
            vn = vn + cN;
            // Each body's stops in turn, the bodies side by side.
            for (int b = 0; b < mostStops; ++b) {
                KORVANTA_EACH_PART
                for (int k = 0; k < K; ++k) {
                    if (b >= stopCount[k]) continue;
                    const BumpLane<F>& stop = stops[k][b];
                    const F j = Max(zero, stop.want - Broadcast(vn.part[k], stop.lane)) * stop.mN;
                    const BumpColumn& col = *stop.columns;
                    vf.part[k] = vf.part[k] + F::Load(col.f) * j;
                    vs.part[k] = vs.part[k] + F::Load(col.s) * j;
                    vn.part[k] = vn.part[k] + F::Load(col.n) * j;
                    bump.part[k] = bump.part[k] + KeepWhere(stop.lane, j);
                }
            }
        }
        W p, q;
        Tyres(groups, vf, vs, tyres, p, q);
        KORVANTA_EACH_PART
        for (int k = 0; k < K; ++k) {
            const Coupling& c = *couple[k];
            const F pk = p.part[k], qk = q.part[k];
            const F ps[L] = {Broadcast<0>(pk), Broadcast<1>(pk), Broadcast<2>(pk), Broadcast<3>(pk)};
            const F qs[L] = {Broadcast<0>(qk), Broadcast<1>(qk), Broadcast<2>(qk), Broadcast<3>(qk)};
            if (Bumps) vn.part[k] = vn.part[k] + CoupleRow(c.nf, c.ns, ps, qs);
            vf.part[k] = vf.part[k] + CoupleRow(c.ff, c.fs, ps, qs);
            vs.part[k] = vs.part[k] + CoupleRow(c.sf, c.ss, ps, qs);
        }
    }
    tyres.Store(groups);
    if (!Bumps) return;
    KORVANTA_EACH_PART
    for (int k = 0; k < K; ++k) {
        std::vector<BumpStop>& bumps = problems[k]->bumps;
        for (BumpStop& stop : bumps) stop.impulse = bump.part[k].Lane(stop.lane);
    }
}

template <class F, bool Bumps>
KORVANTA_LANE_INLINE void RunSideBySide(SubstepProblem* const* problems, const Projection* const* pr, size_t n) {
    switch (n) {
        case 2: RunSideBySide<F, 2, Bumps>(problems, pr); break;
        case 3: RunSideBySide<F, 3, Bumps>(problems, pr); break;
        default: RunSideBySide<F, 4, Bumps>(problems, pr); break;
    }
}

// How many bodies run side by side at most: enough independent chains to keep the processor's
// floating-point units busy, few enough that their state mostly stays in registers.
constexpr size_t kSideBySide = 4;

template <class F>
KORVANTA_LANE_INLINE void Solve(std::span<SubstepProblem* const> problems, const std::vector<Projection>& projections) {
    // Bodies of one lane group (a car on four wheels) run side by side, those with as many
    // sub-steps and with bump stops at work or not together; every other body runs alone.
    static thread_local std::vector<size_t> alike;
    alike.clear();
    for (size_t i = 0; i < problems.size(); ++i) {
        const SubstepProblem& p = *problems[i];
        if (p.lanes.empty()) continue;
        if (p.lanes.size() == 1) alike.push_back(i);
        else SolveAlone<F>(*problems[i], projections[i]);
    }
    const auto kind = [&](size_t i) { return std::pair(problems[i]->steps, !problems[i]->bumps.empty()); };
    std::stable_sort(alike.begin(), alike.end(), [&](size_t a, size_t b) { return kind(a) < kind(b); });
    for (size_t first = 0; first < alike.size();) {
        size_t n = 1;
        while (n < kSideBySide && first + n < alike.size() && kind(alike[first + n]) == kind(alike[first])) ++n;
        SubstepProblem* batch[kSideBySide];
        const Projection* pr[kSideBySide];
        for (size_t k = 0; k < n; ++k) {
            batch[k] = problems[alike[first + k]];
            pr[k] = &projections[alike[first + k]];
        }
        if (n == 1) SolveAlone<F>(*batch[0], *pr[0]);
        else if (batch[0]->bumps.empty()) RunSideBySide<F, false>(batch, pr, n);
        else RunSideBySide<F, true>(batch, pr, n);
        first += n;
    }
}

void SolvePlain(std::span<SubstepProblem* const> problems, const std::vector<Projection>& projections) {
    Solve<PlainFloat4>(problems, projections);
}

#if defined(KORVANTA_SSE2_LANES)
void SolveSse(std::span<SubstepProblem* const> problems, const std::vector<Projection>& projections) {
    Solve<SseFloat4>(problems, projections);
}
// The same loop with the AVX encoding: the very same single-precision operations (no fused
// multiply-add), so bit for bit the same results, only with three-operand instructions instead of
// the register copies SSE2 needs.
#if defined(__GNUC__) && defined(__x86_64__)
__attribute__((target("avx"))) void SolveAvx(std::span<SubstepProblem* const> problems,
                                             const std::vector<Projection>& projections) {
    Solve<SseFloat4>(problems, projections);
}
bool HasAvx() {
    static const bool has = __builtin_cpu_supports("avx");
    return has;
}
#else
void SolveAvx(std::span<SubstepProblem* const> problems, const std::vector<Projection>& projections) {
    SolveSse(problems, projections);
}
bool HasAvx() { return false; }
#endif
#endif

}  // namespace

void SolveSubsteps(std::span<SubstepProblem* const> problems) {
    static thread_local std::vector<Projection> projections;
    if (projections.size() < problems.size()) projections.resize(problems.size());
    for (size_t i = 0; i < problems.size(); ++i) {
        if (!problems[i]->lanes.empty()) Project(*problems[i], projections[i]);
    }
#if defined(KORVANTA_SSE2_LANES)
    if (!g_plainForTesting) {
        if (HasAvx()) SolveAvx(problems, projections);
        else SolveSse(problems, projections);
        return;
    }
#endif
    SolvePlain(problems, projections);
}

void UsePlainLanesForTesting(bool plain) { g_plainForTesting = plain; }

}  // namespace Engine
