/*
 * Drives the in-race HUD through EventManager's events and a stepped clock, then checks what a
 * player would see and what the HUD raises in return. The fixture builds the view and its panels
 * from bare rects, wires them together, initialises and shows the view, and steps its UpdateInit
 * with every frame. A test raises an event, lets some seconds pass, and reads canvases, labels and
 * active flags, or the recorded raises and design events. The member pointers are null until
 * MakeHud has run, and tests that need a particular race set it before that call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/UI/AdBreakUIController.h"
#include "korvanta/UI/InRaceViewController.h"
#include "korvanta/UI/OutOfBoundsUIController.h"
#include "korvanta/UI/WarningUIController.h"
#include "tests/korvanta/UI/RaceViewsFixture.h"

namespace {

using Korvanta::EventManager;
using Strings = std::vector<std::string>;

// The text the recorder holds for a race lost to an unrepaired vehicle. The enum's number is
// computed here, so reordering RaceFinishType does not break the comparisons.
const std::string FailRepair = "RaceFinish(false," + std::to_string(static_cast<int>(Korvanta::RaceFinishType::FailRepair)) + ")";

// The HUD as the racing scene holds it: its view with the warning, the out-of-bounds panel, the ad
// break, the stuck-restart button and the checkpoint banner, initialised, shown and stepped every
// frame from the moment it is made.
class InRaceView : public RaceViewTests::RaceViewsTest {
protected:
    // Each call builds another HUD and points the members at it. A test that calls it more than
    // once, as the banner cases do, hides the old HUD first, or both would answer the same events.
    void MakeHud() {
        Engine::RectTransform* rect = Engine::DefaultControls::CreateRect("InRace", canvas->GetTransform());
        hud = rect->GetSceneObject()->AddComponent<Korvanta::InRaceViewController>();
        hud->canvas = rect->GetSceneObject()->AddComponent<Engine::Canvas>();
        warning = Engine::DefaultControls::CreateRect("Warning", rect->GetTransform())->GetSceneObject()->AddComponent<Korvanta::WarningUIController>();
        // Panel also fills in the label passed to it, so it has to run before the timerText
        // assignment below.
        warning->canvas = Panel("WarningPanel", warningTimer);
        warning->timerText = warningTimer;
        outOfBounds = Engine::DefaultControls::CreateRect("OutOfBounds", rect->GetTransform())->GetSceneObject()->AddComponent<Korvanta::OutOfBoundsUIController>();
        outOfBounds->canvas = Panel("OutOfBoundsPanel", outOfBoundsTimer);
        outOfBounds->timerText = outOfBoundsTimer;
        adBreak = Engine::DefaultControls::CreateRect("AdBreak", rect->GetTransform())->GetSceneObject()->AddComponent<Korvanta::AdBreakUIController>();
        restart = Engine::DefaultControls::CreateRect("RestartButton", rect->GetTransform())->GetSceneObject();
        // The button, the banner and the race info start inactive, so finding one active later
        // means the HUD switched it on.
        restart->SetActive(false);
        banner = Engine::DefaultControls::CreateRect("Checkpoint", rect->GetTransform())->GetSceneObject();
        banner->SetActive(false);
        info = Engine::DefaultControls::CreateText("RaceInfo", rect->GetTransform(), "");
        info->GetSceneObject()->SetActive(false);
        hud->warningUIController = warning;
        hud->outOfBoundsUIController = outOfBounds;
        hud->adBreakUIController = adBreak;
        hud->restartButton = restart;
        hud->checkpointUI = banner;
        hud->raceInfoText = info;
        hud->Init();
        hud->Show();
        // The lambda keeps its own copy of the pointer, so a later MakeHud that reassigns hud does
        // not redirect the stepping registered here.
        Korvanta::InRaceViewController* view = hud;
        StepEveryFrame([view](float dt) { view->UpdateInit(dt); });
    }
    // The holder is a singleton and the stuck-car test sets its count to 0, so the respawn count
    // is refreshed before every test.
    void SetUp() override {
        RaceViewsTest::SetUp();
        Korvanta::GlobalVariablesHolderSO::Instance()->RefreshRespawnCount();
    }
    // The controller's own state and its canvas have to agree before the warning counts as
    // visible.
    bool WarningShown() const { return warning->IsShown() && warning->canvas->Enabled(); }
    // Asks for the countdown rather than IsActive, because a zone is already active during its
    // grace time while the panel is still hidden.
    bool OutOfBoundsShown() const { return outOfBounds->IsCountdownActive() && outOfBounds->canvas->Enabled(); }
    // What the HUD raised: the stuck checks' pause and the respawns, in order.
    Strings Raised() const {
        Strings out;
        // Matching by prefix keeps the argument in the entry, so the true and false raises stay
        // distinct. The plain zone reports do not match the longer name.
        for (const std::string& r : hub.Raises())
            if (r.starts_with("OutOfBoundariesIsActive") || r.starts_with("Respawn")) out.push_back(r);
        return out;
    }

    // Borrowed pointers: the objects live in the scene under the HUD's rect, and the members must
    // not be used once that rect is destroyed.
    Korvanta::InRaceViewController* hud = nullptr;
    Korvanta::WarningUIController* warning = nullptr;
    Korvanta::OutOfBoundsUIController* outOfBounds = nullptr;
    Korvanta::AdBreakUIController* adBreak = nullptr;
    Engine::Text* warningTimer = nullptr;
    Engine::Text* outOfBoundsTimer = nullptr;
    Engine::Text* info = nullptr;
    Engine::SceneObject* restart = nullptr;
    Engine::SceneObject* banner = nullptr;
};

TEST_F(InRaceView, TheRepairWarningCountsTenSecondsDownAndThenLosesTheRace) {
    MakeHud();
    Seconds(1);
    EventManager::VehicleDamaged();
    EXPECT_FALSE(WarningShown()) << "no warning in the HUD's first two seconds";
    Seconds(2);
    EventManager::VehicleDamaged();
    ASSERT_TRUE(WarningShown());
    // One show is reported twice, once for the kind of race and once for all of them, so a second
    // show would make four entries.
    EXPECT_EQ(DesignEvents(), (Strings{"ads:level:rewarded:repair_level:seen", "ads:all:rewarded:repair_level:seen"}));
    EventManager::VehicleDamaged();  // a second report while one runs starts nothing
    EXPECT_EQ(DesignEvents().size(), 2u);

    // The label reads 10 down to 1; the race is lost 10 s after the start, and the warning goes.
    EXPECT_EQ(Labels(9.9, warningTimer), (Strings{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
    EXPECT_EQ(hub.Count(FailRepair), 0);
    // 9.9 + 0.15 = 10.05 s, just past the end of the countdown. Checking on both sides of the
    // limit leaves room for the length of a frame.
    Seconds(0.15);
    EXPECT_EQ(hub.Count(FailRepair), 1);
    EXPECT_FALSE(WarningShown());
    // Long enough for two more countdowns, so one that restarted by itself would raise the count.
    Seconds(20);
    EXPECT_EQ(hub.Count(FailRepair), 1);
}

TEST_F(InRaceView, ARepairEndsTheWarningAndTheNextMayComeTwoSecondsLater) {
    MakeHud();
    Seconds(3);
    EventManager::VehicleDamaged();
    Seconds(4);
    EventManager::VehicleRepaired();
    EXPECT_FALSE(WarningShown());
    EXPECT_FALSE(hud->IsWarningUIActive());
    // The repair starts a new two-second hold-off: a report after 1.9 s is refused, one after 1.9
    // + 0.2 = 2.1 s is accepted.
    Seconds(1.9);
    EventManager::VehicleDamaged();
    EXPECT_FALSE(WarningShown()) << "still in the cool-down";
    EXPECT_TRUE(hud->IsWarningUIActive()) << "the refused warning still counts as asked for";
    Seconds(0.2);
    EventManager::VehicleDamaged();
    EXPECT_TRUE(WarningShown());
    // The first warning had used 4 of its 10 s, so a resumed countdown would stand near 6 here
    // instead of at the full duration.
    EXPECT_FLOAT_EQ(warning->Timer(), Korvanta::InRaceViewController::WarningDuration);
    Seconds(15);
    EXPECT_EQ(hub.Count(FailRepair), 1) << "only the second warning ran out";
}

TEST_F(InRaceView, InFreeRoamTheWarningShowsWithoutCountdownAndReportsEachShow) {
    SetRace("FreeRoam_1");
    MakeHud();
    Seconds(3);
    EventManager::VehicleDamaged();
    EXPECT_TRUE(WarningShown());
    // IsActive speaks of the countdown, not of visibility, so it is false although the panel is on
    // screen.
    EXPECT_FALSE(warning->IsActive());
    // Three times the length of the countdown, so one running unseen behind the panel would have
    // lost the race by now.
    Seconds(30);
    EXPECT_EQ(hub.Count(FailRepair), 0);
    EXPECT_EQ(warningTimer->GetText(), "");
    EventManager::VehicleDamaged();  // two seconds have passed: shown and reported again
    EXPECT_EQ(DesignEvents(), (Strings{"ads:free_roam:rewarded:repair_free_roam:seen", "ads:all:rewarded:repair_free_roam:seen",
                                       "ads:free_roam:rewarded:repair_free_roam:seen", "ads:all:rewarded:repair_free_roam:seen"}));
}

TEST_F(InRaceView, AnOutOfBoundsZoneShowsItsCountdownAfterItsGraceTimeAndRespawnsThreeSecondsLater) {
    MakeHud();
    Seconds(3);
    EventManager::VehicleDamaged();
    ASSERT_TRUE(WarningShown());
    hub.Clear();
    // The arguments are the zone's id, true for entry or false for exit, and the grace time in
    // seconds before the countdown appears.
    EventManager::OutOfBoundaries(2, true, 1.0f);
    EventManager::VehicleDamaged();  // ignored while the vehicle is out of bounds
    // 0.95 s and then 1.05 s lie on either side of the one-second grace time; until it is over the
    // repair warning keeps its place.
    Seconds(0.95);
    EXPECT_FALSE(OutOfBoundsShown());
    EXPECT_TRUE(WarningShown());
    Seconds(0.1);
    EXPECT_TRUE(OutOfBoundsShown());
    EXPECT_FALSE(WarningShown()) << "the countdown takes the warning's place";
    EXPECT_EQ(Raised(), Strings{"OutOfBoundariesIsActive(true)"});

    // The countdown began about 1 s after the entry and lasts three. This sampling ends at 1.05 +
    // 2.9 = 3.95 s, just before the respawn, and the next step reaches 4.1 s, just after it.
    EXPECT_EQ(Labels(2.9, outOfBoundsTimer), (Strings{"3", "2", "1"}));
    EXPECT_EQ(hub.Count("Respawn(false)"), 0);
    Seconds(0.15);
    // The respawn's own handler hides the panel inside the raise, and the countdown's end hides it
    // again: the vehicle's stuck checks hear "inactive" twice.
    EXPECT_EQ(Raised(), (Strings{"OutOfBoundariesIsActive(true)", "Respawn(false)", "OutOfBoundariesIsActive(false)",
                                 "OutOfBoundariesIsActive(false)"}));
    EXPECT_FALSE(OutOfBoundsShown());
    EXPECT_FALSE(outOfBounds->IsActive());
    EXPECT_EQ(hub.Count(FailRepair), 0) << "the hidden warning stopped counting";
}

TEST_F(InRaceView, TheZoneRuleDecidesWhichReportsCount) {
    MakeHud();
    // Entry and exit of one zone within its grace time: nothing shows, the hide says inactive.
    EventManager::OutOfBoundaries(2, true, 1.0f);
    Seconds(0.5);
    // Drops what the entry raised, so the list below holds the exit's raise alone.
    hub.Clear();
    EventManager::OutOfBoundaries(2, false, 1.0f);
    EXPECT_EQ(Raised(), Strings{"OutOfBoundariesIsActive(false)"});
    Seconds(3);
    EXPECT_FALSE(OutOfBoundsShown());

    // Zone 3 takes over from zone 2 and starts its grace time again; zone 2's exit is then ignored.
    EventManager::OutOfBoundaries(2, true, 1.0f);
    Seconds(0.8);
    EventManager::OutOfBoundaries(3, true, 1.0f);
    EXPECT_EQ(outOfBounds->ActiveId(), 3);
    // By now 1.6 s have passed since zone 2 was entered but 0.8 s since zone 3. A grace time
    // carried over from zone 2 would already show the panel; the 0.3 s further down bring zone 3
    // to 1.1 s.
    Seconds(0.8);
    EXPECT_FALSE(OutOfBoundsShown());
    EventManager::OutOfBoundaries(2, false, 1.0f);
    EXPECT_TRUE(outOfBounds->IsActive());
    Seconds(0.3);
    EXPECT_TRUE(OutOfBoundsShown());
    EventManager::OutOfBoundaries(3, false, 1.0f);  // the active zone's exit hides it
    EXPECT_FALSE(OutOfBoundsShown());

    // Zone 0 cannot be driven out of: its exit is ignored and the countdown runs out; from then on
    // every other zone is ignored, even after the countdown has ended.
    EventManager::OutOfBoundaries(0, true, 0.0f);
    EventManager::OutOfBoundaries(0, false, 0.0f);
    hub.Clear();
    // Without a grace time the three-second countdown begins at once, so 3.2 s cover the whole of
    // it and its one respawn.
    Seconds(3.2);
    EXPECT_EQ(hub.Count("Respawn(false)"), 1);
    EventManager::OutOfBoundaries(4, true, 0.0f);
    Seconds(5);
    EXPECT_FALSE(OutOfBoundsShown());
    EXPECT_EQ(outOfBounds->ActiveId(), 0);
    EXPECT_TRUE(hud->IsOutOfBoundariesUIActive()) << "the HUD's flag follows every report, counted or not";
}

TEST_F(InRaceView, AnyRespawnHidesTheCountdownAndThePanelsRestartPutsTheCarBackWithoutARespawn) {
    MakeHud();
    EventManager::OutOfBoundaries(1, true, 0.0f);
    // A frame is stepped so that even a grace time of zero can run out before the panel is
    // checked.
    Frame();
    ASSERT_TRUE(OutOfBoundsShown());
    // This respawn comes from outside the HUD and carries true, unlike the one the countdown
    // raises; the panel has to go for either.
    EventManager::Respawn(true);
    EXPECT_FALSE(OutOfBoundsShown());

    EventManager::OutOfBoundaries(1, true, 0.0f);
    Frame();
    ASSERT_TRUE(OutOfBoundsShown());
    hub.Clear();
    // Both records are emptied, so the checks below see just what the click causes.
    ClearRecord();
    outOfBounds->OnRestartButtonClick();
    EXPECT_FALSE(OutOfBoundsShown());
    const int outOfBoundsAd = static_cast<int>(Korvanta::InterstitialType::OutOfBounds);
    // The whole list is compared, which fixes the order and also proves that no respawn is among
    // the raises.
    EXPECT_EQ(hub.Raises(), (Strings{"OutOfBoundariesIsActive(false)", "ResetVehiclePositionToCheckpoint",
                                     "ShowInterstitial(" + std::to_string(outOfBoundsAd) + ")"}));
    const std::string level = std::to_string(RaceIndex());
    EXPECT_EQ(DesignEvents(), (Strings{"levels:" + level + ":replay_bounds", "car_select:hatch:" + level + ":race_state:replay"}));
    // Longer than the three-second countdown, so one still running behind the hidden panel would
    // have raised its respawn.
    Seconds(5);
    EXPECT_EQ(hub.Count("Respawn(false)"), 0);
}

TEST_F(InRaceView, TheCheckpointBannerShowsForOneSecondOnLongRacesOnly) {
    struct Case {
        const char* race;
        int checkpoint;
        const char* before;  // "", "damage" or "out" before the checkpoint
        bool shows;
    };
    // The first case shows the banner. The others each bring one reason against it: checkpoint 0,
    // a race that is not a long one, a damaged vehicle, a reported zone.
    const Case cases[] = {
        {"Professional_2", 1, "", true},      {"Professional_2", 0, "", false},
        {"Beginner_2", 1, "", false},         {"Professional_2", 2, "damage", false},
        {"Professional_2", 2, "out", false},
    };
    for (const Case& c : cases) {
        SetRace(c.race);
        MakeHud();
        Seconds(3);
        if (std::string(c.before) == "damage") EventManager::VehicleDamaged();
        // With ten seconds of grace the panel stays hidden throughout the case, so it is the
        // report itself that holds the banner back.
        if (std::string(c.before) == "out") EventManager::OutOfBoundaries(5, true, 10.0f);
        EventManager::Checkpoint(c.checkpoint);
        EXPECT_EQ(banner->ActiveSelf(), c.shows) << c.race << " checkpoint " << c.checkpoint << " " << c.before;
        // Sampled at 0.95 s and 1.05 s, on either side of the banner's one second.
        Seconds(0.95);
        EXPECT_EQ(banner->ActiveSelf(), c.shows) << c.race;
        Seconds(0.1);
        EXPECT_FALSE(banner->ActiveSelf()) << c.race;
        // The next case makes a new HUD, so this one is hidden to end its listening and then
        // switched off.
        hud->Hide();
        hud->GetSceneObject()->SetActive(false);
    }
}

TEST_F(InRaceView, AStuckCarIsOfferedARestartWhileRespawnsRemain) {
    MakeHud();
    auto* globals = Korvanta::GlobalVariablesHolderSO::Instance();
    globals->SetCurrentRespawnCount(2);
    EventManager::VehicleIsStuck();
    ASSERT_TRUE(restart->ActiveSelf());
    EventManager::VehicleRepaired();
    EXPECT_FALSE(restart->ActiveSelf());

    EventManager::VehicleIsStuck();
    hub.Clear();
    // Unlike the out-of-bounds panel's restart, this one raises a respawn and leaves the
    // interstitial out.
    hud->OnRestartButtonClick();
    EXPECT_FALSE(restart->ActiveSelf());
    EXPECT_EQ(hub.Raises(), Strings{"Respawn(false)"}) << "one respawn, no interstitial";
    const std::string level = std::to_string(RaceIndex());
    EXPECT_EQ(DesignEvents(), (Strings{"levels:" + level + ":replay_stuck", "car_select:hatch:" + level + ":race_state:replay"}));

    globals->SetCurrentRespawnCount(0);
    EventManager::VehicleIsStuck();
    EXPECT_FALSE(restart->ActiveSelf());
}

TEST_F(InRaceView, AnAdBreakHidesTheWarningButBannersWaitForARepair) {
    SetRace("Professional_2");
    MakeHud();
    Seconds(3);
    EventManager::VehicleDamaged();
    EventManager::AdBreak();
    EXPECT_FALSE(WarningShown());
    // Longer than the ten-second countdown, so this shows that the ad break stopped the warning
    // and did not just hide it.
    Seconds(12);
    EXPECT_EQ(hub.Count(FailRepair), 0);
    // The race is a long one and the warning is gone, yet the damage still stands; the repair
    // below is what lets banners through again.
    EventManager::Checkpoint(1);
    EXPECT_FALSE(banner->ActiveSelf());
    EventManager::VehicleRepaired();
    EventManager::Checkpoint(2);
    EXPECT_TRUE(banner->ActiveSelf());
}

TEST_F(InRaceView, AHiddenHudListensToNothingAndItsCountdownsStillRun) {
    MakeHud();
    Seconds(3);
    EventManager::VehicleDamaged();
    // Hiding ends the listening but not the stepping, which the fixture drives itself, so the
    // warning already running goes on to its end.
    hud->Hide();
    EventManager::VehicleRepaired();
    EventManager::OutOfBoundaries(1, true, 0.0f);
    EventManager::VehicleIsStuck();
    EXPECT_TRUE(WarningShown()) << "the repair went unheard";
    EXPECT_FALSE(outOfBounds->IsActive());
    EXPECT_FALSE(restart->ActiveSelf());
    Seconds(10.1);
    EXPECT_EQ(hub.Count(FailRepair), 1);
}

TEST_F(InRaceView, AReportLeftPendingLeavesNoRespawnHandlerBehindOnceTheHudIsGone) {
    MakeHud();
    // Taken once the HUD is listening, so both numbers include its own handlers. Comparing against
    // them keeps the test independent of other subscribers.
    const size_t before = EventManager::OnRespawn.Count();
    const size_t reports = EventManager::OnOutOfBoundaries.Count();
    EventManager::OutOfBoundaries(0, true, 5.0f);
    EventManager::OutOfBoundaries(3, true, 5.0f);  // ignored, yet it subscribes again
    // Two reports, one handler: subscribing again must replace the pending handler and not add a
    // second.
    EXPECT_EQ(EventManager::OnRespawn.Count(), before + 1);
    Engine::Destroy(hud->GetSceneObject());
    // The destruction is given a frame to be carried out before the handlers are counted.
    Frame();
    EXPECT_EQ(EventManager::OnRespawn.Count(), before);
    // One fewer than before, because the count above included the HUD's own subscription.
    EXPECT_EQ(EventManager::OnOutOfBoundaries.Count(), reports - 1);
}

TEST_F(InRaceView, TheRaceInfoNamesTheRaceOnlyWhenSwitchedOn) {
    SetRace("Professional_2");
    MakeHud();
    EXPECT_FALSE(info->GetSceneObject()->ActiveSelf());
    // The switch is read when the HUD is shown, so it has to be hidden and shown again for the
    // change to appear.
    hud->Hide();
    Korvanta::GlobalVariablesHolderSO::Instance()->SetIsRaceInfoTextActive(true);
    hud->Show();
    EXPECT_TRUE(info->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(info->GetText(), "Race 2, Professional_2");
    // The holder is shared, so the switch is put back for whatever uses it next.
    Korvanta::GlobalVariablesHolderSO::Instance()->SetIsRaceInfoTextActive(false);
}

}  // namespace
