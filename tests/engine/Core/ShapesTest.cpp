/*
 * Checks boxes, rectangles and colours against results worked out by hand. Bounds is built from a
 * centre and a full size, while Rect takes a corner plus width and height, so the same numbers
 * mean different areas in each. The two also treat edges differently: touching boxes intersect,
 * but touching rectangles do not overlap. Ray and colour cases run from tables, with a trace that
 * names the failing entry.
 */
#include <gtest/gtest.h>

#include "engine/Core/Bounds.h"
#include "engine/Core/Color.h"
#include "engine/Core/Rect.h"

namespace {

using Engine::Bounds;
using Engine::Ray;
using Engine::Vector3;

TEST(Bounds, EncapsulateExpandAndClosestPoint) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(b.Min(), (Vector3{-1, -1, -1}));
    // Only x grows: it now spans -1 to 3, which moves the centre to 1, while y and z keep -1 to 1.
    b.Encapsulate(Vector3{3, 0, 0});
    EXPECT_EQ(b.Min(), (Vector3{-1, -1, -1}));
    EXPECT_EQ(b.Max(), (Vector3{3, 1, 1}));
    EXPECT_EQ(b.center, (Vector3{1, 0, 0}));
    // This box spans -5.5 to -4.5 on y and lies within the others, so only the lower y face moves.
    b.Encapsulate(Bounds({0, -5, 0}, {1, 1, 1}));
    EXPECT_EQ(b.Min(), (Vector3{-1, -5.5f, -1}));
    b.Expand(2.0f);  // size grows by 2, each face moves out by 1
    EXPECT_EQ(b.Max(), (Vector3{4, 2, 2}));

    Bounds unit({0, 0, 0}, {2, 2, 2});
    // Each axis is clamped on its own: 5 becomes 1, 0.5 stays and -9 becomes -1.
    EXPECT_EQ(unit.ClosestPoint({5, 0.5f, -9}), (Vector3{1, 0.5f, -1}));
    EXPECT_EQ(unit.ClosestPoint({0.2f, 0.3f, 0.4f}), (Vector3{0.2f, 0.3f, 0.4f}));
    // The closest point is (1, 0, 0), which leaves a gap of 2 and a squared distance of 4.
    EXPECT_FLOAT_EQ(unit.SqrDistance({3, 0, 0}), 4.0f);
}

TEST(Bounds, ContainsAndIntersectsCountTouching) {
    Bounds a({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(a.Contains({1, 1, 1}));        // corner
    EXPECT_TRUE(a.Contains({0, 0, 0}));
    EXPECT_FALSE(a.Contains({1.001f, 0, 0}));
    EXPECT_TRUE(a.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));    // faces touch
    EXPECT_FALSE(a.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(a.Intersects(Bounds({0, 0, 0}, {0.1f, 0.1f, 0.1f})));  // inside
    // The other box spans 2.5 to 3.5 on y, above this one's top at 1; a single separated axis is
    // enough to rule out contact.
    EXPECT_FALSE(a.Intersects(Bounds({0, 3, 0}, {10, 1, 10})));  // overlaps on x and z only
}

TEST(Bounds, IntersectRayGivesEntryDistance) {
    // The box spans 9 to 11 on z and -1 to 1 on x and y, so a straight ray from the origin enters
    // at 9.
    Bounds b({0, 0, 10}, {2, 2, 2});
    struct Case { Ray ray; bool hit; float distance; };
    // In the last case the ray reaches x = -1 and z = 9 together, after 4 units along each axis.
    // The expected 4 * sqrt(2) is true length, not a multiple of the direction (1, 0, 1) as given.
    const Case cases[] = {
        {Ray({0, 0, 0}, {0, 0, 1}), true, 9.0f},
        {Ray({0, 0, 0}, {0, 0, -1}), false, 0},          // box behind the origin
        {Ray({0, 0, 10}, {1, 0, 0}), true, 0.0f},        // starts inside
        {Ray({0, 5, 0}, {0, 0, 1}), false, 0},           // parallel, outside the slab
        {Ray({0, 1, 0}, {0, 0, 1}), true, 9.0f},         // grazing the top face
        {Ray({-5, 0, 5}, {1, 0, 1}), true, std::sqrt(2.0f) * 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ray);
        // Starting at -1 shows that a ray from inside the box really writes 0. After a miss the
        // distance is not checked.
        float d = -1;
        EXPECT_EQ(b.IntersectRay(c.ray, d), c.hit);
        if (c.hit) {
            EXPECT_NEAR(d, c.distance, 1e-4f);
        }
    }
}

TEST(Rect, EdgesAndOverlap) {
    using Engine::Rect;
    using Engine::Vector2;
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 2}));  // max edge belongs to the neighbour
    EXPECT_TRUE(r.Contains({9.99f, 4.99f}));
    EXPECT_EQ(r.Center(), (Vector2{5, 2.5f}));
    // The two share only the corner from (9, 4) to (10, 5).
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // touching only
    Rect flipped(10, 5, -10, -5);  // same area given from the other corner
    EXPECT_EQ(flipped.XMin(), 0.0f);
    EXPECT_EQ(flipped.YMax(), 5.0f);
    EXPECT_TRUE(flipped.Contains({3, 3}));
    // The arguments are edges, so the width is 4 - 1 = 3 and the height 6 - 2 = 4.
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

TEST(Color, HsvRoundTripAndLerp) {
    using Engine::Color;
    struct Case { Color rgb; float h, s, v; };
    // Hue is a fraction of a full turn, so magenta at 300 degrees is 5/6. Greys have no hue and
    // report 0. For (0.5, 0.25, 0.25) the saturation is (0.5 - 0.25) / 0.5 = 0.5.
    const Case cases[] = {
        {Color::red(), 0, 1, 1},
        {Color::green(), 1.0f / 3.0f, 1, 1},
        {Color::blue(), 2.0f / 3.0f, 1, 1},
        {Color::white(), 0, 0, 1},
        {Color::black(), 0, 0, 0},
        {Color(1, 0, 1), 5.0f / 6.0f, 1, 1},
        {Color(0.5f, 0.25f, 0.25f), 0, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rgb);
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        EXPECT_EQ(Color::HSVToRGB(h, s, v), c.rgb);
    }
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1), Color::red());  // hue wraps
    // With the last argument false, a value of 2 still gives plain white.
    EXPECT_EQ(Color::HSVToRGB(0, 0, 2, false), Color::white());
    // A hue that is not a number falls back to the result for hue 0.
    EXPECT_EQ(Color::HSVToRGB(std::nanf(""), 1, 1), Color::red());
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    // A factor of 4 is held to 1, so the result is the end colour, alpha included.
    EXPECT_EQ(Color::Lerp(Color::black(), Color::clear(), 4.0f), Color::clear());
}

}  // namespace
