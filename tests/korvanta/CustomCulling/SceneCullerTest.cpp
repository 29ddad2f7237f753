#include <gtest/gtest.h>

#include "CullingFixture.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"

namespace CullingTest {

TEST(SceneCuller, OptimizeKeepsWhatSomeCellShowsAndAnotherHides) {
    Engine::Testing::Harness h;
    // 0: hidden from every required cell; 1: shown from every required cell; 2, 3: shown from some.
    auto boxes = Row("Box", 4);
    CullingArea* kept = Area("Kept", {0, 0, 0}, {10, 4, 5}, {5, 4}, {2, 1, 1}, {"1010", "1001"});
    CullingArea* dropped = Area("Dropped", {0, 0, 20}, {5, 4, 5}, {5, 4}, {1, 1, 1}, {"1100"});
    Korvanta::SceneCuller* scene = SceneCullerOver({kept, dropped}, boxes);
    Engine::Ref<CullingArea> droppedRef(dropped);
    // A cell of the area about to go hides box 1, which will render from then on.
    scene->CullFrame(*dropped, 0);
    ASSERT_EQ(ForcedOff(boxes), "1100");

    scene->Optimize({Engine::Ref<CullingArea>(kept)});
    h.Step();

    ASSERT_EQ(scene->renderers.size(), 2u);
    EXPECT_EQ(scene->renderers[0].Get(), boxes[2]);
    EXPECT_EQ(scene->renderers[1].Get(), boxes[3]);
    ASSERT_EQ(kept->visibleSetHolders.size(), 2u);
    EXPECT_EQ(Digits(kept->visibleSetHolders[0].visibleSetReverse), "10");
    EXPECT_EQ(Digits(kept->visibleSetHolders[1].visibleSetReverse), "01");
    EXPECT_EQ(kept->MaxSize(), Engine::Vector3Int(2, 1, 1));
    ASSERT_EQ(scene->cullingAreas.size(), 1u);
    EXPECT_EQ(scene->cullingAreas[0].Get(), kept);
    EXPECT_FALSE(droppedRef) << "the area that is not required is gone";
    EXPECT_EQ(Digits(scene->activeVisibleSet), "00");

    // Never seen: out of the scene's drawing for good.
    EXPECT_FALSE(boxes[0]->Enabled());
    EXPECT_TRUE(boxes[0]->forceRenderingOff);
    EXPECT_TRUE(boxes[0]->SharedMaterials().empty());
    EXPECT_EQ(boxes[0]->GetComponent<Engine::MeshFilter>(), nullptr);
    // Always seen: left out of the lists, and drawn.
    EXPECT_FALSE(boxes[1]->forceRenderingOff);
    EXPECT_TRUE(boxes[1]->Enabled());
    EXPECT_NE(boxes[1]->GetComponent<Engine::MeshFilter>(), nullptr);
}

TEST(SceneCuller, OptimizeRefusesSetsThatDoNotMatchItsRenderers) {
    Engine::Testing::Harness h;
    Engine::Testing::LogCapture log;
    auto boxes = Row("Box", 3);
    CullingArea* area = Area("Area", {0, 0, 0}, {10, 4, 5}, {5, 4}, {2, 1, 1}, {"100", "10"});
    Korvanta::SceneCuller* scene = SceneCullerOver({area}, boxes);
    scene->Optimize({Engine::Ref<CullingArea>(area)});
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(scene->renderers.size(), 3u);
    for (auto* b : boxes) EXPECT_TRUE(b->Enabled()) << "nothing stripped";
}

}  // namespace CullingTest
