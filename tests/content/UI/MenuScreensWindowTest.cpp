// The main menu's screens drawn in a window over the showroom: one picture of each (kept beside the
// build for docs/), each checked for something it must show, and a real mouse click and finger tap through SDL.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "content/UI/MenuStyle.h"
#include "engine/Rendering/Window.h"
#include "engine/Testing/FrameGrab.h"
#include "engine/Testing/UIDriver.h"
#include "engine/UI/RectTransform.h"
#include "tests/Support/StartupFixture.h"

namespace {

using Engine::Testing::FrameGrab;
using Engine::Testing::UIDriver;
using Content::MenuStyle;

// Path prefix of the mode cards; the tests append a category and then a child, as in
// "Beginner/RaceCount/Text". It is a plain char pointer, so it has to be wrapped in std::string
// before anything is added to it.
constexpr const char* Cards = "MainMenuCanvas/SelectMode/Cards/";

// Every test starts from a game booted into the main menu in a real window. Screens are reached
// with Press, Shoot then fills `frame`, and At and Count read that stored picture, so they tell
// what the last Shoot saw and not what is on the screen now. The two input tests at the end take
// no picture: they queue SDL events, step a frame and read the menu's current node.
class MenuShot : public StartupTests::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        std::string error;
        // GTEST_SKIP returns from SetUp, so a machine that cannot open a window neither boots the
        // game nor runs the test's body, and the test counts as skipped instead of failed.
        if (!FrameGrab::OpenTestWindow(960, 540, error)) GTEST_SKIP() << "no window: " << error;
        Boot();
        // Both conditions are needed: the menu's node can be current while a popup still lies over
        // it, and that popup would spoil the pictures and take the presses.
        ASSERT_TRUE(StepUntil([] { return UIDriver::CurrentNode() == "MainMenu" && UIDriver::ShownPopups().empty(); }, 120));
        harness.Step(40);  // the popup's fade-out and the menu's entry are over
    }
    // GoogleTest runs this after a skipped or failed SetUp too, so Close can be reached with no
    // window open.
    void TearDown() override { Engine::Window::Close(); }

    // Returns the outcome so that a test can stop with ASSERT_TRUE when a screen could not be
    // reached; the EXPECT here adds the driver's reason to the failure.
    static bool Press(const std::string& path) {
        const auto r = UIDriver::Press(path);
        EXPECT_TRUE(r) << r.reason;
        return r.ok;
    }

    // Lets the screen settle, then takes the frame and keeps it for the docs.
    void Shoot(const char* screenshotName, int frames = 45) {
        harness.Step(frames);
        // A failed assertion leaves Shoot alone, not the test that called it; nothing is saved
        // then.
        ASSERT_TRUE(frame.Grab());
        const auto dir = std::filesystem::path(KORVANTA_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        std::string error;
        // A picture that cannot be written is reported without ending the test, since the pixel
        // checks work on the frame in memory.
        EXPECT_TRUE(frame.Save(dir / screenshotName, error)) << error;
    }

    // Find's result and its RectTransform are used unchecked, so the path must name an existing UI
    // object.
    static Engine::Rect ScreenRect(const std::string& path) {
        return UIDriver::Find(path)->GetComponent<Engine::RectTransform>()->WorldRect();
    }

    // The pixel at a share across and up an object's rectangle (screen pixels from the bottom).
    FrameGrab::Rgb At(const std::string& path, float across = 0.5f, float up = 0.5f) const {
        const Engine::Rect r = ScreenRect(path);
        // Rectangles count up from the bottom while the frame's rows count down from the top,
        // hence the flip: in a frame 540 high, a point 100 up is read from row 540 - 1 - 100 =
        // 439.
        return frame.At(static_cast<int>(r.x + r.width * across), frame.Height() - 1 - static_cast<int>(r.y + r.height * up));
    }

    // Pixels of a label's rectangle that pass `test`: its glyphs, told from what is behind them.
    template <class Test>
    int Count(const std::string& path, Test test) const {
        // The scan keeps off the rectangle's border: with XMin 10 and XMax 20 it reads columns 11
        // to 19. An empty rectangle gives 0.
        const Engine::Rect r = ScreenRect(path);
        int n = 0;
        for (int y = static_cast<int>(r.YMin()) + 1; y < static_cast<int>(r.YMax()); ++y)
            for (int x = static_cast<int>(r.XMin()) + 1; x < static_cast<int>(r.XMax()); ++x)
                if (test(frame.At(x, frame.Height() - 1 - y))) ++n;
        return n;
    }
    int WhiteGlyphPixels(const std::string& path) const {
        // The bar is high, so softened glyph edges may fall below it; the tests therefore ask for
        // a minimum count and not an exact one.
        return Count(path, [](const FrameGrab::Rgb& p) { return p.Brightness() > 690; });
    }

    // SDL's own queue, drained by the window's pump at the next frame; `screen` from the bottom-left.
    static void PushMouse(Uint32 type, Engine::Vector2 screen) {
        // The window is the one whose GL context is current, so one must be open on this thread.
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_Event e{};
        e.type = type;
        // SDL's y runs down from the top: in a window 540 high, 100 from the bottom becomes 439.
        const int x = static_cast<int>(screen.x), y = h - 1 - static_cast<int>(screen.y);
        // SDL_Event is a union, so the member filled must be the one its type selects; button down
        // and button up share the second branch.
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window);
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(window);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        // SDL copies the event into its queue, so a local one will do.
        SDL_PushEvent(&e);
    }

    // A finger on the window's touch screen, as SDL reports it (0..1 of the window from its top-left).
    static void PushFinger(Uint32 type, Engine::Vector2 screen) {
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = SDL_GetWindowID(window);
        // Down and up carry the same touch and finger ids, which makes them one finger's tap.
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        // Fractions of the window, not pixels: in a 960 by 540 window the point (480, 135) becomes
        // (0.5, 0.75).
        e.tfinger.x = screen.x / static_cast<float>(w);
        e.tfinger.y = 1.0f - screen.y / static_cast<float>(h);
        e.tfinger.pressure = 1;
        SDL_PushEvent(&e);
    }

    FrameGrab frame;
};

TEST_F(MenuShot, TheMainMenuShowsTheGamesNameAndAGreenPlayButton) {
    // Five frames are enough here, as SetUp has already let the menu settle.
    Shoot("menu-main.png", 5);
    const int orange = Count("MainMenuCanvas/MainMenu/Title", [](const FrameGrab::Rgb& p) { return p.r > 200 && p.g > 110 && p.g < 190 && p.b < 90; });
    EXPECT_GT(orange, 200) << "the name in the accent colour";
    // Sampled near the left edge, because the middle of the button could hit a letter of its
    // label.
    EXPECT_TRUE(At("MainMenuCanvas/MainMenu/Buttons/PlayButton", 0.08f).Near(MenuStyle::Go, 12));
    EXPECT_GT(WhiteGlyphPixels("MainMenuCanvas/MainMenu/Buttons/PlayButton/Label"), 100) << "PLAY is written on it";
}

TEST_F(MenuShot, TheGarageShowsItsCardsAndTheUnlockButtonOfALockedVehicle) {
    ASSERT_TRUE(Press("MainMenuCanvas/MainMenu/Buttons/GarageButton"));
    ASSERT_TRUE(Press("MainMenuCanvas/Garage/NextButton"));
    ASSERT_TRUE(Press("MainMenuCanvas/Garage/NextButton"));  // the estate, two videos to go
    Shoot("menu-garage.png");
    const std::string card = "MainMenuCanvas/Garage/CardList/Viewport/Content/VehicleCard[0]";
    EXPECT_TRUE(At(card, 0.5f, 0.04f).Near(MenuStyle::CardColour, 14)) << "the first card's panel";
    EXPECT_TRUE(At("MainMenuCanvas/Garage/RewardedButton", 0.04f).Near(MenuStyle::Reward, 14)) << "the pink unlock button";
    // The text shows the count the label holds, the glyph pixels below show that it is really
    // drawn.
    EXPECT_EQ(UIDriver::Text("MainMenuCanvas/Garage/RewardedButton/AdCount"), "0/2");
    EXPECT_GT(WhiteGlyphPixels("MainMenuCanvas/Garage/RewardedButton/AdCount"), 40) << "its count is written";
}

TEST_F(MenuShot, TheSettingsPanelShowsItsRowsAndTheVersion) {
    ASSERT_TRUE(Press("MainMenuCanvas/MainMenu/SettingsButton"));
    Shoot("menu-settings.png");
    EXPECT_TRUE(At("MainMenuCanvas/Settings/Panel", 0.04f, 0.5f).Near(MenuStyle::PanelColour, 10)) << "the panel";
    EXPECT_GT(WhiteGlyphPixels("MainMenuCanvas/Settings/Panel/SoundsLabel"), 60) << "\"Sounds\"";
    // The version is held to a lower brightness than the white labels, so dimmer type counts as
    // well.
    EXPECT_GT(Count("MainMenuCanvas/Settings/Panel/Version", [](const FrameGrab::Rgb& p) { return p.Brightness() > 400; }), 15) << "the version";
}

TEST_F(MenuShot, TheModesShowEachCategoryAndAShutFreeRoamCard) {
    ASSERT_TRUE(Press("MainMenuCanvas/MainMenu/Buttons/PlayButton"));
    Shoot("menu-modes.png");
    EXPECT_GT(WhiteGlyphPixels(std::string(Cards) + "Beginner/RaceCount/Text"), 60) << "0/5 written";
    // Both cards are sampled at the same relative spot, so that the comparison is of like with
    // like.
    const FrameGrab::Rgb open = At(std::string(Cards) + "Beginner", 0.1f, 0.08f), shut = At(std::string(Cards) + "FreeRoam", 0.1f, 0.08f);
    EXPECT_TRUE(open.Near(MenuStyle::CardColour, 14)) << "an open card's panel";
    // The shut card must be darker by more than 40: against an open card of 200, 159 passes and
    // 160 does not.
    EXPECT_LT(shut.Brightness() + 40, open.Brightness()) << "the shut card darkened";
}

TEST_F(MenuShot, TheLevelMapShowsNumberedRaceCardsWithTheirPictures) {
    ASSERT_TRUE(Press("MainMenuCanvas/MainMenu/Buttons/PlayButton"));
    ASSERT_TRUE(Press(std::string(Cards) + "Beginner"));
    Shoot("menu-levels.png");
    const std::string first = "MainMenuCanvas/SelectLevel/LevelList/Viewport/Content/LevelColumn[0]/RaceCard[0]";
    EXPECT_EQ(UIDriver::Text(first + "/Number"), "1");
    EXPECT_GT(WhiteGlyphPixels(first + "/Number"), 30) << "its number is written";
    const FrameGrab::Rgb picture = At(first + "/Thumbnail");
    EXPECT_FALSE(picture.Near(MenuStyle::CardColour, 10)) << "the race's picture, drawn at start-up, covers the card";
    // Differing from the card's colour is not enough, since a black, undrawn picture would differ
    // too.
    EXPECT_GT(picture.Brightness(), 30);
}

TEST_F(MenuShot, AMouseClickOnPlayOpensTheModes) {
    const Engine::Vector2 play = ScreenRect("MainMenuCanvas/MainMenu/Buttons/PlayButton").Center();
    // Motion and press are queued together and handled in one step, the pointer being moved onto
    // the button first.
    PushMouse(SDL_MOUSEMOTION, play);
    PushMouse(SDL_MOUSEBUTTONDOWN, play);
    harness.Step();
    EXPECT_EQ(UIDriver::CurrentNode(), "MainMenu") << "not before the release";
    PushMouse(SDL_MOUSEBUTTONUP, play);
    harness.Step();
    EXPECT_EQ(UIDriver::CurrentNode(), "SelectMode");
}

TEST_F(MenuShot, AFingerTapOnGarageOpensTheGarage) {
    const Engine::Vector2 garage = ScreenRect("MainMenuCanvas/MainMenu/Buttons/GarageButton").Center();
    // No motion comes first: a finger's down event brings its own position.
    PushFinger(SDL_FINGERDOWN, garage);
    harness.Step();
    EXPECT_EQ(UIDriver::CurrentNode(), "MainMenu") << "not before the finger lifts";
    PushFinger(SDL_FINGERUP, garage);
    harness.Step();
    EXPECT_EQ(UIDriver::CurrentNode(), "Garage");
}

}  // namespace
