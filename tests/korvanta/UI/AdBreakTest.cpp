#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "korvanta/Core/TimeManager.h"
#include "korvanta/UI/AdBreakUIController.h"
#include "korvanta/UI/InRaceViewController.h"
#include "tests/korvanta/UI/RaceViewsFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Free roam's HUD with its ad break, over the ad controller and the service stand-ins; the remote
// configuration has answered (an interval of 120 s) before the HUD is made.
class AdBreak : public RaceViewTests::RaceViewsTest {
protected:
    bool WithAdServices() const override { return true; }

    void SetUp() override {
        RaceViewsTest::SetUp();
        SetRace("FreeRoam_1");
        Seconds(3);
    }
    // The break's panel, its label and its link to the HUD are set before Init, and the race must
    // be chosen before this call, as it decides whether the break is started at all.
    void MakeHud() {
        Engine::RectTransform* rect = Engine::DefaultControls::CreateRect("InRace", canvas->GetTransform());
        hud = rect->GetSceneObject()->AddComponent<Korvanta::InRaceViewController>();
        adBreak = Engine::DefaultControls::CreateRect("AdBreak", rect->GetTransform())->GetSceneObject()->AddComponent<Korvanta::AdBreakUIController>();
        adBreak->canvas = Panel("AdBreakPanel", label);
        adBreak->timerText = label;
        // Starts hidden, so a visible canvas later can only come from the break itself.
        adBreak->canvas->SetEnabled(false);
        hud->adBreakUIController = adBreak;
        hud->Init();
        hud->Show();
        Korvanta::InRaceViewController* view = hud;
        // Takes a local copy of the pointer, so the stored callback does not depend on the fixture
        // object.
        StepEveryFrame([view](float dt) { view->UpdateInit(dt); });
        // Drops what the setup caused, so that the counts in the tests start with the HUD.
        ClearRecord();
        hub.Clear();
    }
    // The placements that reached the ad service, in order; a request refused by the ad controller
    // is not among them.
    static Strings Shown() {
        Strings tags;
        for (const auto& line : Record("ads", "ShowInterstitial")) tags.push_back(line["arguments"]["placement"]);
        return tags;
    }

    Korvanta::InRaceViewController* hud = nullptr;
    Korvanta::AdBreakUIController* adBreak = nullptr;
    Engine::Text* label = nullptr;
};

TEST_F(AdBreak, AfterTheIntervalItCountsThreeTwoOneAndThenShowsTheFreeRoamInterstitial) {
    MakeHud();
    EXPECT_EQ(adBreak->AdTimerLimit(), 120);
    // Stops a tenth of a second before the limit; the next step goes to 120.1 s, so the break must
    // open in between.
    Seconds(119.9);
    EXPECT_FALSE(adBreak->canvas->Enabled());
    Seconds(0.2);
    EXPECT_TRUE(adBreak->canvas->Enabled());
    EXPECT_EQ(hub.Count("AdBreak"), 1);
    // Ends at 122.9 s, just before the three seconds are over, so no ad may have been shown yet.
    // The 0.3 s that follow pass the end.
    EXPECT_EQ(Labels(2.8, label), (Strings{"3", "2", "1"}));
    EXPECT_TRUE(Shown().empty());
    Seconds(0.3);
    EXPECT_FALSE(adBreak->canvas->Enabled());
    EXPECT_EQ(Shown(), Strings{"free_roam"});
    EXPECT_EQ(DesignEvents().front(), "ads:free_roam:interstitial:free_roam:seen");
    // The next break is a whole interval later.
    Seconds(115);
    EXPECT_EQ(hub.Count("AdBreak"), 1);
    // From 238.2 s to 244.2 s: the first time lies before the second break and the second after
    // it, whether the interval is counted from the start or the end of the first break.
    Seconds(6);
    EXPECT_EQ(hub.Count("AdBreak"), 2);
}

// The same HUD with an interstitial that never finishes loading.
class AdBreakWithoutFill : public AdBreak {
protected:
    void ConfigureServices() override { Set("ads", "interstitialLoad", "never"); }
};

TEST_F(AdBreakWithoutFill, TheBreakWaitsAnotherWholeInterval) {
    MakeHud();
    Seconds(125);
    EXPECT_EQ(hub.Count("AdBreak"), 0);
    // The timer has restarted at the limit: it stands near 5 s after 125 s, where a timer that ran
    // on would show 125. The next 120 s then cross a second limit at about 240 s.
    EXPECT_LT(adBreak->AdTimer(), 6);
    Seconds(120);
    EXPECT_EQ(hub.Count("AdBreak"), 0);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(AdBreak, PausedTimeStopsBothTheIntervalAndTheCountdown) {
    MakeHud();
    Seconds(60);
    Korvanta::TimeManager::Instance()->PauseTime();
    Seconds(200);
    EXPECT_EQ(hub.Count("AdBreak"), 0);
    Korvanta::TimeManager::Instance()->ReleaseTime();
    // 60 s before the pause and 60.1 s after it just pass the limit of 120 s; the 200 paused
    // seconds add nothing.
    Seconds(60.1);
    ASSERT_EQ(hub.Count("AdBreak"), 1);
    Korvanta::TimeManager::Instance()->PauseTime();
    // More than three times the length of the countdown, which must still be active afterwards.
    Seconds(10);
    EXPECT_TRUE(adBreak->IsCountdownActive());
    Korvanta::TimeManager::Instance()->ReleaseTime();
    Seconds(3.1);
    EXPECT_FALSE(adBreak->IsCountdownActive());
    EXPECT_EQ(Shown(), Strings{"free_roam"});
}

TEST_F(AdBreak, TheAdControllersOwnTimerStillDecidesWhetherTheInterstitialShows) {
    MakeHud();
    Seconds(110);
    Korvanta::EventManager::ShowInterstitial(Korvanta::InterstitialType::Pause);  // passes: its timer restarts
    ASSERT_EQ(Shown(), Strings{"pause_free_roam"});
    Seconds(14);  // the break began at 120 s and counted down; the controller's 45 s have not passed
    EXPECT_EQ(hub.Count("AdBreak"), 1);
    EXPECT_FALSE(adBreak->IsCountdownActive());
    // The break did make its request, so the event is counted once although no second ad follows.
    // The hub's name for the event contains the enum's number, hence the conversion.
    EXPECT_EQ(hub.Count("ShowInterstitial(" + std::to_string(static_cast<int>(Korvanta::InterstitialType::FreeRoam)) + ")"), 1);
    EXPECT_EQ(Shown(), Strings{"pause_free_roam"});
}

TEST_F(AdBreak, OutsideFreeRoamItIsNeverStarted) {
    // Replaces the free roam race chosen in SetUp, and has to come before the HUD is initialised.
    SetRace("Beginner_1");
    MakeHud();
    EXPECT_FALSE(adBreak->IsInit());
    // Two and a half intervals, so a break that had been started would have shown itself.
    Seconds(300);
    EXPECT_EQ(hub.Count("AdBreak"), 0);
}

}  // namespace
