#pragma once

namespace Orvik {

struct MathExtentions {
    // Nearest integer; halves go to the even neighbour.
    static int ToInt(float value);
    // Wrapped into [min, max] (both included) by steps of max - min + 1; 0 for an empty range.
    static int Repeat(int value, int min, int max);
    // Wrapped into [min, max) by steps of max - min; 0 for an empty range.
    static float Repeat(float value, float min, float max);
    static float Abs(float value);
    static int Abs(int value);
    // Into [0, 1].
    static float Clamp(float value);
    static float Clamp(float value, float min, float max);
    // |value|, at most 1.
    static float AbsClamp(float value);
    static float AbsClamp(float value, float min, float max);
};

}  // namespace Orvik
