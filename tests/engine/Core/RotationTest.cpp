#include <gtest/gtest.h>

#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol) << a << " vs " << b;
    EXPECT_NEAR(a.y, b.y, tol) << a << " vs " << b;
    EXPECT_NEAR(a.z, b.z, tol) << a << " vs " << b;
}

// Same rotation (q and -q are the same rotation), to about 0.03 degrees: compared by what they do to
// two axes, since a quaternion dot product near 1 hides errors of a few tenths of a degree.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    SCOPED_TRACE(::testing::Message() << a << " vs " << b);
    ExpectNear(a * Vector3::forward(), b * Vector3::forward(), 5e-4f);
    ExpectNear(a * Vector3::up(), b * Vector3::up(), 5e-4f);
}

TEST(Rotation, AxesFollowTheEngineConvention) {
    // +90 about Y turns +Z to +X; +90 about X turns +Y to +Z (tips forward); +90 about Z turns +X to +Y.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::up(), Vector3::forward());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

TEST(Rotation, EulerAppliesZThenXThenY) {
    Quaternion q = Quaternion::Euler(30, 40, 50);
    Quaternion composed = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                          Quaternion::AngleAxis(50, Vector3::forward());
    ExpectSameRotation(q, composed);
    // Applying the three turns one after another to a vector gives the same result.
    Vector3 v{0.3f, -0.7f, 1.1f};
    Vector3 stepwise = Quaternion::AngleAxis(40, Vector3::up()) *
                       (Quaternion::AngleAxis(30, Vector3::right()) * (Quaternion::AngleAxis(50, Vector3::forward()) * v));
    ExpectNear(q * v, stepwise);
}

TEST(Rotation, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case { Vector3 in; Vector3 expected; };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, 200, -170}, {330, 200, 190}},
        {{89, 45, 10}, {89, 45, 10}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{-45, -45, -45}, {315, 315, 315}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.in);
        Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            float d = std::fabs(e[i] - c.expected[i]);
            EXPECT_LT(std::min(d, 360.0f - d), 2e-3f) << "component " << i << " = " << e[i];
        }
        ExpectSameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in));
    }
}

TEST(Rotation, EulerAnglesAtGimbalLockStillRebuildTheRotation) {
    // At x = +-90 only y - z (or y + z) is defined: the angles differ but the rotation must not.
    // Also just short of the lock, where a decomposition that switches over too early drops z.
    const Vector3 cases[] = {{90, 30, 20},    {-90, 10, 40},   {270, 0, 15},     {90, 0, 0},
                             {89.75f, 30, 20}, {89.9f, 30, 20}, {89.99f, 30, 20}, {-89.8f, 200, 70}};
    for (const Vector3& in : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << in);
        Vector3 e = Quaternion::Euler(in).EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        ExpectSameRotation(Quaternion::Euler(e), Quaternion::Euler(in));
    }
}

TEST(Rotation, LookRotationPointsForwardAndKeepsUp) {
    const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 2, 3}, {-0.2f, -1, 0.5f}};
    for (const Vector3& d : dirs) {
        SCOPED_TRACE(::testing::Message() << "forward " << d);
        Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::forward(), d.Normalized());
        Vector3 up = q * Vector3::up();
        EXPECT_GT(up.y, 0.0f);                                           // as close to world up as it can be
        EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0.0f, 1e-5f);  // no roll
    }
    ExpectSameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
    // Looking straight along the up vector has no unique roll but must still look that way.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
    ExpectSameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(Rotation, SignedAngleIsPositiveTurningRightAboutUp) {
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::down()), -90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), {1, 0, 1}, Vector3::up()), 45.0f, 1e-3f);
    // It agrees with the rotation convention: a positive yaw of a gives a signed angle of a.
    Vector3 turned = Quaternion::Euler(0, 70, 0) * Vector3::forward();
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), turned, Vector3::up()), 70.0f, 1e-3f);
}

TEST(Rotation, FromToRotationMapsFromOntoTo) {
    struct Case { Vector3 from, to; };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}},
        {{0, 0, 1}, {0, 0, 1}},        // same direction
        {{0, 0, 1}, {0, 0, -1}},       // opposite: any half turn will do
        {{1, 0, 0}, {-1, 0, 0}},       // opposite along the fallback axis
        {{1, 2, 3}, {-3, 0.5f, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        ExpectNear(q * c.from.Normalized(), c.to.Normalized());
    }
}

TEST(Rotation, SlerpMovesAtConstantAngularSpeedAndClamps) {
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 120, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 30, 0));
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 60, 0));
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
    ExpectSameRotation(Quaternion::Slerp(a, b, -1.0f), a);
    // The short way round even when the two are given in opposite hemispheres.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 60, 0));
}

}  // namespace
