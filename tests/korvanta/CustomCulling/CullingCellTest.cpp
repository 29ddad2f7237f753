#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CullingFixture.h"
#include "engine/Testing/Harness.h"

namespace CullingTest {

namespace {

// Which cell of `area` the last lookup applied, or -1 when it applied none.
int AppliedCell(const Korvanta::SceneCuller& culler, const CullingArea& area) {
    for (size_t i = 0; i < area.visibleSetHolders.size(); ++i)
        if (culler.activeVisibleSet == area.visibleSetHolders[i].visibleSetReverse) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST(CullingCells, APointFindsItsCellByTheBakedGrid) {
    Engine::Testing::Harness h;
    auto boxes = Row("Box", 5);
    // 10 x 4 x 10 m in cells of 5 x 4 x 5 m: cell (x, y, z) has index x + 2 (y + z).
    CullingArea* square = Area("Square", {0, 0, 0}, {10, 4, 10}, {5, 4}, {2, 1, 2}, {"10000", "01000", "00100", "00010"});
    // A row of five 1.3 m cells, 6.5 m long: a point a hair short of the end divides out to 5.0.
    CullingArea* row = Area("Row", {0, 10, 0}, {6.5f, 1, 1.3f}, {1.3f, 1}, {5, 1, 1},
                            {"10000", "01000", "00100", "00010", "00001"});
    // Turned a quarter right and moved: its local x runs along world -Z from (50, 0, 60).
    CullingArea* turned = Area("Turned", {50, 0, 60}, {10, 4, 10}, {5, 4}, {2, 1, 2},
                               {"10000", "01000", "00100", "00010"}, Engine::Quaternion::Euler(0, 90, 0));
    Korvanta::SceneCuller* scene = SceneCullerOver({square, row, turned}, boxes);
    CullingCamera cam({0, 0, -20});
    h.Step();
    ASSERT_TRUE(cam.culler->GetSceneObject()->ActiveSelf());

    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        int area;
        Vector3 world;
        int cell;  // -1: outside the area
    } cases[] = {
        {"local (7, 1, 2)", 0, {7, 1, 2}, 1},
        {"local (2, 1, 7)", 0, {2, 1, 7}, 2},
        {"the far corner cell", 0, {9.9f, 3.9f, 9.9f}, 3},
        {"the origin belongs to the box", 0, {0, 0, 0}, 0},
        {"x = Size.x is outside", 0, {10, 1, 2}, -1},
        {"below the box", 0, {2, -0.01f, 2}, -1},
        {"not a position", 0, {nan, 1, 2}, -1},
        {"a hair short of the row's end", 1, {6.49999952f, 10.5f, 0.5f}, 4},
        {"the turned box's local (7, 1, 2)", 2, {52, 1, 53}, 1},
        {"beside the turned box where it would lie unturned", 2, {57, 1, 62}, -1},
    };
    for (const Case& c : cases) {
        scene->ResetCulling();
        const bool inside = cam.culler->CheckAndCull(c.area, c.world);
        EXPECT_EQ(inside, c.cell >= 0) << c.what;
        const CullingArea& area = *scene->cullingAreas[static_cast<size_t>(c.area)].Get();
        EXPECT_EQ(AppliedCell(*scene, area), c.cell) << c.what;
    }
    EXPECT_EQ(CullingArea::VisibleSetHolder::GetIndex(1, 0, 1, 2, 1), 3);
}

TEST(CullingCells, LookupsUseTheTransformAsBakedNotAsItIsNow) {
    Engine::Testing::Harness h;
    auto boxes = Row("Box", 2);
    CullingArea* area = Area("Area", {0, 0, 0}, {10, 4, 10}, {10, 4}, {1, 1, 1}, {"10"});
    Korvanta::SceneCuller* scene = SceneCullerOver({area}, boxes);
    CullingCamera cam({5, 1, 5});
    area->GetTransform()->SetPosition({100, 0, 0});
    EXPECT_EQ(area->GetLocalPosition({5, 1, 5}), Vector3(5, 1, 5));
    h.Step();
    EXPECT_EQ(cam.culler->activeCullingAreaIndex(), 0);
    EXPECT_EQ(Digits(scene->activeVisibleSet), "10");
}

TEST(CullingCells, OverlappingAreasKeepTheOneThatWasActive) {
    Engine::Testing::Harness h;
    auto boxes = Row("Box", 2);
    // Two boxes overlapping between x = 5 and x = 10.
    CullingArea* west = Area("West", {0, 0, 0}, {10, 4, 10}, {10, 4}, {1, 1, 1}, {"10"});
    CullingArea* east = Area("East", {5, 0, 0}, {10, 4, 10}, {10, 4}, {1, 1, 1}, {"01"});
    Korvanta::SceneCuller* scene = SceneCullerOver({west, east}, boxes);
    CullingCamera cam({12, 1, 5});
    struct Step {
        float x;
        int area;
    } path[] = {{12, 1}, {7, 1}, {2, 0}, {7, 0}, {20, -1}, {7, 0}};
    for (const Step& s : path) {
        cam.MoveTo({s.x, 1, 5});
        h.Step();
        EXPECT_EQ(cam.culler->activeCullingAreaIndex(), s.area) << "at x = " << s.x;
    }
    EXPECT_EQ(ForcedOff(boxes), "10");
    (void)scene;
}

}  // namespace CullingTest
