#pragma once

namespace Engine {

// Tyre force per unit of load as a function of slip: from (0, 0) it rises to (extremumSlip,
// extremumValue) where its slope is zero, then runs to (asymptoteSlip, asymptoteValue), again with
// zero slope, and stays flat beyond. The whole curve is scaled by stiffness (0: no grip).
// Sideways the slip is the slip angle in radians (the engine's other angles are degrees).
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;    // slip (ratio forwards, radians sideways) of the peak, > 0
    float extremumValue = 1.0f;   // force / load at the peak
    float asymptoteSlip = 0.8f;   // slip where the curve flattens, > extremumSlip
    float asymptoteValue = 0.5f;  // force / load when sliding
    float stiffness = 1.0f;       // multiplier of the whole curve, >= 0

    // Force / load at a slip (the curve is odd: negative slip gives the negative value).
    float Evaluate(float slip) const;
};

}  // namespace Engine
