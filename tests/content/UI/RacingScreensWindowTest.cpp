// The racing scene's screens as the player sees them in a window of the size of the pictures in
// docs/ (fresh copies land in build/screenshots/): the HUD during a race with its repair warning and
// out-of-bounds countdown, the pause over it, the lost race with its extra chance, the finish's celebration, the win views, and free roam's ad
// break; each picture is checked for one thing it must show, and the buttons are worked by the
// mouse and by touch through the window's own event queue.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "content/UI/RacingScreens.h"
#include "engine/Core/Color.h"
#include "engine/Rendering/Window.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/FrameGrab.h"
#include "engine/Testing/UIDriver.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScreenGraph.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Helper/GameEventNameStrings.h"
#include "korvanta/ScriptableObjects/RemoteConfigBaseSO.h"
#include "korvanta/ScriptableObjects/RemoteConfigHolderSO.h"
#include "tests/Support/GameRace.h"
#include "tests/Support/TestDataDirectory.h"

namespace {

using Engine::Rect;
using Engine::Vector2;
using Engine::Testing::FrameGrab;
using Engine::Testing::UIDriver;
using Korvanta::EventManager;
using RaceTesting::GameRace;
using Screens = Content::RacingScreens;

constexpr Engine::Color Go{0.30f, 0.74f, 0.36f, 1.0f};
constexpr Engine::Color Accent{0.98f, 0.62f, 0.12f, 1.0f};
constexpr Engine::Color Gold{1.0f, 0.80f, 0.18f, 1.0f};
constexpr Engine::Color Danger{0.88f, 0.22f, 0.20f, 1.0f};

class RacingScreensShot : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!FrameGrab::OpenTestWindow(960, 540, error)) GTEST_SKIP() << "no window: " << error;
    }
    void TearDown() override { Engine::Window::Close(); }

    void StartRacing(const std::string& raceId, double seconds) {
        ASSERT_TRUE(game.Start(raceId));
        GameRace::SkipIntro();
        harness.SetFrameDelta(0.2);  // few drawn frames: the physics keeps its fixed step
        harness.StepSeconds(seconds);
        harness.ResetFrameDelta();
        harness.Step(3);
    }

    void Shoot(const std::string& name) {
        ASSERT_TRUE(frame.Grab());
        const auto dir = std::filesystem::path(KORVANTA_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(frame.Save(dir / name, error)) << error;
    }

    static Rect ScreenRect(const std::string& path) {
        Engine::SceneObject* o = UIDriver::Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<Engine::RectTransform>()->WorldRect() : Rect{};
    }
    // The pixel at a share across and up an object's rectangle.
    FrameGrab::Rgb At(const std::string& path, float across = 0.5f, float up = 0.5f) const {
        const Rect r = ScreenRect(path);
        return frame.At(static_cast<int>(r.x + r.width * across), frame.Height() - 1 - static_cast<int>(r.y + r.height * up));
    }
    // Pixels of the colour along the middle line of an object's rectangle.
    int CountAlong(const std::string& path, const Engine::Color& colour, int tolerance) const {
        const Rect r = ScreenRect(path);
        int n = 0;
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
            if (frame.At(x, frame.Height() - 1 - static_cast<int>(r.y + r.height * 0.5f)).Near(colour, tolerance)) ++n;
        return n;
    }

    // A click of the left mouse button, or a tap of a finger, at the centre of an object, through
    // SDL's queue as the window's devices would deliver it.
    void Click(const std::string& path) {
        const Rect r = ScreenRect(path);
        int w = 0, h = 0;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        SDL_GetWindowSize(window, &w, &h);
        const int x = static_cast<int>(r.x + r.width * 0.5f), y = h - 1 - static_cast<int>(r.y + r.height * 0.5f);
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.windowID = SDL_GetWindowID(window);
        move.motion.x = x;
        move.motion.y = y;
        SDL_PushEvent(&move);
        SDL_Event e{};
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.type = SDL_MOUSEBUTTONDOWN;
        SDL_PushEvent(&e);
        harness.Step();
        e.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&e);
        harness.Step();
    }
    void Tap(const std::string& path) {
        const Rect r = ScreenRect(path);
        int w = 0, h = 0;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        SDL_GetWindowSize(window, &w, &h);
        SDL_Event e{};
        e.tfinger.windowID = SDL_GetWindowID(window);
        e.tfinger.fingerId = 7;
        e.tfinger.x = (r.x + r.width * 0.5f) / static_cast<float>(w);
        e.tfinger.y = 1.0f - (r.y + r.height * 0.5f) / static_cast<float>(h);
        e.type = SDL_FINGERDOWN;
        SDL_PushEvent(&e);
        harness.Step();
        e.type = SDL_FINGERUP;
        SDL_PushEvent(&e);
        harness.Step();
    }

    Engine::Testing::Harness harness;
    GameRace game{harness, TestSupport::TestDataDirectory("RacingScreensShot")};
    FrameGrab frame;
};

TEST_F(RacingScreensShot, EveryScreenOfARaceShowsAndItsButtonsWorkByMouseAndTouch) {
    StartRacing("Beginner_1", 6);
    Shoot("race-hud.png");
    EXPECT_TRUE(At("RacingCanvas/InRace/NitroButton", 0.15f).Near(Accent, 14)) << "the orange nitro button";

    // The pause: touched open, then the race behind it is dimmed and its panel's resume is green.
    const FrameGrab::Rgb cornerInRace = frame.At(frame.Width() - 20, frame.Height() / 2);
    Tap("RacingCanvas/InRace/PauseButton");
    ASSERT_EQ(UIDriver::CurrentNode(), Screens::PauseNode);
    harness.Step(30);  // the panel's entrance, on unscaled time
    Shoot("race-pause.png");
    EXPECT_TRUE(At("RacingCanvas/Pause/Panel/ResumeButton", 0.1f).Near(Go, 12)) << "the green resume button";
    EXPECT_LT(frame.At(frame.Width() - 20, frame.Height() / 2).Brightness() * 2, cornerInRace.Brightness()) << "the race dimmed";
    Click("RacingCanvas/Pause/Panel/ResumeButton");
    ASSERT_EQ(UIDriver::CurrentNode(), Screens::ResumedNode);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    // A wreck's repair warning, then a zone's countdown over it, which takes its place.
    harness.StepSeconds(2.2);  // past the warning's first cooldown
    EventManager::VehicleDamaged();
    harness.StepSeconds(1.2);
    Shoot("race-warning.png");
    EXPECT_EQ(UIDriver::Text("RacingCanvas/InRace/WarningPanel/Panel/Timer"), "9");
    EXPECT_TRUE(At("RacingCanvas/InRace/WarningPanel/Panel", 0.05f).Near(Danger, 12)) << "the red warning";
    EventManager::OutOfBoundaries(2, true, 0.0f);
    harness.Step(20);
    Shoot("race-out-of-bounds.png");
    EXPECT_FALSE(UIDriver::IsCanvasEnabled("RacingCanvas/InRace/WarningPanel/Panel"));
    EXPECT_TRUE(At("RacingCanvas/InRace/OutOfBoundsPanel/Panel/RestartButton", 0.1f).Near(Go, 12)) << "the green way back";
    EventManager::OutOfBoundaries(2, false, 0.0f);  // back inside before the countdown ends
    harness.Step(2);

    // A lost race offers the extra chance for 5 s; the extra chance gives the race back.
    EventManager::RaceFinish(false, Korvanta::RaceFinishType::FailRepair);
    harness.Step(10);
    Shoot("race-lose.png");
    ASSERT_EQ(UIDriver::CurrentNode(), Screens::RaceLoseNode);
    const FrameGrab::Rgb extraChance = At("RacingCanvas/RaceLose/Panel/ExtraChanceButton", 0.1f);
    // (The mouse still stands where the resume was, over it: its hover tint darkens it a little.)
    EXPECT_TRUE(extraChance.Near(Go, 20)) << "the green extra chance " << extraChance.r << "," << extraChance.g << "," << extraChance.b;
    EXPECT_GT(CountAlong("RacingCanvas/RaceLose/Panel/Title", Danger, 30), 20) << "the red words";
    EventManager::Respawn(true);
    harness.Step(5);
    ASSERT_EQ(UIDriver::CurrentNode(), Screens::InRaceNode);

    // The finish's celebration while time runs at 0.01, then the win.
    EventManager::RaceObjectiveCompleted();
    EventManager::RaceFinish(true, Korvanta::RaceFinishType::Win);
    harness.StepSeconds(1.0);
    Shoot("race-prewin.png");
    EXPECT_GT(CountAlong("RacingCanvas/PreWin/Title", Gold, 30), 30) << "the golden \"FINISH!\"";
    harness.StepSeconds(2.2);
    harness.Step(20);
    ASSERT_EQ(UIDriver::CurrentNode(), Screens::RaceWinNode);
    Shoot("race-win.png");
    EXPECT_TRUE(At("RacingCanvas/RaceWin/Panel/NextButton", 0.1f).Near(Go, 12)) << "the green next button";
    EXPECT_TRUE(At("RacingCanvas/RaceWin/Panel/Stars/Star[1]", 0.5f, 0.4f).Near(Gold, 30)) << "the big middle star";

    // The view after the game's last race, as the race flow opens it.
    Engine::ScreenGraph::SendGameEvent(Korvanta::Helper::GameEventNameStrings::OnLastRaceWin);
    harness.Step(20);
    Shoot("race-last-win.png");
    ASSERT_EQ(UIDriver::CurrentNode(), Screens::LastRaceWinNode);
    EXPECT_TRUE(At("RacingCanvas/LastRaceWin/Panel/StartOverButton", 0.1f).Near(Accent, 12)) << "the orange start over";
    const int loads = game.racingLoads;
    Click("RacingCanvas/LastRaceWin/Panel/StartOverButton");
    EXPECT_EQ(UIDriver::CurrentNode(), Screens::EmptyNode);
    ASSERT_TRUE(game.StepUntil([&] { return game.racingLoads > loads; }, 600));
    EXPECT_EQ(GameRace::ActiveRaceId(), "Beginner_1") << "started over from the first race";
}

TEST_F(RacingScreensShot, FreeRoamsAdBreakShowsItsCountdownOverTheRace) {
    ASSERT_TRUE(game.Boot());
    harness.StepSeconds(1.5);  // the remote values have come; a shorter interval for the picture
    Korvanta::RemoteConfigBaseSO* interval = nullptr;
    ASSERT_TRUE(GameRace::Globals()->RemoteConfigHolder()->TryGetByKey("free_roam_adbreak", interval));
    interval->SetValue("5");
    StartRacing("FreeRoam_1", 4);
    ASSERT_TRUE(game.StepUntil([] { return UIDriver::Text("RacingCanvas/InRace/AdBreakPanel/Panel/Timer") == "2"; }, 600));
    harness.Step(2);
    Shoot("race-adbreak.png");
    EXPECT_TRUE(UIDriver::IsCanvasEnabled("RacingCanvas/InRace/AdBreakPanel/Panel"));
    EXPECT_GT(CountAlong("RacingCanvas/InRace/AdBreakPanel/Panel/Title", Accent, 30), 30) << "the orange \"AD BREAK IN\"";
    EXPECT_GT(CountAlong("RacingCanvas/InRace/AdBreakPanel/Panel/Timer", {0.96f, 0.97f, 0.99f, 1}, 20), 8) << "the white 2";
}

}  // namespace
