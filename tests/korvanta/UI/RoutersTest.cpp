/*
 * Checks how the two UI routers drive their view controllers, first with hand-made views and then
 * on the real racing screens. In the first half, recording controllers write into one shared log,
 * so a single comparison covers which calls a router made, in what order, and that it made no
 * others. The second half boots the game, sends events or button presses through the screen graph
 * and the UI driver, and reads the outcome from the controllers that the router hands out. Both
 * halves depend on SetUp having finished, since the tests use its pointers unchecked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/UI/RacingScreens.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/UIDriver.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScreenGraph.h"
#include "engine/UI/View.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Helper/GameEventNameStrings.h"
#include "korvanta/ScriptableObjects/GeneralProjectSettingsSO.h"
#include "korvanta/UI/CinematicViewController.h"
#include "korvanta/UI/InRaceViewController.h"
#include "korvanta/UI/MainMenuUIController.h"
#include "korvanta/UI/RacingUIController.h"
#include "tests/Support/HubRecorder.h"
#include "tests/Support/StartupFixture.h"

namespace {

using Engine::View;
using Engine::ViewMessageType;
using Korvanta::ViewController;

// A view controller that writes down every call it gets, named after its view.
struct Recorder : ViewController {
    // One log for all recorders, so calls on different views keep their relative order. Note uses
    // the pointer without a check, so it has to be set before a recorder gets its first call.
    static inline std::vector<std::string>* calls = nullptr;
    void Note(const char* what) { calls->push_back(GetSceneObject()->GetName() + "." + what); }
    // Init, Show and Hide also run the base version, which keeps the state that IsShown reports;
    // Run and UpdateInit only log. An entry is written after the base call, for example
    // "Pause.Init".
    void Init() override { ViewController::Init(); Note("Init"); }
    void Run() override { Note("Run"); }
    void UpdateInit(float) override { Note("UpdateInit"); }
    void Show() override { ViewController::Show(); Note("Show"); }
    void Hide() override { ViewController::Hide(); Note("Hide"); }
};

class Routers : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test runs on a new fixture object with its own vector, so the static pointer is
        // aimed again here, before a view can be made.
        Recorder::calls = &calls;
        canvas = Engine::DefaultControls::CreateCanvas("Canvas");
    }
    // The name goes to the scene object, which is where Note reads it. The views are kept in the
    // order they are made, so views[0] belongs to the first MakeView call of a test.
    Recorder* MakeView(const char* name) {
        Engine::SceneObject* o = Engine::DefaultControls::CreateRect(name, canvas->GetTransform())->GetSceneObject();
        views.push_back(o->AddComponent<View>());
        return o->AddComponent<Recorder>();
    }

    Engine::Testing::Harness h;
    std::vector<std::string> calls;
    Engine::Canvas* canvas = nullptr;
    std::vector<View*> views;
};

TEST_F(Routers, TheRacingRouterInitialisesRunsAndStepsItsViewsInTheirOrder) {
    auto* router = Engine::SceneObject::Create("RacingUI")->AddComponent<Korvanta::RacingUIController>();
    // Made in the reverse of the expected order, and the fields below are filled in yet another
    // sequence than creation, so a router that followed creation order would fail.
    Recorder* pause = MakeView("Pause");
    Recorder* lose = MakeView("Lose");
    Recorder* lastWin = MakeView("LastWin");
    Recorder* win = MakeView("Win");
    Recorder* preWin = MakeView("PreWin");
    router->preWinViewController = preWin;
    router->raceWinViewController = win;
    router->lastRaceWinViewController = lastWin;
    router->raceLoseViewController = lose;
    router->pauseViewController = pause;
    // No in-race view in this scene: the others are still set up and stepped.
    router->Init();
    EXPECT_TRUE(router->IsInit());
    EXPECT_EQ(calls, (std::vector<std::string>{"PreWin.Init", "Win.Init", "LastWin.Init", "Lose.Init", "Pause.Init"}));
    // Emptied between the phases, so each comparison holds the calls of one phase alone.
    calls.clear();
    router->Run();
    EXPECT_EQ(calls, (std::vector<std::string>{"PreWin.Run", "Win.Run", "LastWin.Run", "Lose.Run", "Pause.Run"}));
    calls.clear();
    // The whole log is compared, so this also shows that the other four views get no step.
    router->UpdateInit(0.02f);
    EXPECT_EQ(calls, std::vector<std::string>{"Lose.UpdateInit"}) << "the lose view is stepped although it is hidden";
}

TEST_F(Routers, TheMainMenuRouterInitialisesAndRunsItsFiveViewsInOrder) {
    auto* router = Engine::SceneObject::Create("MainMenuUI")->AddComponent<Korvanta::MainMenuUIController>();
    router->settingsViewController = MakeView("Settings");
    router->challengeModeViewController = MakeView("Levels");
    router->raceModesViewController = MakeView("Modes");
    router->garageViewController = MakeView("Garage");
    router->mainMenuViewController = MakeView("Menu");
    router->Init();
    router->Run();
    // The log is not cleared between Init and Run, so this one list also proves that the last Init
    // comes before the first Run.
    EXPECT_EQ(calls, (std::vector<std::string>{"Menu.Init", "Garage.Init", "Modes.Init", "Levels.Init", "Settings.Init", "Menu.Run",
                                               "Garage.Run", "Modes.Run", "Levels.Run", "Settings.Run"}));
}

TEST_F(Routers, ViewMessagesShowAndHideTheViewsControllersWhileTheRouterIsEnabled) {
    // This router gets no Init and no view fields: it has to reach the controller through the view
    // named in the message, and being enabled is enough for that.
    auto* router = Engine::SceneObject::Create("RacingUI")->AddComponent<Korvanta::RacingUIController>();
    Recorder* hud = MakeView("Hud");
    Engine::SceneObject* bare = Engine::DefaultControls::CreateRect("Bare", canvas->GetTransform())->GetSceneObject();
    View* withoutController = bare->AddComponent<View>();

    views[0]->Show();
    // A repeated Show must leave no second entry. The next two lines must leave none either: a
    // view without a controller, and a message value that is neither show nor hide.
    views[0]->Show();
    withoutController->Show();
    View::OnViewMessage.Invoke(static_cast<ViewMessageType>(3), views[0]);
    views[0]->Hide();
    EXPECT_EQ(calls, (std::vector<std::string>{"Hud.Show", "Hud.Hide"}));
    EXPECT_FALSE(hud->IsShown());

    router->GetSceneObject()->SetActive(false);
    views[0]->Show();
    // The log still holds the two entries from above, so an unchanged size means the last Show did
    // not reach the controller.
    EXPECT_EQ(calls.size(), 2u) << "a disabled router routes nothing";
}

// The racing scene of the content, entered as the start scene: its graph, views and router.
class RacingScreensTest : public StartupTests::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        // Set before Boot, so that the start already finds the chosen scene.
        Engine::Resources::Load<Korvanta::GeneralProjectSettingsSO>("GeneralProjectSettingsSO")->SetStartSceneIdForPlayHelper(2);  // "Racing"
        Boot();
        // The graph may not exist during the first steps, hence the null test before HasEntered. A
        // failed ASSERT in SetUp makes gtest skip the test body, which is what lets the tests use
        // inRace and cinematic unchecked.
        ASSERT_TRUE(StepUntil([] { return Engine::ScreenGraph::Active() && Engine::ScreenGraph::Active()->HasEntered(); }, 30));
        auto* router = Engine::FindObjectOfType<Korvanta::RacingUIController>();
        ASSERT_NE(router, nullptr);
        inRace = router->InRaceViewController();
        cinematic = router->CinematicViewController();
        ASSERT_NE(inRace, nullptr);
        ASSERT_NE(cinematic, nullptr);
    }
    Korvanta::InRaceViewController* inRace = nullptr;
    Korvanta::CinematicViewController* cinematic = nullptr;
};

TEST_F(RacingScreensTest, TheRaceFlowsEventsMoveBetweenTheHudTheResultsAndNothing) {
    using Names = Korvanta::Helper::GameEventNameStrings;
    using Engine::Testing::UIDriver;
    EXPECT_EQ(UIDriver::CurrentNode(), Content::RacingScreens::StartNode);
    EXPECT_TRUE(inRace->IsShown());
    EXPECT_TRUE(cinematic->IsShown());
    // One event, the node it must lead to, and whether the HUD and the cinematic view are shown
    // there.
    struct Step {
        std::string_view event;
        const char* node;
        bool hud, intro;
    };
    // The rows build on each other, each starting from the node the previous one reached. The
    // extra chance is sent from the lose screen and brings back the HUD but not the intro, which
    // is shown only at the start.
    const Step steps[] = {
        {Names::OnRaceLose, Content::RacingScreens::RaceLoseNode, false, false},
        {Names::OnExtraChance, Content::RacingScreens::InRaceNode, true, false},
        {Names::OnRacePreWin, Content::RacingScreens::PreWinNode, false, false},
        {Names::OnRaceWin, Content::RacingScreens::RaceWinNode, false, false},
        {Names::OnEmptyState, Content::RacingScreens::EmptyNode, false, false},
    };
    for (const Step& s : steps) {
        // No frame is stepped before the checks, so the change of node and views has to be
        // complete when the call returns.
        Engine::ScreenGraph::SendGameEvent(s.event);
        EXPECT_EQ(UIDriver::CurrentNode(), s.node) << s.event;
        EXPECT_EQ(inRace->IsShown(), s.hud) << s.event;
        EXPECT_EQ(cinematic->IsShown(), s.intro) << s.event;
    }
}

TEST_F(RacingScreensTest, TheHudCanvasCanBeSwitchedOffAndTheSkipButtonAsksToSkipTheIntro) {
    using Engine::Testing::UIDriver;
    inRace->SetCanvasVisibility(false);
    EXPECT_FALSE(inRace->canvas->Enabled());
    EXPECT_TRUE(UIDriver::IsViewShown("InRace")) << "hidden by its canvas, the view stays shown";
    inRace->SetCanvasVisibility(true);
    EXPECT_TRUE(inRace->canvas->Enabled());

    HubTesting::HubRecorder hub;
    EXPECT_FALSE(UIDriver::Press("RacingCanvas/Cinematic/SkipButton")) << "under the loading popup";
    // The race's popup goes once its track is announced; then the skip button can be tapped.
    Korvanta::EventManager::AdditiveTrackSceneLoaded(nullptr);
    // The result is kept so that a failed press can print its reason.
    const auto pressed = UIDriver::Press("RacingCanvas/Cinematic/SkipButton");
    EXPECT_TRUE(pressed) << pressed.reason;
    // The recorder was there for both presses, so a count of one also shows that the refused press
    // raised nothing.
    EXPECT_EQ(hub.Count("SkipCinematic"), 1);

    cinematic->SetCanvasVisibility(false);
    EXPECT_FALSE(UIDriver::IsCanvasEnabled("RacingCanvas/Cinematic/SkipButton"));
}

}  // namespace
