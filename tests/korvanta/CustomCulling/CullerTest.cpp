/*
 * Moves a camera between the cells of culling areas and checks which renderers are forced off,
 * written as a string with one digit per renderer and 1 for hidden. A move takes effect when the
 * harness steps a frame, so a test moves the camera, steps, then compares ForcedOff with the
 * cell's digits. Announcing a scene culler or an additive one, on the other hand, reaches an
 * existing camera's culler at once, without a step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "CullingFixture.h"
#include "engine/Rendering/RenderPipeline.h"
#include "engine/Testing/Harness.h"
#include "korvanta/CustomCulling/CullerEditorPreview.h"

namespace CullingTest {

namespace {

// Four cells side by side along x, 5 m each; cell i hides what its digits say.
struct FourCells {
    // The order of the members matters, as they are set up from top to bottom: the scene culler
    // takes both the boxes and the area.
    std::vector<Engine::MeshRenderer*> boxes = Row("Box", 6);
    // 20 m along x in 5 m cells makes four, and each has its own string with one digit per box. In
    // "011100" boxes 1, 2 and 3 are hidden.
    CullingArea* area = Area("Cells", {0, 0, 0}, {20, 4, 5}, {5, 4}, {4, 1, 1}, {"110000", "011100", "000000", "111111"});
    Korvanta::SceneCuller* scene = SceneCullerOver({area}, boxes);
    // The middle of cell i: for i = 2, x is 12.5 in a cell from 10 to 15, well away from the
    // borders.
    static Vector3 InCell(int i) { return {5.0f * i + 2.5f, 1, 2.5f}; }
};

// Asks the camera for its own draw list, so a test does not rely on the flag alone.
bool Drawn(const Engine::Camera& camera, const Engine::Renderer* r) {
    std::vector<Engine::Renderer*> drawn;
    camera.Cull(drawn);
    return std::find(drawn.begin(), drawn.end(), r) != drawn.end();
}

// What each renderer's flag was while a camera rendered, by camera name: subscribed after the
// culler, it sees what that camera draws.
struct RenderProbe : Engine::Component {
    std::vector<Engine::MeshRenderer*> watched;
    std::map<std::string, std::string> seen;
    void OnEnable() override {
        Engine::RenderPipeline::BeginCameraRendering() += Engine::Delegate<void(Engine::Camera&)>(this, &RenderProbe::Saw);
    }
    void OnDisable() override {
        Engine::RenderPipeline::BeginCameraRendering() -= Engine::Delegate<void(Engine::Camera&)>(this, &RenderProbe::Saw);
    }
    void Saw(Engine::Camera& camera) { seen[camera.GetSceneObject()->GetName()] = ForcedOff(watched); }
};

}  // namespace

TEST(Culler, InACellWhatItHidesIsNeitherVisibleNorDrawn) {
    Engine::Testing::Harness h;
    FourCells s;
    CullingCamera cam(FourCells::InCell(1));
    h.Step();
    // The index of the area, not of the cell: the camera stands in cell 1 of area 0.
    EXPECT_EQ(cam.culler->activeCullingAreaIndex(), 0);
    const std::string hidden = "011100";
    for (size_t i = 0; i < s.boxes.size(); ++i) {
        const bool off = hidden[i] == '1';
        EXPECT_EQ(s.boxes[i]->forceRenderingOff, off) << i;
        EXPECT_EQ(s.boxes[i]->IsVisible(), !off) << i;
        EXPECT_EQ(Drawn(*cam.camera, s.boxes[i]), !off) << i;
    }
}

TEST(Culler, MovingBetweenCellsTouchesOnlyTheRenderersWhoseFlagChanges) {
    Engine::Testing::Harness h;
    FourCells s;
    CullingCamera cam(FourCells::InCell(0));
    h.Step();
    ASSERT_EQ(ForcedOff(s.boxes), "110000");
    // Someone else's switch on a renderer both cells agree on survives the move; the cell's set is
    // the one applied, not a copy.
    s.boxes[5]->forceRenderingOff = true;
    // From "110000" to "011100" digits 0, 2 and 3 change, while 1, 4 and 5 stay. Box 5 therefore
    // keeps the flag set by hand, giving "011101". Cell 3 hides it too, and the move on to cell 2
    // clears it, as its digit changes there.
    cam.MoveTo(FourCells::InCell(1));
    h.Step();
    EXPECT_EQ(ForcedOff(s.boxes), "011101");
    EXPECT_EQ(s.scene->activeVisibleSet, s.area->visibleSetHolders[1].visibleSetReverse);
    cam.MoveTo(FourCells::InCell(3));
    h.Step();
    EXPECT_EQ(ForcedOff(s.boxes), "111111");
    cam.MoveTo(FourCells::InCell(2));
    h.Step();
    EXPECT_EQ(ForcedOff(s.boxes), "000000");
}

TEST(Culler, LeavingEveryAreaShowsEverythingOnce) {
    Engine::Testing::Harness h;
    FourCells s;
    CullingCamera cam(FourCells::InCell(3));
    h.Step();
    ASSERT_EQ(ForcedOff(s.boxes), "111111");
    cam.MoveTo({-10, 1, 2.5f});
    h.Step();
    EXPECT_EQ(cam.culler->activeCullingAreaIndex(), -1);
    EXPECT_EQ(ForcedOff(s.boxes), "000000");
    EXPECT_EQ(s.scene->activeVisibleSet, s.scene->allVisibleVisibleSet);
    // Outside, nothing is reset again.
    s.boxes[2]->forceRenderingOff = true;
    h.Step(3);
    EXPECT_EQ(ForcedOff(s.boxes), "001000");
}

TEST(Culler, AdditiveCullersFollowTheSameCellsInTheirOrder) {
    Engine::Testing::Harness h;
    auto base = Row("Base", 2);
    auto extra = Row("Extra", 3);
    auto more = Row("More", 1);
    CullingArea* a0 = Area("A0", {0, 0, 0}, {10, 4, 5}, {5, 4}, {2, 1, 1}, {"10", "01"});
    // Starts at z = 20, so the path's point at z = 22.5 is in this area and the one at z = 50 in
    // neither.
    CullingArea* a1 = Area("A1", {0, 0, 20}, {5, 4, 5}, {5, 4}, {1, 1, 1}, {"11"});
    SceneCullerOver({a0, a1}, base);
    CullingCamera cam({2.5f, 1, 2.5f});
    h.Step();
    // Announced after the camera's culler woke, as the race's scene loads after the base track.
    Korvanta::SceneCullerAdditive* first = AdditiveCullerOver({{"100", "011"}, {"111"}}, extra);
    Korvanta::SceneCullerAdditive* second = AdditiveCullerOver({{"0", "1"}, {"0"}}, more);
    ASSERT_EQ(cam.culler->additiveCullers.size(), 2u);
    EXPECT_EQ(cam.culler->additiveCullers[0].Get(), first);
    EXPECT_EQ(cam.culler->additiveCullers[1].Get(), second);

    struct Step {
        Vector3 at;
        const char* base;
        const char* extra;
        const char* more;
    } path[] = {
        {{2.5f, 1, 2.5f}, "10", "100", "0"},
        {{7.5f, 1, 2.5f}, "01", "011", "1"},
        {{2.5f, 1, 22.5f}, "11", "111", "0"},
        {{2.5f, 1, 50}, "00", "000", "0"},
    };
    for (const Step& p : path) {
        cam.MoveTo(p.at);
        h.Step();
        EXPECT_EQ(ForcedOff(base), p.base) << p.at;
        EXPECT_EQ(ForcedOff(extra), p.extra) << p.at;
        EXPECT_EQ(ForcedOff(more), p.more) << p.at;
    }
}

TEST(Culler, AnotherCameraSeesTheBaseSceneUnculledAndTheAdditiveSceneAsCulled) {
    Engine::Testing::Harness h;
    FourCells s;
    auto extra = Row("Extra", 2);
    CullingCamera cam(FourCells::InCell(1), "Main Camera", 0.0f);
    h.Step();
    AdditiveCullerOver({{"00", "10", "00", "00"}}, extra);
    CullingCamera other({-50, 1, 0}, "Mirror Camera", 1.0f);  // renders after the culler's camera
    // Its own culler is put to sleep, so any culling seen comes from the main camera's.
    other.culler->GetSceneObject()->SetActive(false);
    auto* probe = Engine::SceneObject::Create("Probe")->AddComponent<RenderProbe>();
    probe->watched = s.boxes;
    probe->watched.insert(probe->watched.end(), extra.begin(), extra.end());
    // Two frames, because showing the base scene to the second camera must not keep the first from
    // culling it again in the next frame.
    for (int frame = 0; frame < 2; ++frame) {
        h.Step();
        EXPECT_EQ(probe->seen["Main Camera"], "011100" "10") << "frame " << frame;
        EXPECT_EQ(probe->seen["Mirror Camera"], "000000" "10") << "frame " << frame;
    }
    EXPECT_EQ(cam.culler->activeCullingAreaIndex(), 0);
}

TEST(Culler, SleepsWithoutASceneCullerAndWakesWithOne) {
    Engine::Testing::Harness h;
    auto boxes = Row("Box", 2);
    CullingCamera cam({2.5f, 1, 2.5f});
    // Its own object goes inactive; the camera above it keeps rendering.
    EXPECT_FALSE(cam.culler->GetSceneObject()->ActiveSelf());
    h.Step();
    EXPECT_EQ(cam.camera->RenderCount(), 1);

    CullingArea* area = Area("Area", {0, 0, 0}, {5, 4, 5}, {5, 4}, {1, 1, 1}, {"01"});
    Korvanta::SceneCuller* scene = SceneCullerOver({area}, boxes);
    EXPECT_TRUE(cam.culler->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(cam.culler->sceneCuller.Get(), scene);
    EXPECT_EQ(Korvanta::SceneCuller::Instance(), scene);
    h.Step();
    EXPECT_EQ(ForcedOff(boxes), "01");

    Engine::Destroy(scene->GetSceneObject());
    h.Step();
    EXPECT_FALSE(cam.culler->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Korvanta::SceneCuller::Instance(), nullptr);
    h.Step();
    // One frame before the scene culler came, one with it, one in which it went and one after: the
    // camera rendered in all four.
    EXPECT_EQ(cam.camera->RenderCount(), 4);
}

TEST(Culler, AnySceneCullerDestroyedClearsTheInstanceButOnlyItsOwnSendsTheCullerToSleep) {
    Engine::Testing::Harness h;
    auto boxes = Row("Box", 1);
    Korvanta::SceneCuller* older = SceneCullerOver({}, boxes);
    CullingCamera cam({0, 1, 0});
    Korvanta::SceneCuller* newer = SceneCullerOver({}, boxes);
    EXPECT_EQ(Korvanta::SceneCuller::Instance(), newer);
    EXPECT_EQ(cam.culler->sceneCuller.Get(), newer);
    Engine::Destroy(older->GetSceneObject());
    h.Step();
    EXPECT_EQ(Korvanta::SceneCuller::Instance(), nullptr);
    EXPECT_TRUE(cam.culler->GetSceneObject()->ActiveSelf());
}

TEST(Culler, RenderersAreasAndAdditiveCullersDestroyedMeanwhileAreSkipped) {
    Engine::Testing::Harness h;
    FourCells s;
    auto extra = Row("Extra", 1);
    CullingCamera cam(FourCells::InCell(0));
    h.Step();
    auto* additive = AdditiveCullerOver({{"1", "1", "1", "1"}}, extra);
    h.Step();
    Engine::Destroy(s.boxes[1]->GetSceneObject());
    Engine::Destroy(additive->GetSceneObject());
    h.Step();
    // Box 1, now destroyed, has digit 1 in cells 0, 1 and 3 and digit 0 in cell 2, so this route
    // makes it due for a change on the way into cell 2 and out again. Ending in cell 0 leaves box
    // 0 hidden for the check below.
    for (int cell : {1, 3, 2, 0}) {
        cam.MoveTo(FourCells::InCell(cell));
        h.Step();
    }
    EXPECT_TRUE(s.boxes[0]->forceRenderingOff);
    // The camera does not move after this; losing its area is enough to show the boxes again.
    Engine::Destroy(s.area->GetSceneObject());
    h.Step(2);
    EXPECT_EQ(cam.culler->activeCullingAreaIndex(), -1) << "no area is left to be in";
    EXPECT_FALSE(s.boxes[0]->forceRenderingOff);
}

TEST(Culler, TheEditorPreviewRemovesItselfWhileTheGameRuns) {
    Engine::Testing::Harness h;
    CullingCamera cam({0, 1, 0});
    // Held by a Ref, as the component is gone after the step and a plain pointer could not tell.
    Engine::Ref<Korvanta::Culling::CullerEditorPreview> preview(
        cam.camera->GetSceneObject()->AddComponent<Korvanta::Culling::CullerEditorPreview>());
    h.Step();
    EXPECT_FALSE(preview);
}

}  // namespace CullingTest
