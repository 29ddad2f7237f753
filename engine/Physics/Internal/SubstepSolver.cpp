#include "engine/Physics/Internal/SubstepSolver.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/Physics/Internal/Float8.h"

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

// The same sum as CoupleRow, from columns already in lanes.
template <class F>
KORVANTA_LANE_INLINE F CoupleRow(const F* a, const F* b, const F* p, const F* q) {
    const F x = (a[0] * p[0] + a[1] * p[1]) + (a[2] * p[2] + a[3] * p[3]);
    const F y = (b[0] * q[0] + b[1] * q[1]) + (b[2] * q[2] + b[3] * q[3]);
    return x + y;
}

// A part type's lanes from one row of four per group it spans.
template <class P>
KORVANTA_LANE_INLINE P Gather(const float* const* rows) {
    if constexpr (kGroupsOf<P> == 2) {
        return P::Load(rows[0], rows[1]);
    } else {
        return P::Load(rows[0]);
    }
}

// What the side-by-side loop reads of one part: its groups' projections and bump stops, lane
// after lane. A part's groups are bodies of their own, each with at most four bump stops; the
// stops of one round are each group's stop of that number (none for a group with fewer).
template <class P>
struct PartProjection {
    P ff[L], fs[L], sf[L], ss[L], nf[L], ns[L];  // as Coupling, per source lane
    P vf, vs, vn, cF, cS, cN;                      // as Projection::Start
    struct Stop {
        typename P::Mask lane;    // each group's stop lane
        typename P::Mask active;  // the lanes of the groups with a stop this round
        P want, mN;               // m/s, kg (0 where no stop)
        P f, s, n;                // 1/kg: as BumpColumn (0 where no stop)
    } stops[L];
    int rounds = 0;

    template <bool Bumps>
    KORVANTA_LANE_INLINE void Of(const Projection* const* pr, const std::vector<BumpStop>* const* bumps) {
        constexpr int G = kGroupsOf<P>;
        const auto gather = [&](auto of) {
            const float* rows[G];
            for (int g = 0; g < G; ++g) rows[g] = of(*pr[g]);
            return Gather<P>(rows);
        };
        for (int m = 0; m < L; ++m) {
            ff[m] = gather([m](const Projection& p) { return p.coupling[0].ff[m]; });
            fs[m] = gather([m](const Projection& p) { return p.coupling[0].fs[m]; });
            sf[m] = gather([m](const Projection& p) { return p.coupling[0].sf[m]; });
            ss[m] = gather([m](const Projection& p) { return p.coupling[0].ss[m]; });
            if (!Bumps) continue;
            nf[m] = gather([m](const Projection& p) { return p.coupling[0].nf[m]; });
            ns[m] = gather([m](const Projection& p) { return p.coupling[0].ns[m]; });
        }
        vf = gather([](const Projection& p) { return p.start[0].vf; });
        vs = gather([](const Projection& p) { return p.start[0].vs; });
        cF = gather([](const Projection& p) { return p.start[0].cF; });
        cS = gather([](const Projection& p) { return p.start[0].cS; });
        if (!Bumps) return;
        vn = gather([](const Projection& p) { return p.start[0].vn; });
        cN = gather([](const Projection& p) { return p.start[0].cN; });
        rounds = 0;
        for (int g = 0; g < G; ++g) rounds = std::max(rounds, static_cast<int>(bumps[g]->size()));
        for (int b = 0; b < rounds; ++b) {
            float lane[G][L] = {}, active[G][L] = {}, want[G][L] = {}, mN[G][L] = {};
            const float none[L] = {};
            const float* cf[G];
            const float* cs[G];
            const float* cn[G];
            const float* laneRows[G];
            const float* activeRows[G];
            const float* wantRows[G];
            const float* mNRows[G];
            for (int g = 0; g < G; ++g) {
                cf[g] = cs[g] = cn[g] = none;
                laneRows[g] = lane[g];
                activeRows[g] = active[g];
                wantRows[g] = want[g];
                mNRows[g] = mN[g];
                if (b >= static_cast<int>(bumps[g]->size())) continue;
                const BumpStop& stop = (*bumps[g])[static_cast<size_t>(b)];
                lane[g][stop.lane] = 1.0f;
                for (int l = 0; l < L; ++l) {
                    active[g][l] = 1.0f;
                    want[g][l] = stop.want;
                    mN[g][l] = stop.mN;
                }
                const BumpColumn& col = pr[g]->bump[static_cast<size_t>(b)];
                cf[g] = col.f;
                cs[g] = col.s;
                cn[g] = col.n;
            }
            const P half = P::Splat(0.5f);
            stops[b] = {Gather<P>(laneRows) > half, Gather<P>(activeRows) > half, Gather<P>(wantRows), Gather<P>(mNRows),
                        Gather<P>(cf), Gather<P>(cs), Gather<P>(cn)};
        }
    }
};

// K bodies of one lane group each and the same number of sub-steps, all with bump stops at work
// or none: the loop of Run<F, Bumps> for one group, with the bodies side by side in parts of type
// P (one or two bodies each).
template <class P, int K, bool Bumps>
KORVANTA_LANE_INLINE void RunSideBySide(SubstepProblem* const* problems, const Projection* const* pr) {
    constexpr int G = kGroupsOf<P>;
    constexpr int N = K / G;  // parts
    static_assert(N * G == K);
    using W = WideFloat4<P, N>;
    const P zero = P::Splat(0.0f);
    LaneGroup* groups[K];
    const std::vector<BumpStop>* bumps[K];
    for (int k = 0; k < K; ++k) {
        groups[k] = problems[k]->lanes.data();
        bumps[k] = &problems[k]->bumps;
    }
    PartProjection<P> parts[N];
    W vf, vs, vn, cF, cS, cN, bump;
    KORVANTA_EACH_PART
    for (int k = 0; k < N; ++k) {
        PartProjection<P>& part = parts[k];
        part.template Of<Bumps>(pr + k * G, bumps + k * G);
        vf.part[k] = part.vf;
        vs.part[k] = part.vs;
        cF.part[k] = part.cF;
        cS.part[k] = part.cS;
        if (!Bumps) continue;
        vn.part[k] = part.vn;
        cN.part[k] = part.cN;
        bump.part[k] = zero;
    }
    int mostRounds = 0;
    for (const PartProjection<P>& part : parts) mostRounds = std::max(mostRounds, part.rounds);
    TyreState<W> tyres = TyreState<W>::Load(groups);
    const int steps = problems[0]->steps;
    for (int step = 0; step < steps; ++step) {
        vf = vf + cF;
        vs = vs + cS;
        if (Bumps) {
            vn = vn + cN;
            // Each body's stops in turn, the bodies side by side.
            for (int b = 0; b < mostRounds; ++b) {
                KORVANTA_EACH_PART
                for (int k = 0; k < N; ++k) {
                    if (b >= parts[k].rounds) continue;
                    const typename PartProjection<P>::Stop& stop = parts[k].stops[b];
                    const P j = Max(zero, stop.want - Broadcast(vn.part[k], stop.lane)) * stop.mN;
                    if constexpr (G == 1) {
                        vf.part[k] = vf.part[k] + stop.f * j;
                        vs.part[k] = vs.part[k] + stop.s * j;
                        vn.part[k] = vn.part[k] + stop.n * j;
                    } else {
                        // A group without a stop this round keeps its speeds as they are.
                        vf.part[k] = Select(stop.active, vf.part[k] + stop.f * j, vf.part[k]);
                        vs.part[k] = Select(stop.active, vs.part[k] + stop.s * j, vs.part[k]);
                        vn.part[k] = Select(stop.active, vn.part[k] + stop.n * j, vn.part[k]);
                    }
                    bump.part[k] = bump.part[k] + KeepWhere(stop.lane, j);
                }
            }
        }
        W p, q;
        Tyres(groups, vf, vs, tyres, p, q);
        KORVANTA_EACH_PART
        for (int k = 0; k < N; ++k) {
            const PartProjection<P>& c = parts[k];
            const P pk = p.part[k], qk = q.part[k];
            const P ps[L] = {Broadcast<0>(pk), Broadcast<1>(pk), Broadcast<2>(pk), Broadcast<3>(pk)};
            const P qs[L] = {Broadcast<0>(qk), Broadcast<1>(qk), Broadcast<2>(qk), Broadcast<3>(qk)};
            if (Bumps) vn.part[k] = vn.part[k] + CoupleRow(c.nf, c.ns, ps, qs);
            vf.part[k] = vf.part[k] + CoupleRow(c.ff, c.fs, ps, qs);
            vs.part[k] = vs.part[k] + CoupleRow(c.sf, c.ss, ps, qs);
        }
    }
    tyres.Store(groups);
    if (!Bumps) return;
    for (int k = 0; k < K; ++k) {
        for (BumpStop& stop : problems[k]->bumps) stop.impulse = bump.part[k / G].Lane((k % G) * L + stop.lane);
    }
}

// `n` (2 to 4) bodies side by side: in parts of type P where they fill them, else of type F.
template <class F, class P, bool Bumps>
KORVANTA_LANE_INLINE void RunSideBySide(SubstepProblem* const* problems, const Projection* const* pr, size_t n) {
    using Odd = std::conditional_t<kGroupsOf<P> == 2, F, P>;
    switch (n) {
        case 2: RunSideBySide<P, 2, Bumps>(problems, pr); break;
        case 3: RunSideBySide<Odd, 3, Bumps>(problems, pr); break;
        default: RunSideBySide<P, 4, Bumps>(problems, pr); break;
    }
}

// How many bodies run side by side at most: enough independent chains to keep the processor's
// floating-point units busy, few enough that their state mostly stays in registers.
constexpr size_t kSideBySide = 4;

// F: the lane type of a body alone; P: that of the parts of bodies side by side.
template <class F, class P>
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
        else if (batch[0]->bumps.empty()) RunSideBySide<F, P, false>(batch, pr, n);
        else RunSideBySide<F, P, true>(batch, pr, n);
        first += n;
    }
}

void SolvePlain(std::span<SubstepProblem* const> problems, const std::vector<Projection>& projections) {
    Solve<PlainFloat4, PlainFloat4>(problems, projections);
}

#if defined(KORVANTA_SSE2_LANES)
void SolveSse(std::span<SubstepProblem* const> problems, const std::vector<Projection>& projections) {
    Solve<SseFloat4, SseFloat4>(problems, projections);
}
// The same loops with the AVX encoding: the very same single-precision operations (no fused
// multiply-add), so bit for bit the same results, only with three-operand instructions instead of
// the register copies SSE2 needs, and two bodies side by side in each 256-bit register.
#if defined(__GNUC__) && defined(__x86_64__)
__attribute__((target("avx"))) void SolveAvx(std::span<SubstepProblem* const> problems,
                                             const std::vector<Projection>& projections) {
    Solve<SseFloat4, Float8>(problems, projections);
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
