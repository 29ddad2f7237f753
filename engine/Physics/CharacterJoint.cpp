/*
 * Checks and stores the joint's settings. Limit setters pass their value through Accept before
 * storing it and calling MarkLimitsDirty, as the spring setters also do, while a new swing axis
 * calls MarkDirty instead.
 */
#include "engine/Physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"

namespace Engine {

// Corrects the setter's own copy through the reference, so a twist limit of 200 is logged and
// stored as 180. On false the setter returns with the stored limit untouched and nothing marked.
bool CharacterJoint::Accept(const char* what, SoftJointLimit& limit, float lowest, float highest) const {
    const SceneObject* o = GetSceneObject();
    const std::string owner = o ? o->GetName() : std::string("?");
    // Has to come before the range test: NaN compares false with both bounds and would pass as
    // valid.
    if (!std::isfinite(limit.limit) || !std::isfinite(limit.bounciness)) {
        Log::Warning("CharacterJoint on '" + owner + "': " + what + " is not finite, kept as it was");
        return false;
    }
    if (limit.limit < lowest || limit.limit > highest) {
        const float held = std::clamp(limit.limit, lowest, highest);
        Log::Warning("CharacterJoint on '" + owner + "': " + what + " " + std::to_string(limit.limit) +
                     " degrees is out of range, using " + std::to_string(held));
        limit.limit = held;
    }
    // Clamped without a warning, unlike the angle.
    limit.bounciness = std::clamp(limit.bounciness, 0.0f, 1.0f);
    return true;
}

void CharacterJoint::SetSwingAxis(const Vector3& axis) {
    _swingAxis = axis;
    MarkDirty();
}

void CharacterJoint::SetLowTwistLimit(SoftJointLimit limit) {
    if (!Accept("low twist limit", limit, -180.0f, 180.0f)) return;
    _lowTwistLimit = limit;
    MarkLimitsDirty();
}

void CharacterJoint::SetHighTwistLimit(SoftJointLimit limit) {
    if (!Accept("high twist limit", limit, -180.0f, 180.0f)) return;
    _highTwistLimit = limit;
    MarkLimitsDirty();
}

void CharacterJoint::SetSwing1Limit(SoftJointLimit limit) {
    // Swing limits start at 0, whereas the twist limits may be negative.
    if (!Accept("swing 1 limit", limit, 0.0f, MaxSwing1Limit)) return;
    _swing1Limit = limit;
    MarkLimitsDirty();
}

void CharacterJoint::SetSwing2Limit(SoftJointLimit limit) {
    if (!Accept("swing 2 limit", limit, 0.0f, 180.0f)) return;
    _swing2Limit = limit;
    MarkLimitsDirty();
}

void CharacterJoint::SetTwistLimitSpring(const SoftJointLimitSpring& spring) {
    _twistLimitSpring = spring;
    MarkLimitsDirty();
}

void CharacterJoint::SetSwingLimitSpring(const SoftJointLimitSpring& spring) {
    _swingLimitSpring = spring;
    MarkLimitsDirty();
}

}  // namespace Engine
