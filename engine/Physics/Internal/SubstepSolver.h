#pragma once

// Private to engine/Physics: the wheels' sub-steps, one solver for every body and lane type.

#include <span>
#include <vector>

#include "engine/Physics/Internal/TyreModel.h"

namespace Engine {

// A wheel at full compression: its bump stop takes out the closing speed along the normal beyond
// what undoes a share of the overlap, every sub-step, wheel after wheel.
struct BumpStop {
    int group = 0, lane = 0;  // the wheel's lane
    float want = 0.0f;        // m/s: closing speed that undoes a share of the overlap (negative: opening)
    float mN = 0.0f;          // kg: effective body mass along the normal
    float push[6] = {};       // body velocity change per unit bump impulse: 1/kg, 1/(kg·m)
    float impulse = 0.0f;     // N·s, out: over the step
};

// One body's sub-steps: its wheels in lane groups; the body's velocity `V` (6-vector, m/s and
// rad/s) and its change `dV` per sub-step from gravity and springs; the bump stops; how many.
struct SubstepProblem {
    std::vector<LaneGroup> lanes;
    float V[6] = {}, dV[6] = {};
    std::vector<BumpStop> bumps;
    int steps = 1;
};

// Runs every problem's sub-steps: each sub-step moves the body by `dV`, then the bump stops act,
// then every tyre. The groups' spins, impulse sums and last slips and the bump stops' impulses are
// written back; the body's velocity is not (the caller applies the impulses). The problems must be
// of bodies that do not push one another within the step: bodies alike run side by side, and
// each comes out bit for bit as it would alone. SSE2 (AVX where the processor has it) or plain
// C++, as the build picks.
void SolveSubsteps(std::span<SubstepProblem* const> problems);

// Tests only: run the plain C++ lanes even where SSE2 is built in.
void UsePlainLanesForTesting(bool plain);

}  // namespace Engine
