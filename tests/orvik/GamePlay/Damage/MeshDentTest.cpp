/*
 * Checks MeshDent on bare vertex arrays, without a scene: how deep a vertex sinks for its squared
 * distance to the hit, how noise varies that depth, when Apply reports a change, and when a hit
 * reaches a mesh's bounds. Hit builds the common settings, with the hit at the origin and noise
 * off, and a test overrides what it needs. Apply edits the vector it is given in place, so the
 * expectations read the moved positions from that same vector.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Core/AnimationCurve.h"
#include "engine/Core/Mathf.h"
#include "orvik/GamePlay/Damage/MeshDent.h"

namespace {

using Engine::Vector3;
using Orvik::MeshDent;

// The settings hold only the address of the curve, so the curve must outlive them; the callers
// keep it in a local variable for that reason.
MeshDent::Settings Hit(const Engine::AnimationCurve& falloff, float radius, Vector3 push) {
    MeshDent::Settings s;
    s.point = {0, 0, 0};
    s.sqrRadius = radius * radius;
    s.push = push;
    s.falloff = &falloff;
    s.useNoise = false;
    return s;
}

// Linear falloff of d²/r²: a vertex at distance d moves by push x (1 - d²/r²), nothing at d >= r.
TEST(MeshDent, DisplacementFollowsTheFalloffOfSquaredDistance) {
    const auto falloff = Engine::AnimationCurve::Linear(0, 1, 1, 0);
    const float r = 2.0f;
    struct Case { float distance; float expectedDepth; };  // metres, metres along -Z
    // With r = 2, the vertex at 1 m gets 1 - 1/4 = 0.75 of the 0.1 m push, and the one at 1.9 m
    // gets 1 - 3.61/4 = 1 - 0.9025.
    const Case cases[] = {{0.0f, 0.1f}, {1.0f, 0.075f}, {1.9f, 0.1f * (1 - 0.9025f)}, {2.0f, 0.0f}, {3.0f, 0.0f}};
    for (const Case& c : cases) {
        std::vector<Vector3> verts{{c.distance, 0, 0}};
        MeshDent::Apply(verts, Hit(falloff, r, {0, 0, -0.1f}));
        EXPECT_NEAR(verts[0].z, -c.expectedDepth, 1e-6f) << "at " << c.distance << " m";
        EXPECT_FLOAT_EQ(verts[0].x, c.distance);
    }
}

TEST(MeshDent, NoiseScalesEachVertexBetweenHalfAndOneAndAHalf) {
    const auto flat = Engine::AnimationCurve::Constant(0, 1, 1);
    auto s = Hit(flat, 5.0f, {0, 0, -0.1f});
    s.useNoise = true;
    s.noiseSize = 10;
    std::vector<Vector3> verts;
    // Multiplied by the noise size of 10, the steps become 0.37 and 0.51, so neighbouring vertices
    // sample clearly different places of the noise.
    for (int i = 0; i < 40; ++i) verts.push_back({0.037f * static_cast<float>(i), 0.051f * static_cast<float>(i % 7), 0});
    const std::vector<Vector3> before = verts;
    MeshDent::Apply(verts, s);
    float lo = 1e9f, hi = -1e9f;
    for (size_t i = 0; i < verts.size(); ++i) {
        const float depth = -verts[i].z;
        const float noise = Engine::Mathf::PerlinNoise(before[i].x * 10, before[i].y * 10) + 0.5f;
        EXPECT_NEAR(depth, 0.1f * noise, 1e-6f);
        lo = std::min(lo, depth);
        hi = std::max(hi, depth);
    }
    // Noise from 0 to 1 plus 0.5 scales the 0.1 m push to between 0.05 and 0.15 m.
    EXPECT_GE(lo, 0.05f - 1e-6f);
    EXPECT_LE(hi, 0.15f + 1e-6f);
    EXPECT_GT(hi - lo, 0.01f) << "a noisy dent is uneven";
}

TEST(MeshDent, ReportsAMoveOnlyWhenAVertexChanged) {
    const auto flat = Engine::AnimationCurve::Constant(0, 1, 1);
    std::vector<Vector3> outside{{5, 0, 0}};
    EXPECT_FALSE(MeshDent::Apply(outside, Hit(flat, 1.0f, {0, 0, -1})));
    // A push far below the float spacing at 1000 m leaves the vertex as it was.
    std::vector<Vector3> far{{1000, 1000, 1000}};
    auto tiny = Hit(flat, 1.0f, {1e-9f, 0, 0});
    // The hit lies on the vertex itself, so the vertex is within the radius and the false result
    // comes from rounding, not from distance.
    tiny.point = far[0];
    EXPECT_FALSE(MeshDent::Apply(far, tiny));
    EXPECT_EQ(far[0].x, 1000.0f);
    std::vector<Vector3> atHit{{0, 0, 0}};
    // Even a vertex at distance 0 is out of reach of a zero radius, where d²/r² would be 0/0.
    EXPECT_FALSE(MeshDent::Apply(atHit, Hit(flat, 0.0f, {0, 0, -1}))) << "zero radius";
    EXPECT_TRUE(MeshDent::Apply(atHit, Hit(flat, 1.0f, {0, 0, -1})));
}

TEST(MeshDent, HitCubeHasHalfTheRadiusOnEachSideAndTouchingCounts) {
    const Engine::Bounds mesh({0, 0, 0}, {2, 2, 2});  // faces at +-1
    const float r = 1.0f;
    // The cube around x = 1.5 begins at 1.5 - 0.5 = 1.0, right on the face; around 1.51 it begins
    // at 1.01 and misses.
    EXPECT_TRUE(MeshDent::Reaches(mesh, {1.5f, 0, 0}, r));
    EXPECT_FALSE(MeshDent::Reaches(mesh, {1.51f, 0, 0}, r));
    EXPECT_TRUE(MeshDent::Reaches(mesh, {0, 0, 0}, 0.0f)) << "a point inside the bounds";
}

}  // namespace
