#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/UI/LoadingProgressBar.h"
#include "engine/Rendering/Window.h"
#include "engine/Testing/FrameGrab.h"
#include "engine/Testing/UIDriver.h"
#include "engine/UI/Popup.h"
#include "engine/UI/RectTransform.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/UI/LoadingUIController.h"
#include "tests/Support/StartupFixture.h"

namespace {

using Engine::Testing::FrameGrab;
using Engine::Testing::UIDriver;

// The game in a window of the size the screenshots in docs/ have, booted into the main menu with
// the garage behind it.
class PopupShot : public StartupTests::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        std::string error;
        if (!FrameGrab::OpenTestWindow(960, 540, error)) GTEST_SKIP() << "no window: " << error;
        Boot();
        ASSERT_TRUE(StepUntil([] { return UIDriver::CurrentNode() == "MainMenu" && UIDriver::ShownPopups().empty(); }, 120));
        harness.Step(20);  // the popup's fade-out is over
        ASSERT_TRUE(before.Grab());
    }
    void TearDown() override { Engine::Window::Close(); }

    // Lets the popup fade in, then takes the frame (and keeps it beside the build for the docs).
    void Shoot(const char* screenshotName, int frames) {
        harness.Step(frames);
        ASSERT_TRUE(frame.Grab());
        const auto dir = std::filesystem::path(KORVANTA_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(frame.Save(dir / screenshotName, error)) << error;
    }

    // The pixel at the centre of an object's rectangle, or at a share across it.
    FrameGrab::Rgb At(const char* path, float acrossShare = 0.5f) const {
        const Engine::Rect r = UIDriver::Find(path)->GetComponent<Engine::RectTransform>()->WorldRect();
        const int x = static_cast<int>(r.x + r.width * acrossShare);
        const int y = static_cast<int>(r.y + r.height * 0.5f);
        return frame.At(x, frame.Height() - 1 - y);
    }

    FrameGrab before, frame;
};

TEST_F(PopupShot, TheLoadingPopupDarkensTheGarageAndShowsItsPanelWordAndBar) {
    // A race's load about to begin: the popup waits for the race's track.
    Korvanta::ReferenceManager::Instance()->LoadingUIController()->ShowLoadingPopup(nullptr, "Racing");
    Shoot("loading-popup.png", 110);  // its dots are at "..." by then
    ASSERT_TRUE(UIDriver::IsPopupShown("LoadingPopup"));

    const FrameGrab::Rgb corner = frame.At(20, 20), cornerBefore = before.At(20, 20);
    EXPECT_LT(corner.Brightness() * 3, cornerBefore.Brightness()) << "the garage shows dimmed behind it";
    EXPECT_GT(corner.Brightness(), 0) << "but it shows";
    EXPECT_TRUE(At("GlobalUICanvas/LoadingPopup/Panel", 0.1f).Near({0.13f, 0.16f, 0.22f, 1}, 10)) << "the panel";
    const auto* bar = Engine::Popup::Get("LoadingPopup")->GetComponentInChildren<Content::LoadingProgressBar>();
    ASSERT_NEAR(bar->Value(), 0.9f, 1e-6);
    EXPECT_TRUE(At("GlobalUICanvas/LoadingPopup/Panel/ProgressBar", 0.5f).Near({0.98f, 0.62f, 0.12f, 1}, 12)) << "the filled part";
    EXPECT_TRUE(At("GlobalUICanvas/LoadingPopup/Panel/ProgressBar", 0.96f).Near({0.06f, 0.07f, 0.10f, 1}, 10)) << "the rest of the track";

    // The word: bright type somewhere across its box, on the panel's colour.
    int bright = 0;
    const Engine::Rect title = UIDriver::Find("GlobalUICanvas/LoadingPopup/Panel/Title")->GetComponent<Engine::RectTransform>()->WorldRect();
    for (int x = static_cast<int>(title.x); x < static_cast<int>(title.x + title.width); x += 2)
        if (frame.At(x, frame.Height() - 1 - static_cast<int>(title.y + title.height * 0.5f)).Brightness() > 600) ++bright;
    EXPECT_GT(bright, 10) << "the word \"Loading\" is drawn";
}

TEST_F(PopupShot, TheUnlockPopupShowsTheCategorysPictureAndAPlayButton) {
    Korvanta::EventManager::ShowRaceModeUnlockPopup(1);
    Shoot("unlock-popup.png", 30);
    EXPECT_EQ(UIDriver::Text("GlobalUICanvas/RaceModeUnlockPopup/Panel/Text"), "Professional levels unlocked!");
    EXPECT_TRUE(At("GlobalUICanvas/RaceModeUnlockPopup/Panel/PlayButton", 0.1f).Near({0.30f, 0.74f, 0.36f, 1}, 12)) << "the green button";
    const FrameGrab::Rgb picture = At("GlobalUICanvas/RaceModeUnlockPopup/Panel/Thumbnail", 0.5f);
    EXPECT_GT(picture.b, picture.r + 40) << "the professional category's blue banner";
}

}  // namespace
