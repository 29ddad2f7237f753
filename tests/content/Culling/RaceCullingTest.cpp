#include <gtest/gtest.h>

#include <string>

#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Renderer.h"
#include "engine/Testing/Harness.h"
#include "korvanta/CustomCulling/Culler.h"
#include "korvanta/CustomCulling/SceneCuller.h"
#include "tests/Support/GameRace.h"
#include "tests/Support/TestDataDirectory.h"

namespace {

using RaceTesting::GameRace;

// The culler of the camera the race is seen through.
Korvanta::Culler* MainCameraCuller() {
    Engine::Camera* main = Engine::Camera::Main();
    return main ? main->GetSceneObject()->GetComponentInChildren<Korvanta::Culler>(true) : nullptr;
}

}  // namespace

// A race started as a race card starts it: the racing scene's camera wakes once the base track's
// scene culler is there and forces off what the chase camera's cell hides; back in the main menu,
// the garage's camera culls by the garage's cells.
TEST(RaceCulling, TheRaceCameraCullsByItsTracksCellsAndTheGaragesCameraByItsOwn) {
    Engine::Testing::Harness harness;
    GameRace game(harness, TestSupport::TestDataDirectory("RaceCulling"));
    ASSERT_TRUE(game.Start("Beginner_1"));
    GameRace::SkipIntro();
    harness.Step(30);

    Korvanta::Culler* culler = MainCameraCuller();
    ASSERT_NE(culler, nullptr) << "the race's camera carries a culler";
    EXPECT_TRUE(culler->GetSceneObject()->ActiveInHierarchy());
    Korvanta::SceneCuller* track = culler->sceneCuller.Get();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track, Korvanta::SceneCuller::Instance());
    EXPECT_EQ(track->GetSceneObject()->GetScene().Name(), GameRace::Race("Beginner_1")->BaseSceneName());
    EXPECT_GE(culler->activeCullingAreaIndex(), 0) << "the chase camera rides inside the track's cells";
    ASSERT_TRUE(track->activeVisibleSet);
    ASSERT_EQ(track->activeVisibleSet->size(), track->renderers.size());
    int forcedOff = 0;
    for (size_t i = 0; i < track->renderers.size(); ++i) {
        const Engine::Renderer* r = track->renderers[i].Get();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->forceRenderingOff, (*track->activeVisibleSet)[i] != 0) << r->GetSceneObject()->GetName();
        forcedOff += r->forceRenderingOff ? 1 : 0;
    }
    ::testing::Test::RecordProperty("Beginner_1_renderers_forced_off", forcedOff);

    GameRace::Scenes()->LoadMainScene();
    ASSERT_TRUE(game.StepUntil([] {
        Korvanta::SceneCuller* instance = Korvanta::SceneCuller::Instance();
        return instance && instance->GetSceneObject()->GetScene().Name() == Content::GarageSceneKey;
    }));
    harness.Step(3);
    Korvanta::Culler* garage = MainCameraCuller();
    ASSERT_NE(garage, nullptr);
    EXPECT_TRUE(garage->GetSceneObject()->ActiveInHierarchy());
    EXPECT_EQ(garage->sceneCuller.Get(), Korvanta::SceneCuller::Instance());
    EXPECT_GE(garage->activeCullingAreaIndex(), 0) << "the garage's camera is inside the hall's cells";
}
