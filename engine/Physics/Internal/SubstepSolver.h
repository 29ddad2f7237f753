#pragma once

// Private to engine/Physics: the wheels' sub-steps, one solver for every body and lane type.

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

// Runs `steps` sub-steps of a body's wheels: gravity and springs change the body's velocity `V`
// (6-vector, m/s and rad/s) by `dV` each sub-step, then the bump stops, then every tyre. The groups'
// spins, impulse sums and last slips are written back; the body's velocity is not (the caller applies
// the impulses). SSE2 (AVX-encoded where the processor has it) or plain C++, as the build picks.
void SolveSubsteps(std::vector<LaneGroup>& groups, const float V[6], const float dV[6], std::vector<BumpStop>& bumps,
                   int steps);

// Tests only: run the plain C++ lanes even where SSE2 is built in.
void UsePlainLanesForTesting(bool plain);

}  // namespace Engine
