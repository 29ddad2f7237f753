/*
 * Registers culling bakes as in-memory resources, loads them into a base or an additive culler,
 * and judges the result mainly by which renderers a camera's position forces off after a frame
 * step. A base bake supplies renderer paths, stripped renderers and a cell grid with its sets. An
 * additive bake carries only its own renderers and sets, so it needs a loaded base scene whose
 * cells it matches. Scene objects are created before Load runs, because loading resolves the
 * bake's paths against them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "CullingFixture.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/CustomCulling/CullingBakeLoader.h"
#include "korvanta/CustomCulling/CullingBakeSO.h"

namespace CullingTest {

namespace {

using Json = nlohmann::json;
using Korvanta::CullingBakeLoader;

constexpr const char* kBaseAsset = "Culling/LoaderTestBase";
constexpr const char* kAdditiveAsset = "Culling/LoaderTestAdditive";

// Does not look at the asset's Fault(), so malformed content gets registered too and it is Load
// that has to refuse it. Resources takes ownership of the bake.
void AddBake(const std::string& name, const Json& content) {
    auto bake = std::make_unique<Korvanta::CullingBakeSO>();
    bake->LoadEditorValues(content);
    Engine::Resources::Add(name, std::move(bake));
}

// With the area unrotated at the origin, an identity matrix makes local and world coordinates
// equal, so the camera positions in these tests can be read directly as positions in the grid.
Json Identity() {
    const Engine::Matrix4x4 m = Engine::Matrix4x4::identity();
    return std::vector<float>(m.m, m.m + 16);
}

// A base scene as a builder leaves it before reading its bake: three crates and a lamp under
// "Props", a 10 x 4 x 5 m area of two cells, and the scene culler over the area.
struct BaseScene {
    // Members initialise in declaration order: props has to precede the boxes parented to it, and
    // area the culler that lists it.
    Engine::SceneObject* props = Engine::SceneObject::Create("Props");
    // This order is also the digit order in the sets and in ForcedOff: the first digit belongs to
    // Crate 0.
    std::vector<Engine::MeshRenderer*> crates{Box("Crate 0", {-2, 0, 30}, props->GetTransform()),
                                              Box("Crate 1", {0, 0, 30}, props->GetTransform()),
                                              Box("Crate 2", {2, 0, 30}, props->GetTransform())};
    Engine::MeshRenderer* lamp = Box("Lamp", {0, 3, 30}, props->GetTransform());
    // Starts with no sets and a zero grid, so the cells can come only from the bake. In x, 10 / 5
    // gives 2 cells; y (4 / 4) and z (5 / 5) give 1 each, matching the {2, 1, 1} in Bake().
    CullingArea* area = Area("Cells", {0, 0, 0}, {10, 4, 5}, {5, 4}, {0, 0, 0}, {});
    Korvanta::SceneCuller* culler = SceneCullerOver({area}, {});

    static Json Bake() {
        // A 1 hides the renderer at that position: cell 0 hides crate 0, cell 1 hides crates 1 and
        // 2. The lamp is listed as stripped and not as a renderer, so a set has three digits, not
        // four.
        return {{"renderers", {"Props/Crate 0", "Props/Crate 1", "Props/Crate 2"}},
                {"strippedRenderers", {"Props/Lamp"}},
                {"areas", {{{"maxSize", {2, 1, 1}}, {"worldToLocalMatrix", Identity()}, {"visibleSets", {"100", "011"}}}}}};
    }
};

}  // namespace

TEST(CullingBakeLoader, ABakeFillsTheScenesCullerAndTheCameraFollowsIt) {
    Engine::Testing::Harness h;
    BaseScene s;
    // Written the way the bake tool writes it, read back as the game reads it.
    auto written = std::make_unique<Korvanta::CullingBakeSO>();
    written->LoadEditorValues(BaseScene::Bake());
    ASSERT_EQ(written->Fault(), "");
    AddBake(kBaseAsset, written->ToJson());

    ASSERT_TRUE(CullingBakeLoader::Load(kBaseAsset, *s.culler));
    ASSERT_EQ(s.culler->renderers.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(s.culler->renderers[i].Get(), s.crates[i]);
    EXPECT_EQ(s.area->MaxSize(), Engine::Vector3Int(2, 1, 1));
    EXPECT_FALSE(s.lamp->Enabled()) << "seen from no cell: stripped as the bake left it";
    EXPECT_EQ(CullingBakeLoader::PathOf(*s.crates[2]->GetSceneObject()), "Props/Crate 2");

    // In x, 7.5 / 5 is 1.5, which falls in cell 1 with set "011"; after the move 2.5 / 5 is 0.5,
    // which falls in cell 0 with set "100".
    CullingCamera cam({7.5f, 1, 2.5f});
    h.Step();
    EXPECT_EQ(ForcedOff(s.crates), "011");
    cam.MoveTo({2.5f, 1, 2.5f});
    h.Step();
    EXPECT_EQ(ForcedOff(s.crates), "100");
}

TEST(CullingBakeLoader, ContentThatDoesNotFitIsRefusedWithOneErrorAndCullingOff) {
    struct Case {
        const char* what;
        // Gets the scene as well as the JSON, since a mismatch can also start on the scene's side,
        // as with the zero cell size.
        std::function<void(Json&, BaseScene&)> spoil;
    } cases[] = {
        {"a zero cell size", [](Json&, BaseScene& s) { s.area->divisionSize.x = 0; }},
        {"a set count other than the grid's", [](Json& j, BaseScene&) { j["areas"][0]["visibleSets"].push_back("000"); }},
        {"a box larger than its grid", [](Json& j, BaseScene&) {
             // The set list shrinks along with the grid, so 1 cell and 1 set still agree and the
             // only misfit left is the 10 m box, which needs two 5 m cells.
             j["areas"][0]["maxSize"] = {1, 1, 1};
             j["areas"][0]["visibleSets"] = {"100"};
         }},
        {"a set longer than the renderer list", [](Json& j, BaseScene&) { j["areas"][0]["visibleSets"][1] = "0110"; }},
        {"a renderer the scene lacks", [](Json& j, BaseScene&) { j["renderers"][1] = "Props/Crate 9"; }},
        {"a set that is not digits", [](Json& j, BaseScene&) { j["areas"][0]["visibleSets"][0] = "1x0"; }},
        {"sets for more areas than the scene has", [](Json& j, BaseScene&) { j["areas"].push_back(j["areas"][0]); }},
        {"a grid size that is not whole numbers", [](Json& j, BaseScene&) { j["areas"][0]["maxSize"] = {2, 1.5, 1}; }},
    };
    for (const Case& c : cases) {
        Engine::Testing::Harness h;
        Engine::Testing::LogCapture log;
        BaseScene s;
        Json bake = BaseScene::Bake();
        c.spoil(bake, s);
        AddBake(kBaseAsset, bake);
        EXPECT_FALSE(CullingBakeLoader::Load(kBaseAsset, *s.culler)) << c.what;
        // A total of 1 here and a count of 1 for the asset's name below mean that the sole error
        // is the one naming the asset.
        ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1) << c.what;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, kBaseAsset), 1) << c.what << ": the line names the asset";
        // The area was in this list before Load, so finding it empty shows that a refusal clears
        // the culler instead of leaving it as it was.
        EXPECT_TRUE(s.culler->cullingAreas.empty()) << c.what;
        EXPECT_TRUE(s.culler->renderers.empty()) << c.what;
        EXPECT_TRUE(s.lamp->Enabled()) << c.what << ": nothing stripped";
        // From this spot the unspoiled bake hides crates 1 and 2, so "000" cannot be the result of
        // standing in a cell that hides nothing.
        CullingCamera cam({7.5f, 1, 2.5f});
        h.Step();
        EXPECT_EQ(ForcedOff(s.crates), "000") << c.what << ": everything draws";
    }
}

TEST(CullingBakeLoader, AnAdditiveBakeMustFitTheBaseScenesCells) {
    // Has no grid or matrix of its own: the base area decides the cell. With one renderer each set
    // is one digit, showing the cone from cell 0 and hiding it from cell 1.
    const Json good = {{"renderers", {"Extras/Cone"}},
                       {"areas", {{{"visibleSets", {"0", "1"}}}}}};
    struct Case {
        const char* what;
        std::function<void(Json&)> spoil;
        bool loads;
    } cases[] = {
        {"fits", [](Json&) {}, true},
        {"sets for a cell the area does not have", [](Json& j) { j["areas"][0]["visibleSets"].push_back("1"); }, false},
        {"sets for fewer cells than the area has", [](Json& j) { j["areas"][0]["visibleSets"] = {"1"}; }, false},
        {"sets for two areas of one", [](Json& j) { j["areas"].push_back(j["areas"][0]); }, false},
        {"a set for two renderers of one", [](Json& j) { j["areas"][0]["visibleSets"][1] = "11"; }, false},
    };
    for (const Case& c : cases) {
        Engine::Testing::Harness h;
        BaseScene s;
        AddBake(kBaseAsset, BaseScene::Bake());
        ASSERT_TRUE(CullingBakeLoader::Load(kBaseAsset, *s.culler));
        // The camera culls a frame from cell 1 first, so the additive scene joins while base
        // culling is already active.
        CullingCamera cam({7.5f, 1, 2.5f});
        h.Step();

        // Created after the base load, so the counts below cover only the additive load and its
        // activation.
        Engine::Testing::LogCapture log;
        Engine::MeshRenderer* cone = Box("Cone", {4, 0, 30}, Engine::SceneObject::Create("Extras")->GetTransform());
        auto* o = Engine::SceneObject::Create("SceneCullerAdditive");
        // Stays inactive until Load has run, so the component does not wake before its lists are
        // set.
        o->SetActive(false);
        auto* additive = o->AddComponent<Korvanta::SceneCullerAdditive>();
        Json bake = good;
        c.spoil(bake);
        AddBake(kAdditiveAsset, bake);
        EXPECT_EQ(CullingBakeLoader::Load(kAdditiveAsset, *additive), c.loads) << c.what;
        o->SetActive(true);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, kAdditiveAsset), c.loads ? 0 : 1) << c.what;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.loads ? 0 : 1) << c.what;
        h.Step();
        EXPECT_EQ(cone->forceRenderingOff, c.loads) << c.what;
        EXPECT_EQ(ForcedOff(s.crates), "011") << c.what << ": the base scene culls either way";
    }
}

}  // namespace CullingTest
