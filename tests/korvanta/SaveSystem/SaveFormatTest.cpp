// The save texts of every database: exact compact strings for known states, and those strings read
// back into the same state.
#include <gtest/gtest.h>

#include "korvanta/SaveSystem/SaveManager.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "korvanta/ScriptableObjects/AnalyticsVariablesSO.h"
#include "korvanta/ScriptableObjects/GarageSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "tests/Support/SaveTestFixture.h"

namespace {

using namespace Korvanta;
using SaveTesting::SaveTest;

// Starts each test from loaded reset values and keeps plain pointers to the shared database
// objects, which the tests change directly.
class SaveFormat : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        save = SaveManager::Instance();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use these
        // pointers without checking them again.
        ASSERT_NE(save, nullptr);
        save->LoadAll();  // fresh device: every database at its reset values
        globals = GlobalVariablesHolderSO::Instance();
        vehicles = AllVehiclesHolderSO::Instance();
        races = AllRacesHolderSO::Instance();
        analytics = AnalyticsVariablesSO::Instance();
        ASSERT_TRUE(globals && vehicles && races && analytics);
    }

    // The result is used unchecked by the tests, so the id must belong to a vehicle among the test
    // assets.
    VehicleDatabaseSO* Vehicle(const char* id) { return vehicles->FindItemById(id); }
    RaceCategoryListHolderSO* Category(const char* id) { return races->FindItemById(id); }

    SaveManager* save = nullptr;
    GlobalVariablesHolderSO* globals = nullptr;
    AllVehiclesHolderSO* vehicles = nullptr;
    AllRacesHolderSO* races = nullptr;
    AnalyticsVariablesSO* analytics = nullptr;
};

TEST_F(SaveFormat, FreshDeviceTexts) {
    // "snd" and "ql" are written even at their reset values, while the selected vehicle is left
    // out at 0.
    EXPECT_EQ(globals->SaveDataString(), R"({"it":[],"snd":true,"ql":1})");
    // The hatch is unlocked from the start, so the vehicle list is not empty even on a fresh
    // device.
    EXPECT_EQ(vehicles->SaveDataString(), R"({"it":[{"id":"hatch","iu":true}]})");
    EXPECT_EQ(races->SaveDataString(), R"({"it":[]})");
    EXPECT_EQ(analytics->SaveDataString(), R"({"e":[]})");
    EXPECT_EQ(save->GarageSO()->SaveDataString(), R"({"it":[]})");
    // Each database's own text is nested under a short key, and the root's own empty "it" comes
    // last.
    EXPECT_EQ(save->SaveDataString(),
              R"({"gv":{"it":[],"snd":true,"ql":1},"avh":{"it":[{"id":"hatch","iu":true}]},"arh":{"it":[]},)"
              R"("grg":{"it":[]},"av":{"e":[]},"it":[]})");
}

TEST_F(SaveFormat, GlobalVariablesWriteDefaultsOnlyWhereTheFormatSays) {
    globals->SetIsSoundsOn(false);
    globals->SetQualityLevel(0);
    EXPECT_EQ(globals->SaveDataString(), R"({"it":[],"snd":false,"ql":0})");  // no "svi" for the first vehicle

    globals->SetSelectedVehicleId(4);
    globals->SetQualityLevel(2);
    const std::string text = globals->SaveDataString();
    EXPECT_EQ(text, R"({"it":[],"snd":false,"ql":2,"svi":4})");

    // Puts sounds back on, so the false found after the next load must come from the text and not
    // from the earlier setter.
    globals->Load("");  // reset, nothing read
    ASSERT_TRUE(globals->IsSoundsOn());
    globals->Load(text);
    EXPECT_FALSE(globals->IsSoundsOn());
    EXPECT_EQ(globals->QualityLevel(), 2);
    EXPECT_EQ(globals->SelectedVehicleId(), 4u);
    // Writing again after the load must give the same text, which would also expose a value that
    // was read but not written back.
    EXPECT_EQ(globals->SaveDataString(), text);
}

TEST_F(SaveFormat, VehiclesWriteOnlyUnlockedOrWatchedOnes) {
    Vehicle("saloon")->WatchedAnAd();
    Vehicle("estate")->WatchedAnAd();
    Vehicle("estate")->WatchedAnAd();
    Vehicle("estate")->SetUnlockStatus(true);
    const std::string text = vehicles->SaveDataString();
    // Each member is left out on its own: the saloon has one ad but no "iu", and the estate has
    // both. Vehicles that are locked and have no watched ads, such as the truck, get no entry.
    EXPECT_EQ(text, R"({"it":[{"id":"hatch","iu":true},{"id":"saloon","wa":1},{"id":"estate","iu":true,"wa":2}]})");

    vehicles->Load(text);
    EXPECT_TRUE(Vehicle("hatch")->IsUnlocked());
    EXPECT_FALSE(Vehicle("saloon")->IsUnlocked());
    EXPECT_EQ(Vehicle("saloon")->WatchedAdCount(), 1);
    EXPECT_TRUE(Vehicle("estate")->IsUnlocked());
    EXPECT_EQ(Vehicle("estate")->WatchedAdCount(), 2);
    EXPECT_FALSE(Vehicle("truck")->IsUnlocked());
    EXPECT_EQ(Vehicle("truck")->WatchedAdCount(), 0);
    EXPECT_EQ(vehicles->SaveDataString(), text);
}

TEST_F(SaveFormat, RaceCategoriesWrittenOnlyWithProgressAndAlwaysWithLastPlayed) {
    // Loading a text is used here to set up progress directly. Master has no "lpi", so it takes
    // the reset value -1.
    races->Load(R"({"it":[{"id":"beginner","ari":5,"lpi":4},{"id":"master","ari":1}]})");
    Category("professional")->SetLastPlayedIndex();  // played, but nothing unlocked: not written
    const std::string text = races->SaveDataString();
    // Once a category is written, "lpi" goes with it even at -1, so master gains a member that the
    // loaded text did not have.
    EXPECT_EQ(text, R"({"it":[{"id":"beginner","ari":5,"lpi":4},{"id":"master","ari":1,"lpi":-1}]})");

    races->Load(text);
    EXPECT_EQ(Category("beginner")->ActiveRaceIndex(), 5);
    EXPECT_EQ(Category("beginner")->LastPlayedIndex(), 4);
    EXPECT_EQ(Category("professional")->ActiveRaceIndex(), 0);
    // The mark set above is gone: professional was not in the text, and loading puts categories
    // that are not mentioned back to their reset values.
    EXPECT_EQ(Category("professional")->LastPlayedIndex(), -1);
    EXPECT_EQ(Category("master")->ActiveRaceIndex(), 1);
    EXPECT_EQ(Category("master")->LastPlayedIndex(), -1);
    EXPECT_EQ(races->SaveDataString(), text);
}

TEST_F(SaveFormat, AnalyticsRecordKeepsKeysInOrderAndHonoursTheConditionalFlag) {
    analytics->AddEvent("car_unlock:hatch:0:car_unlocked");
    analytics->AddEvent("level:1:first_start");
    const std::string text = analytics->SaveDataString();
    EXPECT_EQ(text, R"({"e":["car_unlock:hatch:0:car_unlocked","level:1:first_start"]})");

    // The flag is static and outlives this test, so it has to be cleared again below or later
    // tests in the same process would write without the events.
    SaveManager::SetSerializationDisabledForConditional(true);
    // With the flag set, the whole "e" member is missing, which differs from the empty list that a
    // record without events writes.
    EXPECT_EQ(analytics->SaveDataString(), "{}");
    SaveManager::SetSerializationDisabledForConditional(false);

    // Uses the text taken before the flag was set, since the one written under the flag holds no
    // events.
    analytics->Load(text);
    EXPECT_EQ(analytics->SentEvents(),
              (std::vector<std::string>{"car_unlock:hatch:0:car_unlocked", "level:1:first_start"}));
    // An empty list replaces the two keys held, so loading does not add to what is already there.
    analytics->Load(R"({"e":[]})");
    EXPECT_TRUE(analytics->SentEvents().empty());
}

TEST_F(SaveFormat, CombinedFormHoldsEveryDatabaseAndRoundTrips) {
    globals->SetSelectedVehicleId(1);
    Vehicle("saloon")->SetUnlockStatus(true);
    races->Load(R"({"it":[{"id":"beginner","ari":2,"lpi":1}]})");
    analytics->AddEvent("k");
    // Built from the live state of the databases, with no save call before it. The saloon is
    // unlocked without ads, so it has "iu" but no "wa", and the untouched garage still appears
    // with its empty list.
    EXPECT_EQ(save->SaveDataString(),
              R"({"gv":{"it":[],"snd":true,"ql":1,"svi":1},)"
              R"("avh":{"it":[{"id":"hatch","iu":true},{"id":"saloon","iu":true}]},)"
              R"("arh":{"it":[{"id":"beginner","ari":2,"lpi":1}]},"grg":{"it":[]},"av":{"e":["k"]},"it":[]})");
}

}  // namespace
