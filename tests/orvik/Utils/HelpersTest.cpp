/*
 * Checks small helpers for numbers, layer masks, vectors, arrays and transforms against values
 * worked out by hand, with the weight on edges such as empty ranges, zero time and indexes outside
 * the array. The number, mask, vector and array tests call static functions and set up no engine.
 * The others share a fixture that builds a new harness for each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/RectTransform.h"
#include "orvik/Utils/ArrayExtentions.h"
#include "orvik/Utils/MaskExtentions.h"
#include "orvik/Utils/MathExtentions.h"
#include "orvik/Utils/OtherExtentions.h"
#include "orvik/Utils/TransformExtensions.h"
#include "orvik/Utils/VectorExtentions.h"

namespace {

using Engine::Vector3;
using Orvik::MathExtentions;

// The int version counts both ends as part of the range, so [0, 5] repeats every 6 numbers: -7 +
// 12 gives 5. In [10, 12] it repeats every 3, and 13 gives 10.
TEST(MathExtentions, RepeatWrapsBothWaysAndEmptyRangesGiveZero) {
    struct Case { int value, min, max, expected; };
    const Case cases[] = {
        {7, 0, 5, 1}, {-1, 0, 5, 5}, {5, 0, 5, 5}, {6, 0, 5, 0}, {-7, 0, 5, 5}, {12, 10, 12, 12}, {13, 10, 12, 10},
        {3, 3, 3, 3}, {4, 5, 3, 0},  // max < min: nothing to wrap into
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathExtentions::Repeat(c.value, c.min, c.max), c.expected) << c.value << " in [" << c.min << ", " << c.max << "]";

    // The float version leaves the upper end out: its period is max - min, so 360 becomes 0, where
    // the int 5 in [0, 5] stays 5.
    EXPECT_FLOAT_EQ(MathExtentions::Repeat(360.0f, 0.0f, 360.0f), 0.0f);
    EXPECT_FLOAT_EQ(MathExtentions::Repeat(-90.0f, 0.0f, 360.0f), 270.0f);
    EXPECT_FLOAT_EQ(MathExtentions::Repeat(25.0f, 10.0f, 20.0f), 15.0f);
    // An empty float range gives 0 and not its single value, unlike the int {3, 3, 3}; a NaN bound
    // gives 0 too, not NaN.
    EXPECT_FLOAT_EQ(MathExtentions::Repeat(5.0f, 1.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(MathExtentions::Repeat(5.0f, 0.0f, NAN), 0.0f);
}

TEST(MathExtentions, RoundingAndClamps) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, so adding 0.5 and cutting off
    // would fail here.
    EXPECT_EQ(MathExtentions::ToInt(2.5f), 2);
    EXPECT_EQ(MathExtentions::ToInt(3.5f), 4);
    EXPECT_EQ(MathExtentions::ToInt(-2.5f), -2);
    EXPECT_EQ(MathExtentions::ToInt(2.6f), 3);
    EXPECT_FLOAT_EQ(MathExtentions::Clamp(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(MathExtentions::Clamp(-0.5f), 0.0f);
    // The upper bound is checked first, so an inverted range answers its max.
    EXPECT_FLOAT_EQ(MathExtentions::Clamp(5.0f, 3.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(MathExtentions::AbsClamp(-3.0f), 1.0f);
    EXPECT_FLOAT_EQ(MathExtentions::AbsClamp(-0.25f), 0.25f);
    EXPECT_FLOAT_EQ(MathExtentions::AbsClamp(-7.0f, 1.0f, 5.0f), 5.0f);
    EXPECT_EQ(MathExtentions::Abs(-4), 4);
}

TEST(MaskExtentions, LayersWrapAtThirtyTwo) {
    EXPECT_TRUE(Orvik::MaskExtentions::LayerInMask(1 << 3, 3));
    EXPECT_FALSE(Orvik::MaskExtentions::LayerInMask(1 << 3, 4));
    // Layer 33 stands for 33 - 32 = 1. The wrap has to be explicit, as shifting a 32-bit int by 32
    // or more is undefined in C++.
    EXPECT_TRUE(Orvik::MaskExtentions::LayerInMask(1 << 1, 33));
    // Bit 31 is the sign bit, so the mask is negative and a test for a result above zero would
    // miss the layer.
    EXPECT_TRUE(Orvik::MaskExtentions::LayerInMask(static_cast<int>(1u << 31), 31));
}

TEST(VectorExtentions, SuperSmoothLerpFollowsAMovingTargetAndIsSafeAtZeroTime) {
    const Vector3 current{1, 2, 3}, oldTarget{4, 0, 0}, newTarget{5, 0, 0};
    // Speed times time is 0 or next to it, 2e-9 at the largest, where a division by it could blow
    // up; the result has to stay at current.
    for (float speed : {0.0f, 1e-12f, 1e-7f}) {
        const Vector3 r = Orvik::VectorExtentions::SuperSmoothLerp(current, oldTarget, newTarget, 0.02f, speed);
        EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z)) << speed;
        EXPECT_NEAR((r - current).Magnitude(), 0.0f, 1e-4f) << speed;
    }
    // The formula at t = 1: target - k + (current - old + k) e^-1 with k = target - old.
    const Vector3 r = Orvik::VectorExtentions::SuperSmoothLerp(current, oldTarget, newTarget, 0.5f, 2.0f);
    const float f = std::exp(-1.0f);
    EXPECT_NEAR(r.x, 5.0f - 1.0f + (1.0f - 4.0f + 1.0f) * f, 1e-5f);
    EXPECT_NEAR(r.y, 2.0f * f, 1e-5f);
    // Large t lands on the target.
    EXPECT_NEAR((Orvik::VectorExtentions::SuperSmoothLerp(current, oldTarget, newTarget, 100.0f, 1.0f) - newTarget).Magnitude(),
                0.0f, 0.02f);
    EXPECT_EQ(Orvik::VectorExtentions::ZeroHeight({1, 2, 3}), (Vector3{1, 0, 3}));
}

TEST(ArrayExtentions, AddAppendsToACopy) {
    const std::vector<int> empty;
    EXPECT_EQ(Orvik::ArrayExtentions::Add(empty, 7), (std::vector<int>{7}));
    const std::vector<int> two{1, 2};
    EXPECT_EQ(Orvik::ArrayExtentions::Add(two, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(two.size(), 2u);
}

class Marker : public Engine::Component {};

class TransformHelpers : public ::testing::Test {
protected:
    Engine::Testing::Harness h;
};

TEST_F(TransformHelpers, TopmostParentComponentSkipsTheTransformItself) {
    auto* root = Engine::SceneObject::Create("Root");
    auto* mid = Engine::SceneObject::Create("Mid", root->GetTransform());
    auto* leaf = Engine::SceneObject::Create("Leaf", mid->GetTransform());
    auto* rootMarker = root->AddComponent<Marker>();
    mid->AddComponent<Marker>();
    leaf->AddComponent<Marker>();
    using T = Orvik::TransformExtensions;
    // Mid and leaf carry a marker too, so the nearest one or the leaf's own would be a wrong
    // answer.
    EXPECT_EQ(T::GetTopmostParentComponent<Marker>(*leaf->GetTransform()), rootMarker);
    EXPECT_EQ(T::GetTopmostParentComponent<Marker>(*root->GetTransform()), nullptr);
    EXPECT_TRUE(T::CheckParent(*leaf->GetTransform(), *root->GetTransform()));
    EXPECT_FALSE(T::CheckParent(*leaf->GetTransform(), *leaf->GetTransform()));
    EXPECT_FALSE(T::CheckParent(*root->GetTransform(), *leaf->GetTransform()));
}

TEST_F(TransformHelpers, SingleCoordinateSettersKeepTheOthers) {
    auto* parent = Engine::SceneObject::Create("Parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    auto* child = Engine::SceneObject::Create("Child", parent->GetTransform());
    child->GetTransform()->SetLocalPosition({1, 2, 3});
    Orvik::TransformExtensions::SetGlobalY(*child->GetTransform(), 7);
    // The parent stands at x 10, so local x 1 is world x 11; as its y is 0, world height 7 is
    // local height 7 too.
    EXPECT_EQ(child->GetTransform()->Position(), (Vector3{11, 7, 3}));
    Orvik::TransformExtensions::SetLocalX(*child->GetTransform(), -1);
    EXPECT_EQ(child->GetTransform()->LocalPosition(), (Vector3{-1, 7, 3}));
}

TEST_F(TransformHelpers, AnchoredSettersKeepTheOtherCoordinates) {
    auto* parent = Engine::SceneObject::Create("Panel")->AddComponent<Engine::RectTransform>();
    parent->SetSizeDelta({400, 200});
    auto* rect = Engine::SceneObject::Create("Buttons", parent->GetTransform())->AddComponent<Engine::RectTransform>();
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});  // bottom middle
    rect->SetAnchoredPosition3D({5, 6, 7});
    Orvik::TransformExtensions::SetAnchoredY(*rect, -300);
    EXPECT_EQ(rect->AnchoredPosition3D(), (Vector3{5, -300, 7}));
    Orvik::TransformExtensions::SetAnchoredX(*rect, 12);
    Orvik::TransformExtensions::SetAnchoredZ(*rect, -1);
    EXPECT_EQ(rect->AnchoredPosition3D(), (Vector3{12, -300, -1}));
    // The parent is 200 high, its bottom edge 100 below its middle, so 300 below the anchor is 400
    // below the parent's origin.
    EXPECT_EQ(rect->GetTransform()->LocalPosition(), (Vector3{12, -400, -1})) << "from the parent's bottom edge";
}

TEST_F(TransformHelpers, GetSafeAnswersTheDefaultOutsideTheArray) {
    const std::vector<int> values{4, 5};
    using T = Orvik::TransformExtensions;
    EXPECT_EQ(T::GetSafe<int>(nullptr, 0), 0);
    EXPECT_EQ(T::GetSafe(&values, -1), 0);
    EXPECT_EQ(T::GetSafe(&values, 2), 0);
    EXPECT_EQ(T::GetSafe(&values, 1), 5);
}

TEST_F(TransformHelpers, SetLayerRecursivelyReachesInactiveDescendants) {
    auto* root = Engine::SceneObject::Create("Root");
    auto* child = Engine::SceneObject::Create("Child", root->GetTransform());
    auto* grandChild = Engine::SceneObject::Create("GrandChild", child->GetTransform());
    // The grandchild is itself active but lies under an inactive object, so the walk has to go
    // through that one to reach it.
    child->SetActive(false);
    Orvik::OtherExtentions::SetLayerRecursively(*root, 9);
    EXPECT_EQ(root->Layer(), 9);
    EXPECT_EQ(grandChild->Layer(), 9);
}

}  // namespace
