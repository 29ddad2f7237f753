/*
 * Boots the game to its main menu and raises the unlock announcement by hand, then checks the
 * popup's headline, picture and play button. The headline is there as soon as the event returns,
 * while the picture needs one more frame, so tests step a frame before they look at it. The text
 * is put together from localization terms when the announcement is made. An index without a
 * category has to leave the popup blank and log an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/UI/CategoryThumbnails.h"
#include "engine/Testing/UIDriver.h"
#include "engine/Text/Localization.h"
#include "engine/UI/Image.h"
#include "engine/UI/Popup.h"
#include "engine/UI/ScreenGraph.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/UI/LoadingUIController.h"
#include "korvanta/UI/RaceModeUnlockPopupController.h"
#include "korvanta/UI/SpriteUIAddressableAtlas.h"
#include "tests/Support/HubRecorder.h"
#include "tests/Support/StartupFixture.h"

namespace {

using Engine::Testing::UIDriver;
using Korvanta::EventManager;

// Taken from the controller that owns the name. The paths below spell the popup's name out, so
// they need changing with it.
constexpr const char* PopupName = Korvanta::LoadingUIController::RaceModeUnlockPopupName;
constexpr const char* PlayButton = "GlobalUICanvas/RaceModeUnlockPopup/Panel/PlayButton";
constexpr const char* Headline = "GlobalUICanvas/RaceModeUnlockPopup/Panel/Text";

// The main menu with its loading popup gone; the unlock popup is announced over it by hand.
class RaceModeUnlockPopup : public StartupTests::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        Boot();
        // If the menu does not come up in time, the assertion leaves SetUp here and gtest skips
        // the test body.
        ASSERT_TRUE(StepUntil([] { return UIDriver::CurrentNode() == "MainMenu" && UIDriver::ShownPopups().empty(); }, 60));
        hub.Clear();
    }
    // Looked up anew on each call, and used for the hidden popup too. The popup must already
    // exist, which the boot in SetUp sees to.
    static Engine::Image* Thumbnail() {
        return Engine::Popup::Get(PopupName)->GetComponent<Korvanta::RaceModeUnlockPopupController>()->thumbnail->Image();
    }

    HubTesting::HubRecorder hub;
};

TEST_F(RaceModeUnlockPopup, AnnouncesEachCategoryByItsTranslatedNameWithItsPicture) {
    struct Case {
        int index;
        const char* text;
        const char* thumbnail;
    };
    const Case cases[] = {
        {1, "Professional levels unlocked!", "Thumbnail_Category_Professional"},
        {2, "Master levels unlocked!", "Thumbnail_Category_Master"},
        {3, "Free Roam levels unlocked!", "Thumbnail_Category_FreeRoam"},
    };
    for (const Case& c : cases) {
        // The popup is not closed between cases, so each announcement also has to replace the text
        // and picture of the one before.
        EventManager::ShowRaceModeUnlockPopup(c.index);
        EXPECT_TRUE(UIDriver::IsPopupShown(PopupName));
        EXPECT_EQ(UIDriver::Text(Headline), c.text);
        harness.Step();  // the picture is addressable content: it arrives in the next frame
        EXPECT_TRUE(Thumbnail()->Enabled());
        EXPECT_EQ(Thumbnail()->GetSprite(), Content::CategoryThumbnails::Get(c.thumbnail)) << c.text;
    }
}

TEST_F(RaceModeUnlockPopup, TheCategorysNameGoesIntoTheTextOfTheCurrentLanguage) {
    Engine::Localization::AddLanguage({"Deutsch", "de"});
    // The category's own translated term replaces the {[X]} mark: "Neu: {[X]}-Rennen" with "Profi"
    // gives "Neu: Profi-Rennen".
    Engine::Localization::SetTerm(Korvanta::RaceModeUnlockPopupController::LevelsUnlockedKey, "Deutsch", "Neu: {[X]}-Rennen");
    Engine::Localization::SetTerm("PROFESSIONAL", "Deutsch", "Profi");
    // The language is switched before the announcement, because the headline is composed when the
    // event is raised.
    ASSERT_TRUE(Engine::Localization::SetCurrentLanguage("Deutsch"));
    EventManager::ShowRaceModeUnlockPopup(1);
    EXPECT_EQ(UIDriver::Text(Headline), "Neu: Profi-Rennen");
}

TEST_F(RaceModeUnlockPopup, ItsPlayButtonEmptiesTheScreenAndAsksForTheNextRaceAndALevelEndInterstitial) {
    EventManager::ShowRaceModeUnlockPopup(1);
    // Lets the picture arrive, so that finding it disabled after the press shows it was released
    // and not merely still loading.
    harness.Step();
    const auto pressed = UIDriver::Press(PlayButton);
    ASSERT_TRUE(pressed) << pressed.reason;
    EXPECT_FALSE(UIDriver::IsPopupShown(PopupName));
    EXPECT_EQ(UIDriver::CurrentNode(), "Empty");
    const int levelEnd = static_cast<int>(Korvanta::InterstitialType::LevelEnd);
    // Compared as a whole list, so the order counts and no further watched event may be raised.
    EXPECT_EQ(hub.Raises(), (std::vector<std::string>{"NextRace", "ShowInterstitial(" + std::to_string(levelEnd) + ")"}));
    EXPECT_FALSE(Thumbnail()->Enabled()) << "the picture is let go with the popup";
    EXPECT_FALSE(UIDriver::Press(PlayButton)) << "a hidden popup's button cannot be tapped";
}

TEST_F(RaceModeUnlockPopup, ACategoryTheRacesDoNotHaveIsReportedAndAnnouncesNothing) {
    // A valid category goes first, so the empty headline shows that the old text was cleared. Its
    // picture is still on the way when index 9 comes in, and the step below checks that it does
    // not turn up late.
    EventManager::ShowRaceModeUnlockPopup(1);
    EventManager::ShowRaceModeUnlockPopup(9);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "no race category at index 9"), 1);
    EXPECT_EQ(UIDriver::Text(Headline), "");
    harness.Step();
    EXPECT_FALSE(Thumbnail()->Enabled());
}

}  // namespace
