// The garage as a player works it in the main menu: picking vehicles, unlocking one by rewarded
// videos, and going on to a race.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Objects/SceneObject.h"
#include "engine/Services/ServiceConfig.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/CameraRig/FramingBody.h"
#include "engine/UI/RectTransform.h"
#include "korvanta/Camera/GarageCameraController.h"
#include "korvanta/Core/GarageCrashManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/Vehicle/VehicleManager.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/UI/GarageViewController.h"
#include "korvanta/UI/MainMenuUIController.h"
#include "tests/korvanta/UI/MenuFixture.h"

namespace {

using Korvanta::EventManager;
using Korvanta::GlobalVariablesHolderSO;
using MenuTests::UIDriver;
using Strings = std::vector<std::string>;

constexpr const char* Garage = "MainMenuCanvas/Garage";

// Every test starts in the booted main menu and works the garage through presses and drags. The
// helpers below turn a vehicle's index into its card's path, its database entry or its saved
// state, so one index means the same vehicle throughout.
class GarageView : public MenuTests::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        BootToMainMenu();
    }

    // A failed ASSERT returns only from this helper, not from the calling test, and it needs a
    // function returning void. The caller's next check then reports the wrong screen.
    void Open() {
        ASSERT_TRUE(Press("MainMenuCanvas/MainMenu/Buttons/GarageButton"));
        ASSERT_EQ(UIDriver::CurrentNode(), "Garage");
    }
    static std::string At(const std::string& part) { return std::string(Garage) + "/" + part; }
    // Card(2), for example, gives MainMenuCanvas/Garage/CardList/Viewport/Content/VehicleCard[2].
    // Indexes start at 0, as in Vehicle().
    static std::string Card(int index) { return At("CardList/Viewport/Content/VehicleCard[" + std::to_string(index) + "]"); }
    static Korvanta::GarageViewController* View() {
        // Looked up at each call instead of being kept, so no pointer outlives a scene load. The
        // cast is unchecked and relies on the menu's field holding the garage's controller, and
        // the main menu has to be loaded.
        return static_cast<Korvanta::GarageViewController*>(
            Engine::FindObjectOfType<Korvanta::MainMenuUIController>()->garageViewController.Get());
    }
    static Korvanta::VehicleDatabaseSO* Vehicle(int index) {
        return Korvanta::AllVehiclesHolderSO::Instance()->VehicleDatabases()[static_cast<size_t>(index)].Get();
    }
    static Korvanta::ActiveRaceHolderSO* ActiveRace() { return Korvanta::ReferenceManager::Instance()->ActiveRaceHolder(); }
    // The saved state of one vehicle (vehicles still at their defaults are not written).
    static nlohmann::json Saved(const std::string& id) {
        // A store without this entry is read as an empty object, so the loop has nothing to go
        // through. The result is then a null value, and a key looked up in it is null too, so a
        // comparison fails instead of throwing.
        const auto saved = nlohmann::json::parse(Engine::KeyValueStore::Instance().GetString("AllVehicles", "{}"));
        for (const auto& item : saved.value("it", nlohmann::json::array()))
            if (item.value("id", "") == id) return item;
        return {};
    }

    // The card's centre, in the list's viewport (0: its middle).
    static float CardOffset(int index) {
        const auto* viewport = UIDriver::Find(At("CardList/Viewport"))->GetComponent<Engine::RectTransform>();
        return viewport->WorldToLocal(UIDriver::Find(Card(index))->GetTransform()->Position()).x;
    }

    bool Watched() {
        // Both outcomes are counted, so a video closed early ends the wait as well. The starting
        // count is taken on entry, so this has to be called after the press and before the result
        // arrives.
        const int before = hub.Count("RewardedResult(2,true)") + hub.Count("RewardedResult(2,false)");
        return StepUntil([this, before] { return hub.Count("RewardedResult(2,true)") + hub.Count("RewardedResult(2,false)") > before; });
    }
    // The rewarded button needs a video at hand, so the tests wait here before each press on it.
    bool VideoReady() { return StepUntil([] { return EventManager::IsRewardedAvailable(); }, 300); }

    static Strings CarUnlockEvents() {
        Strings out;
        // Keeps the events in the order in which they were reported, so comparing the whole list
        // also checks their sequence.
        for (const std::string& e : DesignEvents())
            if (e.starts_with("car_unlock:suv")) out.push_back(e);
        return out;
    }
};

TEST_F(GarageView, NextAndPreviousWrapAroundShowEachVehicleAndTheListFollows) {
    Open();
    EXPECT_EQ(hub.Raises().front(), "PauseGarageCrashSimulation") << "the showroom stands still first";
    EXPECT_EQ(hub.Count("VehicleSpawnRequest(object)"), 1);
    EXPECT_TRUE(UIDriver::IsActive(Card(0) + "/Selected"));
    ASSERT_TRUE(Press(At("PreviousButton")));
    // There are six vehicles, at indexes 0 to 5. One step back from 0 gives 5, and one step on
    // from 5 gives 0 again.
    EXPECT_EQ(View()->CurrentVehicleIndex(), 5u) << "the first wraps to the last";
    EXPECT_EQ(ActiveRace()->Vehicle(), Vehicle(5));
    EXPECT_TRUE(UIDriver::IsActive(Card(5) + "/Selected"));
    EXPECT_FALSE(UIDriver::IsActive(Card(0) + "/Selected"));
    EXPECT_NEAR(CardOffset(5), 0, 1) << "the list brings the chosen card to its middle";
    ASSERT_TRUE(Press(At("NextButton")));
    EXPECT_EQ(View()->CurrentVehicleIndex(), 0u) << "the last wraps to the first";
    // One spawn request came from opening the garage, and one each from Previous and Next.
    EXPECT_EQ(hub.Count("VehicleSpawnRequest(object)"), 3);

    // A card's own click picks its vehicle and leaves the list where it is.
    Seconds(1);
    const float before = CardOffset(2);
    ASSERT_TRUE(Press(Card(2)));
    EXPECT_EQ(View()->CurrentVehicleIndex(), 2u);
    EXPECT_EQ(CardOffset(2), before);
    EXPECT_TRUE(UIDriver::IsActive(At("RewardedButton"))) << "the estate is locked";
    EXPECT_FALSE(UIDriver::IsActive(At("PlayButton")));
    EXPECT_EQ(UIDriver::Text(At("RewardedButton/AdCount")), "0/2");
}

TEST_F(GarageView, ALockedVehicleOpensAfterItsVideosWithItsCountSavedAfterEach) {
    // Done before the garage opens, so the view must show progress made earlier and not only what
    // it counts itself.
    Vehicle(3)->WatchedAnAd();  // the suv, 3 videos to go, one seen before
    Open();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press(At("NextButton")));
    EXPECT_EQ(UIDriver::Text(At("RewardedButton/AdCount")), "1/3");
    EXPECT_TRUE(UIDriver::IsActive(Card(3) + "/Lock"));

    // A video closed early counts for nothing.
    Engine::ServiceConfig::Set("ads", "rewardedCompletes", false);
    ASSERT_TRUE(VideoReady());
    ASSERT_TRUE(Press(At("RewardedButton")));
    ASSERT_TRUE(Watched());
    EXPECT_EQ(Vehicle(3)->WatchedAdCount(), 1);
    EXPECT_EQ(UIDriver::Text(At("RewardedButton/AdCount")), "1/3");

    Engine::ServiceConfig::Set("ads", "rewardedCompletes", true);
    for (int video = 0; video < 2; ++video) {
        ASSERT_TRUE(VideoReady());
        ASSERT_TRUE(Press(At("RewardedButton")));
        ASSERT_TRUE(Watched());
        // One video was seen before the test. The first round therefore saves 2 and the second 3,
        // which is the number this vehicle needs to unlock.
        EXPECT_EQ(Saved("suv")["wa"], 2 + video) << "saved after each video";
    }
    EXPECT_EQ(UIDriver::Text(At("RewardedButton/AdCount")), "2/3") << "left as it was, the button gone";
    EXPECT_TRUE(Vehicle(3)->IsUnlocked());
    EXPECT_FALSE(UIDriver::IsActive(Card(3) + "/Lock"));
    EXPECT_TRUE(UIDriver::IsActive(At("PlayButton")));
    EXPECT_FALSE(UIDriver::IsActive(At("RewardedButton")));
    EXPECT_EQ(Saved("suv")["iu"], true);
    // The click towards the second video was asked twice (the first one was closed early): once-only.
    EXPECT_EQ(CarUnlockEvents(), (Strings{"car_unlock:suv:2:click", "car_unlock:suv:2:watched",
                                          "car_unlock:suv:3:click", "car_unlock:suv:3:car_unlocked", "car_unlock:suv:3:watched"}));
}

TEST_F(GarageView, PlayWithoutARaceGoesOnToTheModesAndWithOneStartsIt) {
    Open();
    // The garage opens on the first vehicle, which is unlocked, so Play is there without any
    // videos.
    ASSERT_TRUE(Press(At("PlayButton")));
    EXPECT_EQ(UIDriver::CurrentNode(), "SelectMode");
    EXPECT_TRUE(GlobalVariablesHolderSO::Instance()->IsVehicleSelectedFromGarageInMainMenu());
    EXPECT_FALSE(RaceLoading());

    ASSERT_TRUE(Press("MainMenuCanvas/SelectMode/BackButton"));
    ASSERT_EQ(UIDriver::CurrentNode(), "Garage") << "back where it came from";
    // Sets the race directly on the shared holder, as if it had been chosen before entering the
    // garage. This alone turns the same Play button from opening the modes to starting the race.
    ActiveRace()->SetData(Korvanta::AllRacesHolderSO::Instance()->AllRaces()[1].Get());
    // Empties the record, so that the interstitial counted below can only come from the second
    // press on Play.
    hub.Clear();
    ASSERT_TRUE(Press(At("PlayButton")));
    EXPECT_EQ(UIDriver::CurrentNode(), "Empty");
    EXPECT_TRUE(RaceLoading());
    EXPECT_EQ(hub.Count("ShowInterstitial(6)"), 1) << "the before-level interstitial";
}

TEST_F(GarageView, TheChoiceIsSavedAsTheGarageClosesBeforeTheShowroomStartsAgain) {
    // 99 lies outside the vehicle list. If the showroom event never came, the value would stay and
    // the check for 4 would fail.
    std::uint32_t storedWhenShowroomStarts = 99;
    // Copies the stored choice at the very moment the event is raised, which shows the order of
    // saving and restarting. The delegate has a name because the same one is needed to
    // unsubscribe, and it must come off before the local it refers to goes out of scope.
    const Engine::Delegate<void()> showroom([&storedWhenShowroomStarts] {
        storedWhenShowroomStarts = GlobalVariablesHolderSO::Instance()->SelectedVehicleId();
    });
    EventManager::OnPlayGarageCrashSimulation += showroom;
    Open();
    Seconds(1);
    EXPECT_FALSE(UIDriver::CanTouch(Card(4), "button")) << "off the list's right end";
    // Pulls the list to the left so that the fifth card comes into view. A press works like a
    // touch, so a card outside the viewport cannot be picked.
    const auto dragged = UIDriver::Drag(At("CardList"), {-700, 0});
    ASSERT_TRUE(dragged) << dragged.reason;
    Seconds(1);
    ASSERT_TRUE(Press(Card(4)));
    EXPECT_EQ(GlobalVariablesHolderSO::Instance()->SelectedVehicleId(), 0u) << "not at every change";
    ASSERT_TRUE(Press(At("BackButton")));
    EventManager::OnPlayGarageCrashSimulation -= showroom;
    EXPECT_EQ(UIDriver::CurrentNode(), "MainMenu");
    EXPECT_EQ(storedWhenShowroomStarts, 4u);
    // The number is also read from the stored text, so the choice has reached the store and not
    // only the holder object.
    EXPECT_EQ(nlohmann::json::parse(Engine::KeyValueStore::Instance().GetString("GlobalVariables"))["svi"], 4);
    EXPECT_EQ(hub.Count("ShowInterstitial(0)"), 1) << "the garage-back interstitial";
    EXPECT_EQ(UIDriver::Find(At("CardList/Viewport/Content"))->GetTransform()->ChildCount(), 0) << "the cards are back in their pool";

    Open();
    // The second opening reads the stored choice and spawns the cards afresh, so the selection
    // mark must land on card 4 and not on the first.
    EXPECT_EQ(View()->CurrentVehicleIndex(), 4u);
    EXPECT_TRUE(UIDriver::IsActive(Card(4) + "/Selected"));
}

// The showroom follows the view: its crash loop stands still and its camera frames the stand while
// the garage is open, a pick puts the picked vehicle there, and closing brings back the menu's
// framing and the crashes.
TEST_F(GarageView, TheShowroomShowsThePickedVehicleWhileOpenAndCrashesAgainOnceClosed) {
    auto* crashes = Engine::FindObjectOfType<Korvanta::GarageCrashManager>();
    auto* camera = Engine::FindObjectOfType<Korvanta::Camera::GarageCameraController>();
    ASSERT_NE(crashes, nullptr);
    ASSERT_NE(camera, nullptr);
    // Asks for exactly one vehicle in the scene as well as the right name, so it stays false while
    // an earlier vehicle is still around.
    auto onStand = [](const std::string& name) {
        const auto vehicles = Engine::FindObjectsOfType<Korvanta::VehicleManager>();
        return vehicles.size() == 1 && vehicles.front()->GetSceneObject()->GetName() == name;
    };
    ASSERT_TRUE(StepUntil([&] { return onStand("Vehicle_hatch"); }));
    const Engine::Vector3 menuFraming = camera->trackedObjectOffsetForMainMenu;  // metres
    auto framing = [camera] { return camera->FramingTransposer()->trackedObjectOffset; };
    // The camera moves over to a new framing gradually, so the offset is polled until it is within
    // 0.001 m of the one wanted, and the wait has a limit.
    auto settlesAt = [&](const Engine::Vector3& offset) { return StepUntil([&] { return (framing() - offset).Magnitude() < 1e-3f; }, 180); };

    Open();
    const Engine::Vector3 viewFraming = framing();  // the camera's own, as authored
    // Makes sure the two framings really differ. If they were the same, the checks that the camera
    // settles at one or the other would pass without it moving.
    ASSERT_GT((viewFraming - menuFraming).Magnitude(), 0.1f);
    EXPECT_FALSE(crashes->IsCrashLoopRunning());
    ASSERT_TRUE(Press(Card(2)));
    EXPECT_TRUE(StepUntil([&] { return onStand("Vehicle_estate"); })) << "a locked vehicle is shown all the same";

    ASSERT_TRUE(Press(At("BackButton")));
    EXPECT_TRUE(settlesAt(menuFraming));
    EXPECT_TRUE(crashes->IsCrashLoopRunning());
    // Closing the garage does not bring back the vehicle from before: the picked estate stays on
    // the stand although it is still locked.
    EXPECT_TRUE(onStand("Vehicle_estate"));
    Open();
    // The camera must return to the offset read at the first opening, so its authored framing has
    // to survive the change to the menu's.
    EXPECT_TRUE(settlesAt(viewFraming));
    EXPECT_FALSE(crashes->IsCrashLoopRunning());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

// A save from a longer vehicle list than the content has now.
class GarageFromAnOlderSave : public GarageView {
protected:
    void SetUp() override {
        // Calls the base fixture directly and not GarageView::SetUp, which would boot at once. The
        // save has to be in the store before the boot reads it.
        MenuFixture::SetUp();
        // The saved index 9 lies beyond the six vehicles, whose indexes end at 5.
        Engine::KeyValueStore::Instance().SetString("GlobalVariables", R"({"it":[],"snd":true,"ql":1,"svi":9})");
        BootToMainMenu();
    }
};

TEST_F(GarageFromAnOlderSave, ASavedVehicleBeyondTheListOpensTheGarageOnTheFirst) {
    Open();
    EXPECT_EQ(View()->CurrentVehicleIndex(), 0u);
    EXPECT_TRUE(UIDriver::IsActive(Card(0) + "/Selected"));
    EXPECT_EQ(ActiveRace()->Vehicle(), Vehicle(0));
    // One step on must give 1. This shows that the view's index itself was set to 0, and that it
    // does not count on from the saved 9.
    ASSERT_TRUE(Press(At("NextButton")));
    EXPECT_EQ(View()->CurrentVehicleIndex(), 1u);
}

}  // namespace
