/*
 * Rounds, wraps and clamps numbers. The integer wrap works on the offset from min, so a range may
 * start on either side of zero.
 */
#include "orvik/Utils/MathExtentions.h"

#include <cmath>

#include "engine/Core/Mathf.h"

namespace Orvik {

int MathExtentions::ToInt(float value) { return Engine::Mathf::RoundToInt(value); }

int MathExtentions::Repeat(int value, int min, int max) {
    // Widened before subtracting, because max - min + 1 can exceed an int.
    const long long range = static_cast<long long>(max) - min + 1;
    if (range <= 0) return 0;
    long long offset = (static_cast<long long>(value) - min) % range;
    // A C++ remainder takes the sign of the dividend: for -1 in [0, 4], -1 % 5 is -1, lifted here
    // to 4.
    if (offset < 0) offset += range;
    return static_cast<int>(min + offset);
}

float MathExtentions::Repeat(float value, float min, float max) {
    const float range = max - min;
    // Written as a negation so that a NaN range also gives 0.
    if (!(range > 0.0f)) return 0.0f;
    return min + Engine::Mathf::Repeat(value - min, range);
}

float MathExtentions::Abs(float value) { return std::fabs(value); }
int MathExtentions::Abs(int value) { return value < 0 ? -value : value; }
float MathExtentions::Clamp(float value) { return Engine::Mathf::Clamp01(value); }

float MathExtentions::Clamp(float value, float min, float max) {
    if (value > max) return max;
    if (value < min) return min;
    return value;
}

float MathExtentions::AbsClamp(float value) { return Engine::Mathf::Min(std::fabs(value), 1.0f); }
float MathExtentions::AbsClamp(float value, float min, float max) { return Clamp(std::fabs(value), min, max); }

}  // namespace Orvik
