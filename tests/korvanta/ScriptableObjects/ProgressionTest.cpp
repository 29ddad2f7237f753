// Race progression and vehicle rules, answered over the real content files. Progress is set the way
// a saved game sets it: by loading a races text.
#include <gtest/gtest.h>

#include <set>

#include "korvanta/SaveSystem/SaveManager.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "korvanta/ScriptableObjects/GeneralProjectSettingsSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "tests/Support/SaveTestFixture.h"

namespace {

using namespace Korvanta;
using Engine::LogLevel;
using SaveTesting::SaveTest;

// SetUp loads the save before it takes the holder, so a test starts from loaded content. A test
// that wants other progress passes a text to races->Load, where ari is the active race index and
// lpi the last played index of a category.
class Progression : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        SaveManager::Instance()->LoadAll();
        races = AllRacesHolderSO::Instance();
        ASSERT_NE(races, nullptr);
    }
    RaceCategoryListHolderSO* Category(const char* id) { return races->FindItemById(id); }
    RaceSO* Race(const char* name) { return Engine::Resources::Load<RaceSO>(std::string("Races/") + name); }
    // A null race becomes "(none)", so a wrong answer fails as a text mismatch and does not crash
    // the test.
    std::string Id(const RaceSO* race) { return race ? race->RaceId() : "(none)"; }

    AllRacesHolderSO* races = nullptr;
};

TEST_F(Progression, ContentHoldsTheCategoriesWithFreeRoamLast) {
    const auto& categories = races->Items();
    // The sizes are asserted, not just expected, because the checks after them index into the
    // lists.
    ASSERT_EQ(categories.size(), 4u);
    const RaceCategory expected[] = {RaceCategory::Beginner, RaceCategory::Professional, RaceCategory::Master,
                                     RaceCategory::FreeRoam};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(categories[i]->RaceCategory(), expected[i]);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(categories[i]->Races().size(), 5u);
    EXPECT_EQ(categories[3]->Races().size(), 1u);

    const auto& all = races->AllRaces();
    ASSERT_EQ(all.size(), 16u);
    std::set<std::string> ids;
    for (const auto& race : all) {
        ids.insert(race->RaceId());
        EXPECT_EQ(race->AdditiveSceneName(), race->RaceId() + "_Additive");
        const std::string base = race->BaseSceneName();
        EXPECT_TRUE(base == "Canyon" || base == "Forest" || base == "Bridge" || base == "Cliff") << base;
    }
    // A set drops duplicates, so 16 entries mean that no two races share an id.
    EXPECT_EQ(ids.size(), 16u);
    // The merged list follows the category order with five races each: Beginner takes 0 to 4,
    // Professional 5 to 9, Master 10 to 14, and free roam ends it at 15.
    EXPECT_EQ(Id(all[0].Get()), "Beginner_1");
    EXPECT_EQ(Id(all[5].Get()), "Professional_1");
    EXPECT_EQ(Id(all[15].Get()), "FreeRoam_1");
}

TEST_F(Progression, HighestPlayableRaceFollowsTheUnlocks) {
    RaceCategoryListHolderSO* beginner = Category("beginner");
    // The active race index counts from zero while the race names count from one, so 0 gives
    // Beginner_1 and 4 gives Beginner_5. Reaching the last race does not complete the category
    // yet.
    for (int unlocked = 0; unlocked <= 4; ++unlocked) {
        races->Load(R"({"it":[{"id":"beginner","ari":)" + std::to_string(unlocked) + R"(,"lpi":-1}]})");
        EXPECT_EQ(Id(beginner->MaxPlayableRace()), "Beginner_" + std::to_string(unlocked + 1));
        EXPECT_FALSE(beginner->IsCompleted());
    }
    // An index of 5 equals the race count and lies past the list. That is what marks the category
    // as completed, and the highest playable race stays at the last one.
    races->Load(R"({"it":[{"id":"beginner","ari":5,"lpi":4}]})");
    EXPECT_TRUE(beginner->IsCompleted());
    EXPECT_EQ(Id(beginner->MaxPlayableRace()), "Beginner_5");
}

TEST_F(Progression, NextRaceIsSavedAtOnceAndStopsAtTheRaceCount) {
    RaceCategoryListHolderSO* master = Category("master");
    master->SetNextRace();
    EXPECT_EQ(master->ActiveRaceIndex(), 1);
    // The text holds master alone: the categories that are still at their start values are not
    // written.
    EXPECT_EQ(Store().GetString("AllRaces"), R"({"it":[{"id":"master","ari":1,"lpi":-1}]})");

    master->UnlockAllRaces();  // not saved
    EXPECT_EQ(Store().GetString("AllRaces"), R"({"it":[{"id":"master","ari":1,"lpi":-1}]})");
    // With the key gone, any save made by the next call would bring it back, so its absence at the
    // end proves that nothing was written.
    Store().DeleteKey("AllRaces");
    master->SetNextRace();  // completed: changes and saves nothing
    EXPECT_EQ(master->ActiveRaceIndex(), 5);
    EXPECT_FALSE(Store().HasKey("AllRaces"));
}

TEST_F(Progression, NextRaceInTheMergedList) {
    struct Case {
        const char* race;
        const char* next;
    } cases[] = {
        {"Beginner_2", "Beginner_3"},
        {"Beginner_5", "Professional_1"},  // across a category border
        {"Master_5", "FreeRoam_1"},        // the last race run leads into free roam
        {"FreeRoam_1", "FreeRoam_1"},      // the last race of all gives itself
    };
    for (const auto& c : cases) EXPECT_EQ(Id(races->GetNextRace(Race(c.race))), c.next) << c.race;
    // A null race has no place in the list, and the answer is then the first race.
    EXPECT_EQ(Id(races->GetNextRace(nullptr)), "Beginner_1");

    // within a category: the last race gives itself, a race of another category the first
    EXPECT_EQ(Id(Category("professional")->GetNextRace(Race("Professional_5"))), "Professional_5");
    EXPECT_EQ(Id(Category("professional")->GetNextRace(Race("Beginner_1"))), "Professional_1");
}

TEST_F(Progression, RaceIndexMatchesByRaceIdFirstOccurrence) {
    auto twin = std::make_unique<RaceSO>();
    twin->LoadEditorValues(nlohmann::json{{"raceId", "Professional_3"}, {"baseSceneName", "Cliff"}});
    // Resources takes over the ownership of the twin through the move, so the test goes on with
    // the pointer that Add returns.
    RaceSO* copy = static_cast<RaceSO*>(Engine::Resources::Add("TestTwinRace", std::move(twin)));
    // Index 7 is the five Beginner races plus position 2 within Professional, both counted from
    // zero.
    EXPECT_EQ(races->GetRaceIndex(copy), 7);  // same id, different asset
    EXPECT_EQ(Category("professional")->GetRaceIndex(copy), -1);  // categories compare assets
    EXPECT_EQ(Category("professional")->GetRaceIndex(Race("Professional_3")), 2);
    EXPECT_EQ(races->GetRaceIndex(nullptr), -1);

    auto stranger = std::make_unique<RaceSO>();
    stranger->LoadEditorValues(nlohmann::json{{"raceId", "Desert_1"}});
    RaceSO* unknown = static_cast<RaceSO*>(Engine::Resources::Add("TestUnknownRace", std::move(stranger)));
    // An id that no listed race carries gives -1, the same as null, and the next race is again the
    // first of all.
    EXPECT_EQ(races->GetRaceIndex(unknown), -1);
    EXPECT_EQ(Id(races->GetNextRace(unknown)), "Beginner_1");
    // a race no category holds belongs to the first category
    EXPECT_EQ(unknown->RaceCategoryListHolder(), Category("beginner"));
    EXPECT_EQ(Race("Master_2")->RaceCategoryListHolder(), Category("master"));
    EXPECT_EQ(Race("FreeRoam_1")->RaceCategoryListHolder()->RaceCategory(), RaceCategory::FreeRoam);
}

TEST_F(Progression, LastRaceIsTheFreeRoamRace) {
    // The question is about the merged list. Master_5 is the last of its own category, but
    // FreeRoam_1 still follows it.
    EXPECT_TRUE(races->IsLastRace(Race("FreeRoam_1")));
    EXPECT_FALSE(races->IsLastRace(Race("Master_5")));
    EXPECT_FALSE(races->IsLastRace(nullptr));
}

TEST_F(Progression, NewRaceModeUnlocked) {
    // The answer is the position in Items of the category to announce, or -1 for none. With
    // beginner at ari 5 and lpi 4, the category is completed and its last race was the one played
    // last, so an unplayed professional gives 1. An lpi of 3 gives -1, and so does a professional
    // that has been started. A beginner at ari 4 ends the matter at once, even with professional
    // completed.
    struct Case {
        const char* name;
        const char* stored;
        int answer;
    } cases[] = {
        {"FreshDevice", R"({"it":[]})", -1},
        {"BeginnerDoneProfessionalUnplayed", R"({"it":[{"id":"beginner","ari":5,"lpi":4}]})", 1},
        {"ProfessionalStarted", R"({"it":[{"id":"beginner","ari":5,"lpi":4},{"id":"professional","ari":1,"lpi":0}]})",
         -1},
        {"BeginnerLastPlayedNotItsLastRace", R"({"it":[{"id":"beginner","ari":5,"lpi":3}]})", -1},
        {"FirstNotCompletedWhateverTheOthers",
         R"({"it":[{"id":"beginner","ari":4,"lpi":4},{"id":"professional","ari":5,"lpi":4}]})", -1},
        {"ProfessionalDoneMasterUnplayed",
         R"({"it":[{"id":"beginner","ari":5,"lpi":4},{"id":"professional","ari":5,"lpi":4}]})", 2},
        {"MasterDoneFreeRoamUnplayed",
         R"({"it":[{"id":"beginner","ari":5,"lpi":4},{"id":"professional","ari":5,"lpi":4},{"id":"master","ari":5,"lpi":4}]})",
         3},
    };
    for (const auto& c : cases) {
        races->Load(c.stored);
        EXPECT_EQ(races->IsNewRaceModeUnlocked(), c.answer) << c.name;
    }
    // starting a Professional race (in memory) is enough to stop the popup
    races->Load(R"({"it":[{"id":"beginner","ari":5,"lpi":4}]})");
    // The text loaded above is that of the second case and would answer 1 without this call.
    Category("professional")->SetLastPlayedIndex();
    EXPECT_EQ(races->IsNewRaceModeUnlocked(), -1);
}

// Replaying the last race of a completed category moves its last played index to the race count.
// That value survives a save and the next start unchanged, so the unlock popup does not come back.
TEST_F(Progression, ReplayedCompletedCategoryLoadsBackUnchanged) {
    races->Load(R"({"it":[{"id":"beginner","ari":5,"lpi":4},{"id":"professional","ari":5,"lpi":4}]})");
    Category("professional")->SetLastPlayedIndex();
    ASSERT_EQ(Category("professional")->LastPlayedIndex(), 5);
    // The same text with lpi 4 answers 2 in the cases of the test before, which announces master.
    // With 5 the last played index is no longer that of the last race, so nothing is announced.
    ASSERT_EQ(races->IsNewRaceModeUnlocked(), -1);
    races->SaveInstant();
    const std::string saved = Store().GetString("AllRaces");
    EXPECT_EQ(saved, R"({"it":[{"id":"beginner","ari":5,"lpi":4},{"id":"professional","ari":5,"lpi":5}]})");

    Restart();
    // Clearing the log after the restart leaves the warning count at the end to the reload alone.
    // The holder is then taken anew from Instance and not reused from SetUp.
    log.Clear();
    SaveManager::Instance()->LoadAll();
    races = AllRacesHolderSO::Instance();
    // Comparing the whole text shows that the 5, which is no valid race position, is neither
    // clamped nor dropped by the load.
    EXPECT_EQ(races->SaveDataString(), saved);
    EXPECT_EQ(Category("professional")->LastPlayedIndex(), 5);
    EXPECT_EQ(races->IsNewRaceModeUnlocked(), -1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(Progression, ActiveRaceHolder) {
    auto* active = Engine::Resources::Load<ActiveRaceHolderSO>("ActiveRaceHolderSO");
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->Race(), nullptr);
    // A vehicle is there even before a race is chosen: the hatch, first in the vehicle list.
    EXPECT_EQ(active->Vehicle(), AllVehiclesHolderSO::Instance()->FindItemById("hatch"));
    EXPECT_EQ(active->GetRaceIndex(), -1);

    // The position is set to something other than zero so that the checks below can tell that
    // SetData cleared it.
    active->SetLastCheckpointPosition(Engine::Vector3(4, 1, -2));
    active->SetData(Race("Professional_1"));
    // The holder answers with the index in the merged list, so the first Professional race gives 5
    // and not 0.
    EXPECT_EQ(active->GetRaceIndex(), 5);
    EXPECT_EQ(active->LastCheckpointPosition().x, 0.0f);
    EXPECT_EQ(active->LastCheckpointPosition().z, 0.0f);
    active->ResetValues();
    EXPECT_EQ(active->Race(), nullptr);
    EXPECT_EQ(active->GetRaceIndex(), -1);
}

TEST_F(SaveTest, VehiclesOnAFreshDevice) {
    SaveManager::Instance()->LoadAll();
    const auto& list = AllVehiclesHolderSO::Instance()->VehicleDatabases();
    ASSERT_EQ(list.size(), 6u);
    const char* ids[] = {"hatch", "saloon", "estate", "suv", "van", "truck"};
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->ID(), ids[i]);
        // The position in the list is also the number of ads a vehicle costs, from 0 for the hatch
        // to 5 for the truck. The hatch needs none and is the one vehicle unlocked at the start.
        EXPECT_EQ(list[i]->RequiredAdCountToUnlock(), static_cast<int>(i));
        EXPECT_EQ(list[i]->IsUnlocked(), i == 0) << ids[i];
        EXPECT_EQ(list[i]->WatchedAdCount(), 0);
    }
    EXPECT_EQ(list[3]->VehicleBodyType(), VehicleBodyType::SUV);
}

// A selected index that no vehicle answers (set after loading, or a list that shrank under it)
// reads as the first vehicle, with one warning until the next load.
TEST_F(SaveTest, SelectedVehicleOutsideTheListReadsTheFirstWithOneWarningPerLoad) {
    SaveManager::Instance()->LoadAll();
    GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    // The list has six vehicles, so 5 is the highest index that is still valid.
    globals->SetSelectedVehicleId(5);
    EXPECT_EQ(globals->SelectedVehicleId(), 5u) << "the last vehicle is inside the list";
    globals->SetSelectedVehicleId(9);
    EXPECT_EQ(globals->SelectedVehicleId(), 0u);
    // The second read repeats the fallback to show that it does not write the warning again.
    EXPECT_EQ(globals->SelectedVehicleId(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "selected vehicle 9"), 1);

    // The setter does not correct the 9 and the save writes it as it is, so the following load
    // meets it again.
    globals->SaveInstant();
    SaveManager::Instance()->LoadAll();  // the saved 9 is set back to the first at the load
    EXPECT_EQ(globals->SelectedVehicleId(), 0u);
    // One line came from the first read and one from the load. The load has thereby used up its
    // single warning, which is why the 7 below falls back silently.
    EXPECT_EQ(log.Count(LogLevel::Warning, "selected vehicle 9"), 2);
    globals->SetSelectedVehicleId(7);
    EXPECT_EQ(globals->SelectedVehicleId(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "selected vehicle 7"), 0) << "this load has had its warning";
}

TEST_F(SaveTest, GlobalsRuntimeValuesAndRemoteValues) {
    GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    EXPECT_EQ(globals->MaxRespawnCount(), 3);
    // Zero is set first, so the 3 that follows can come only from the refresh, which puts the
    // maximum back.
    globals->SetCurrentRespawnCount(0);
    globals->RefreshRespawnCount();
    EXPECT_EQ(globals->CurrentRespawnCount(), 3);

    EXPECT_EQ(globals->GetRemoteValue<int>("free_roam_unlock"), 3);
    EXPECT_EQ(globals->GetRemoteValue<int>("interstitial_frequency"), 60);
    EXPECT_EQ(globals->GetRemoteValue<int>("free_roam_adbreak"), 180);

    RemoteConfigBaseSO* variable = nullptr;
    ASSERT_TRUE(globals->RemoteConfigHolder()->TryGetByKey("free_roam_unlock", variable));
    // The holder hands out the variable itself and not a copy, so a value set on it is seen
    // through GetRemoteValue. The text "5" reads as the number 5, while "five" is no number and
    // leaves the 5 in place with a warning.
    variable->SetValue("5");
    EXPECT_EQ(globals->GetRemoteValue<int>("free_roam_unlock"), 5);
    variable->SetValue("five");
    EXPECT_EQ(globals->GetRemoteValue<int>("free_roam_unlock"), 5);
    EXPECT_EQ(log.Count(LogLevel::Warning, "free_roam_unlock"), 1);

    // An unknown key is logged as an error, where a bad value is only a warning, and the caller
    // gets the zero of the type asked for.
    EXPECT_EQ(globals->GetRemoteValue<int>("no_such_key"), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "no_such_key"), 1);
}

TEST_F(SaveTest, ProjectSettingsStartSceneHelper) {
    auto* settings = Engine::Resources::Load<GeneralProjectSettingsSO>("GeneralProjectSettingsSO");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->StartSceneIdForPlayHelper(), 1);
    EXPECT_FALSE(settings->IsRaceStartedFromHelper());
    settings->SetStartSceneIdForPlayHelper(2);
    // Nothing sets this flag directly: it follows from the scene id, false for the 1 of the
    // content file and true for the 2 set here.
    EXPECT_TRUE(settings->IsRaceStartedFromHelper());
}

// Every content file of the game data loads without a single error line.
TEST_F(SaveTest, ContentLoadsCleanly) {
    SaveManager::Instance()->LoadAll();
    // The assets are asked for before the errors are counted, so that lines written while one of
    // them loads are included.
    ASSERT_NE(Engine::Resources::Load<ActiveRaceHolderSO>("ActiveRaceHolderSO"), nullptr);
    ASSERT_NE(Engine::Resources::Load<GeneralProjectSettingsSO>("GeneralProjectSettingsSO"), nullptr);
    ASSERT_NE(GlobalVariablesHolderSO::Instance()->IsAppPlatformInited(), nullptr);
    ASSERT_NE(GlobalVariablesHolderSO::Instance()->RemoteConfigHolder(), nullptr);
    EXPECT_EQ(GlobalVariablesHolderSO::Instance()->RemoteConfigHolder()->RemoteConfigVariables().size(), 3u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A content file with values of the wrong type: each bad member is named in one error line and
// keeps its default; links to assets that do not exist are left out.
TEST_F(SaveTest, BadEditorValuesKeepTheirDefaults) {
    VehicleDatabaseSO vehicle;
    // The name has to be set before the values are read, because the error lines are found by it.
    vehicle.SetName("TestVehicle");
    vehicle.LoadEditorValues(nlohmann::json::parse(
        R"({"id":"bus","requiredAdCountToUnlock":"two","vehicleBodyType":"Bus","cameraDistance":true,"carName":"Bus"})"));
    EXPECT_EQ(vehicle.ID(), "bus");
    EXPECT_EQ(vehicle.CarName(), "Bus");
    EXPECT_EQ(vehicle.RequiredAdCountToUnlock(), 0);
    EXPECT_EQ(vehicle.VehicleBodyType(), VehicleBodyType::B);
    EXPECT_EQ(vehicle.CameraDistance(), 0.0f);
    // The three lines belong to the ad count given as text, the unknown body type and the camera
    // distance given as a boolean. The members id and carName are still read, so one bad member
    // does not stop the rest.
    EXPECT_EQ(log.Count(LogLevel::Error, "TestVehicle"), 3);

    log.Clear();
    RaceCategoryListHolderSO category;
    category.SetName("TestCategory");
    category.LoadEditorValues(nlohmann::json::parse(R"({"races":["Races/Beginner_1","Races/Nowhere_9",4]})"));
    // One of the three entries resolves. The missing asset and the number 4 write a line each and
    // leave no null entry behind, so callers can walk the list without checking.
    ASSERT_EQ(category.Races().size(), 1u);
    EXPECT_EQ(category.Races()[0]->RaceId(), "Beginner_1");
    EXPECT_EQ(log.Count(LogLevel::Error, "TestCategory"), 2);
}

}  // namespace
