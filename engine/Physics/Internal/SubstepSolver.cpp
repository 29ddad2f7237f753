#include "engine/Physics/Internal/SubstepSolver.h"

#include <algorithm>
#include <array>
#include <cstddef>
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
    TyreLanes<F> lanes;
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
                 zero, TyreState<F>::Load(&group), TyreLanes<F>::Of(&group)};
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
        for (size_t a = 0; a < G; ++a) Tyres(gs[a].lanes, gs[a].vf, gs[a].vs, gs[a].tyres, gs[a].p, gs[a].q);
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

#if defined(KORVANTA_EIGHT_LANES) && defined(__x86_64__)
#define KORVANTA_AVX_LOOPS 1

// The same sum as CoupleRow, from columns already in lanes.
template <class F>
KORVANTA_LANE_INLINE F CoupleRow(const F* a, const F* b, const F* p, const F* q) {
    const F x = (a[0] * p[0] + a[1] * p[1]) + (a[2] * p[2] + a[3] * p[3]);
    const F y = (b[0] * q[0] + b[1] * q[1]) + (b[2] * q[2] + b[3] * q[3]);
    return x + y;
}

// What the side-by-side loop reads of a pair of bodies (one lane group each): their projections
// and bump stops, the first body's lanes then the second's. Each has at most four bump stops; the
// stops of one round are each body's stop of that number (none for a body with fewer).
struct PairProjection {
    Float8 ff[L], fs[L], sf[L], ss[L], nf[L], ns[L];  // as Coupling, per source lane
    Float8 vf, vs, vn, cF, cS, cN;                      // as Projection::Start
    struct Stop {
        Float8::Mask lane;    // each body's stop lane
        Float8::Mask active;  // the lanes of the bodies with a stop this round
        Float8 want, mN;      // m/s, kg (0 where no stop)
        Float8 f, s, n;       // 1/kg: as BumpColumn (0 where no stop)
    } stops[L];
    int rounds = 0;

    template <bool Bumps>
    KORVANTA_LANE_INLINE void Of(const Projection* const* pr, const std::vector<BumpStop>* const* bumps) {
        const Projection& a = *pr[0];
        const Projection& b = *pr[1];
        for (int m = 0; m < L; ++m) {
            ff[m] = Float8::Load(a.coupling[0].ff[m], b.coupling[0].ff[m]);
            fs[m] = Float8::Load(a.coupling[0].fs[m], b.coupling[0].fs[m]);
            sf[m] = Float8::Load(a.coupling[0].sf[m], b.coupling[0].sf[m]);
            ss[m] = Float8::Load(a.coupling[0].ss[m], b.coupling[0].ss[m]);
            if (!Bumps) continue;
            nf[m] = Float8::Load(a.coupling[0].nf[m], b.coupling[0].nf[m]);
            ns[m] = Float8::Load(a.coupling[0].ns[m], b.coupling[0].ns[m]);
        }
        vf = Float8::Load(a.start[0].vf, b.start[0].vf);
        vs = Float8::Load(a.start[0].vs, b.start[0].vs);
        cF = Float8::Load(a.start[0].cF, b.start[0].cF);
        cS = Float8::Load(a.start[0].cS, b.start[0].cS);
        if (!Bumps) return;
        vn = Float8::Load(a.start[0].vn, b.start[0].vn);
        cN = Float8::Load(a.start[0].cN, b.start[0].cN);
        rounds = static_cast<int>(std::max(bumps[0]->size(), bumps[1]->size()));
        for (int r = 0; r < rounds; ++r) {
            float lane[2][L] = {}, active[2][L] = {}, want[2][L] = {}, mN[2][L] = {}, f[2][L] = {}, s[2][L] = {}, n[2][L] = {};
            for (int g = 0; g < 2; ++g) {
                if (r >= static_cast<int>(bumps[g]->size())) continue;
                const BumpStop& stop = (*bumps[g])[static_cast<size_t>(r)];
                const BumpColumn& col = pr[g]->bump[static_cast<size_t>(r)];
                lane[g][stop.lane] = 1.0f;
                for (int l = 0; l < L; ++l) {
                    active[g][l] = 1.0f;
                    want[g][l] = stop.want;
                    mN[g][l] = stop.mN;
                    f[g][l] = col.f[l];
                    s[g][l] = col.s[l];
                    n[g][l] = col.n[l];
                }
            }
            const auto pair = [](const float (&x)[2][L]) { return Float8::Load(x[0], x[1]); };
            const Float8 half = Float8::Splat(0.5f);
            stops[r] = {pair(lane) > half, pair(active) > half, pair(want), pair(mN), pair(f), pair(s), pair(n)};
        }
    }
};

// K bodies (2 or 4) of one lane group each and the same number of sub-steps, all with bump stops
// at work or none: the loop of Run<SseFloat4, Bumps> for one group, with the bodies side by side
// in pairs.
template <int K, bool Bumps>
KORVANTA_LANE_INLINE void RunSideBySide(SubstepProblem* const* problems, const Projection* const* pr) {
    constexpr int N = K / 2;  // pairs
    using W = WideFloat4<Float8, N>;
    const Float8 zero = Float8::Splat(0.0f);
    LaneGroup* groups[K];
    const std::vector<BumpStop>* bumps[K];
    for (int k = 0; k < K; ++k) {
        groups[k] = problems[k]->lanes.data();
        bumps[k] = &problems[k]->bumps;
    }
    PairProjection pairs[N];
    W vf, vs, vn, cF, cS, cN, bump;
    KORVANTA_EACH_PART
    for (int k = 0; k < N; ++k) {
        PairProjection& pair = pairs[k];
        pair.Of<Bumps>(pr + 2 * k, bumps + 2 * k);
        vf.part[k] = pair.vf;
        vs.part[k] = pair.vs;
        cF.part[k] = pair.cF;
        cS.part[k] = pair.cS;
        if (!Bumps) continue;
        vn.part[k] = pair.vn;
        cN.part[k] = pair.cN;
        bump.part[k] = zero;
    }
    int mostRounds = 0;
    for (const PairProjection& pair : pairs) mostRounds = std::max(mostRounds, pair.rounds);
    TyreState<W> tyres = TyreState<W>::Load(groups);
    const TyreLanes<W> lanes = TyreLanes<W>::Of(groups);
    const int steps = problems[0]->steps;
    for (int step = 0; step < steps; ++step) {
        vf = vf + cF;
        vs = vs + cS;
        if (Bumps) {
            vn = vn + cN;
            // Each body's stops in turn, the bodies side by side.
            for (int r = 0; r < mostRounds; ++r) {
                KORVANTA_EACH_PART
                for (int k = 0; k < N; ++k) {
                    if (r >= pairs[k].rounds) continue;
                    const PairProjection::Stop& stop = pairs[k].stops[r];
                    const Float8 j = Max(zero, stop.want - Broadcast(vn.part[k], stop.lane)) * stop.mN;
                    // A body without a stop this round keeps its speeds as they are.
                    vf.part[k] = Select(stop.active, vf.part[k] + stop.f * j, vf.part[k]);
                    vs.part[k] = Select(stop.active, vs.part[k] + stop.s * j, vs.part[k]);
                    vn.part[k] = Select(stop.active, vn.part[k] + stop.n * j, vn.part[k]);
                    bump.part[k] = bump.part[k] + KeepWhere(stop.lane, j);
                }
            }
        }
        W p, q;
        Tyres(lanes, vf, vs, tyres, p, q);
        KORVANTA_EACH_PART
        for (int k = 0; k < N; ++k) {
            const PairProjection& c = pairs[k];
            const Float8 pk = p.part[k], qk = q.part[k];
            const Float8 ps[L] = {Broadcast<0>(pk), Broadcast<1>(pk), Broadcast<2>(pk), Broadcast<3>(pk)};
            const Float8 qs[L] = {Broadcast<0>(qk), Broadcast<1>(qk), Broadcast<2>(qk), Broadcast<3>(qk)};
            if (Bumps) vn.part[k] = vn.part[k] + CoupleRow(c.nf, c.ns, ps, qs);
            vf.part[k] = vf.part[k] + CoupleRow(c.ff, c.fs, ps, qs);
            vs.part[k] = vs.part[k] + CoupleRow(c.sf, c.ss, ps, qs);
        }
    }
    tyres.Store(groups);
    if (!Bumps) return;
    for (int k = 0; k < K; ++k) {
        for (BumpStop& stop : problems[k]->bumps) stop.impulse = bump.part[k / 2].Lane((k % 2) * L + stop.lane);
    }
}
#endif

// `Lanes` gives the loops of one instruction set: Alone (one body) and, where it has
// kSideBySide above 1, SideBySide<K, Bumps> for K of 2 and 4. Each is a function of its own,
// built for that set: all of them in one function take the compiler minutes.
template <class Lanes>
void Solve(std::span<SubstepProblem* const> problems, const std::vector<Projection>& projections) {
    if constexpr (Lanes::kSideBySide == 1) {
        for (size_t i = 0; i < problems.size(); ++i)
            if (!problems[i]->lanes.empty()) Lanes::Alone(*problems[i], projections[i]);
    } else {
        // Bodies of one lane group (a car on four wheels) run side by side, those with as many
        // sub-steps and with bump stops at work or not together, four or two at a time; every
        // other body runs alone.
        static thread_local std::vector<size_t> alike;
        alike.clear();
        for (size_t i = 0; i < problems.size(); ++i) {
            const SubstepProblem& p = *problems[i];
            if (p.lanes.empty()) continue;
            if (p.lanes.size() == 1) alike.push_back(i);
            else Lanes::Alone(*problems[i], projections[i]);
        }
        const auto kind = [&](size_t i) { return std::pair(problems[i]->steps, !problems[i]->bumps.empty()); };
        std::stable_sort(alike.begin(), alike.end(), [&](size_t a, size_t b) { return kind(a) < kind(b); });
        for (size_t first = 0; first < alike.size();) {
            size_t n = 1;
            while (n < Lanes::kSideBySide && first + n < alike.size() && kind(alike[first + n]) == kind(alike[first])) ++n;
            if (n == 3) n = 2;  // a pair, and the third alone or in the next pair
            SubstepProblem* batch[Lanes::kSideBySide];
            const Projection* pr[Lanes::kSideBySide];
            for (size_t k = 0; k < n; ++k) {
                batch[k] = problems[alike[first + k]];
                pr[k] = &projections[alike[first + k]];
            }
            const bool bumps = !batch[0]->bumps.empty();
            if (n == 1) Lanes::Alone(*batch[0], *pr[0]);
            else if (n == 2) bumps ? Lanes::template SideBySide<2, true>(batch, pr) : Lanes::template SideBySide<2, false>(batch, pr);
            else bumps ? Lanes::template SideBySide<4, true>(batch, pr) : Lanes::template SideBySide<4, false>(batch, pr);
            first += n;
        }
    }
}

// The loops on lanes of type F, every body alone: the plain lanes (a reference, and what a
// processor without SSE2 runs) and the SSE2 ones without AVX.
template <class F>
struct AloneLanes {
    static constexpr size_t kSideBySide = 1;
    __attribute__((noinline)) static void Alone(SubstepProblem& problem, const Projection& pr) { SolveAlone<F>(problem, pr); }
};

#if defined(KORVANTA_AVX_LOOPS)
// The loops with the AVX encoding: the very same single-precision operations as on SSE2 (no fused
// multiply-add), so bit for bit the same results, only with three-operand instructions instead of
// the register copies SSE2 needs; and up to four bodies side by side, two in each 256-bit register.
struct AvxLanes {
    // Enough independent chains to keep the processor's floating-point units busy, few enough
    // that their state mostly stays in registers.
    static constexpr size_t kSideBySide = 4;
    __attribute__((target("avx"), noinline)) static void Alone(SubstepProblem& problem, const Projection& pr) {
        SolveAlone<SseFloat4>(problem, pr);
    }
    template <int K, bool Bumps>
    __attribute__((target("avx"), noinline)) static void SideBySide(SubstepProblem* const* problems, const Projection* const* pr) {
        RunSideBySide<K, Bumps>(problems, pr);
    }
};
bool HasAvx() {
    static const bool has = __builtin_cpu_supports("avx");
    return has;
}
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
#if defined(KORVANTA_AVX_LOOPS)
        if (HasAvx()) return Solve<AvxLanes>(problems, projections);
#endif
        return Solve<AloneLanes<SseFloat4>>(problems, projections);
    }
#endif
    Solve<AloneLanes<PlainFloat4>>(problems, projections);
}

void UsePlainLanesForTesting(bool plain) { g_plainForTesting = plain; }

}  // namespace Engine
