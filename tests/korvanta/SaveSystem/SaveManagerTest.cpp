// The save root: import of the combined form, saving every database, end-of-frame saving, and a
// round trip of play state through the real store file across a restart.
#include <gtest/gtest.h>

#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "korvanta/Helper/CoroutineHelper.h"
#include "korvanta/SaveSystem/SaveManager.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "korvanta/ScriptableObjects/AnalyticsVariablesSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "tests/Support/SaveTestFixture.h"
#include "tests/Support/TestDataDirectory.h"

namespace {

using namespace Korvanta;
using Engine::LogLevel;
using SaveTesting::SaveTest;

constexpr const char* Keys[] = {"GlobalVariables", "AllVehicles", "AllRaces", "Garage", "AnalyticsVariables"};

TEST_F(SaveTest, ImportStoresEachPartUnderItsKeyAndLeavesTheDatabasesAlone) {
    SaveManager* save = SaveManager::Instance();
    save->LoadAll();
    const std::string before = save->SaveDataString();

    save->SaveInstant(
        R"({"gv":{"it":[],"snd":false,"ql":0,"svi":2},"avh":{"it":[{"id":"hatch","iu":true},{"id":"suv","wa":2}]},)"
        R"("arh":{"it":[{"id":"beginner","ari":3,"lpi":2}]},"grg":{"it":[]},"av":{"e":["x"]},"it":[]})");

    EXPECT_EQ(Store().GetString("GlobalVariables"), R"({"it":[],"snd":false,"ql":0,"svi":2})");
    EXPECT_EQ(Store().GetString("AllVehicles"), R"({"it":[{"id":"hatch","iu":true},{"id":"suv","wa":2}]})");
    EXPECT_EQ(Store().GetString("AllRaces"), R"({"it":[{"id":"beginner","ari":3,"lpi":2}]})");
    EXPECT_EQ(Store().GetString("Garage"), R"({"it":[]})");
    EXPECT_EQ(Store().GetString("AnalyticsVariables"), R"({"e":["x"]})");
    EXPECT_FALSE(Store().HasKey(save->Save_Key()));
    EXPECT_EQ(save->SaveDataString(), before);

    // what was imported is what the next load reads
    save->LoadAll();
    EXPECT_EQ(GlobalVariablesHolderSO::Instance()->SelectedVehicleId(), 2u);
    EXPECT_EQ(AllVehiclesHolderSO::Instance()->FindItemById("suv")->WatchedAdCount(), 2);
}

TEST_F(SaveTest, ImportOfEmptyOrBadTextStoresNothing) {
    SaveManager* save = SaveManager::Instance();
    save->SaveInstant("");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // a good part beside a bad one: nothing is stored, so no key ends up half imported
    save->SaveInstant(R"({"gv":{"snd":false},"avh":{"it":[{"id":"suv","wa":"two"}]}})");
    save->SaveInstant(R"({"gv":{"snd":false},"arh":5})");
    save->SaveInstant(R"({"gv":{"snd":false})");
    EXPECT_EQ(log.Count(LogLevel::Error, "nothing stored"), 3);
    for (const char* key : Keys) EXPECT_FALSE(Store().HasKey(key)) << key;
}

// The import takes outside text: nesting far beyond any save is refused before anything recursive
// sees it, even inside a member nobody reads, and many members are read in one pass.
TEST_F(SaveTest, ImportRefusesDeepNestingAndReadsManyMembers) {
    SaveManager* save = SaveManager::Instance();
    const auto writes = Store().FileWriteCount();
    const int levels = 1000000;
    save->SaveInstant(R"({"gv":{"snd":false,"x":)" + std::string(levels, '[') + std::string(levels, ']') + "}}");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "nested deeper than 64 levels; nothing stored"), 1);
    EXPECT_EQ(Store().FileWriteCount(), writes);
    for (const char* key : Keys) EXPECT_FALSE(Store().HasKey(key)) << key;

    std::string many = "{";
    for (int i = 0; i < 200000; ++i) many += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    save->SaveInstant(many + R"("gv":{"ql":2 , "snd":false}})");
    EXPECT_EQ(Store().GetString("GlobalVariables"), R"({"ql":2,"snd":false})");  // its own order, compact
    for (const char* key : Keys) EXPECT_EQ(Store().HasKey(key), std::string(key) == "GlobalVariables") << key;
    many.back() = '}';
    Store().DeleteKey("GlobalVariables");
    save->SaveInstant(many);
    for (const char* key : Keys) EXPECT_FALSE(Store().HasKey(key)) << key;
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// Every part of an import goes to disk together; the last of a name given twice counts.
TEST_F(SaveTest, ImportStoresAllPartsInOneWrite) {
    SaveManager* save = SaveManager::Instance();
    const auto writes = Store().FileWriteCount();
    save->SaveInstant(R"({"av":{"e":["x"]},"gv":{"ql":0},"grg":{"it":[]},"av":{"e":["y"]}})");
    EXPECT_EQ(Store().FileWriteCount(), writes + 1);
    EXPECT_EQ(Store().GetString("GlobalVariables"), R"({"ql":0})");
    EXPECT_EQ(Store().GetString("Garage"), R"({"it":[]})");
    EXPECT_EQ(Store().GetString("AnalyticsVariables"), R"({"e":["y"]})");
}

TEST_F(SaveTest, SaveAllWritesWhatEachDatabaseWrites) {
    SaveManager* save = SaveManager::Instance();
    save->LoadAll();
    GlobalVariablesHolderSO::Instance()->SetIsSoundsOn(false);
    save->SaveAll();
    for (const char* key : Keys) ASSERT_TRUE(Store().HasKey(key)) << key;
    EXPECT_EQ(Store().GetString("GlobalVariables"), save->GlobalVariables()->SaveDataString());
    EXPECT_EQ(Store().GetString("AllVehicles"), save->AllVehiclesHolder()->SaveDataString());
    EXPECT_EQ(Store().GetString("AnalyticsVariables"), R"({"e":[]})");
}

TEST_F(SaveTest, FreshDeviceLoadsResetValuesWithoutALogLine) {
    GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    globals->SetQualityLevel(0);
    globals->SetIsSoundsOn(false);
    globals->IsAppPlatformInited()->SetValue(true);
    SaveManager::Instance()->LoadAll();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(globals->IsSoundsOn());
    EXPECT_EQ(globals->QualityLevel(), 1);
    EXPECT_EQ(globals->SelectedVehicleId(), 0u);
    EXPECT_FALSE(globals->IsAppPlatformInited()->Value());
    for (const char* key : Keys) EXPECT_FALSE(Store().HasKey(key)) << key;  // loading writes nothing
}

// Play state saved the way the game saves it, then a restart: a new store object reads the file and
// fresh assets load the same state.
TEST_F(SaveTest, PlayStateSurvivesARestartThroughTheStoreFile) {
    SaveManager::Instance()->LoadAll();
    GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    globals->SetIsSoundsOn(false);
    globals->SetQualityLevel(2);
    globals->SetSelectedVehicleId(1);
    globals->SaveInstant();
    VehicleDatabaseSO* saloon = AllVehiclesHolderSO::Instance()->FindItemById("saloon");
    saloon->WatchedAnAd();
    saloon->SetUnlockStatus(true);
    AllVehiclesHolderSO::Instance()->FindItemById("van")->WatchedAnAd();
    SaveManager::Instance()->SaveAllVehiclesHolder();
    RaceCategoryListHolderSO* beginner = AllRacesHolderSO::Instance()->FindItemById("beginner");
    beginner->SetLastPlayedIndex();
    beginner->SetNextRace();  // saves the races at once
    beginner->SetLastPlayedIndex();
    beginner->SetNextRace();
    AnalyticsVariablesSO::Instance()->AddEvent("car_unlock:hatch:0:car_unlocked");
    const std::string combined = SaveManager::Instance()->SaveDataString();

    Restart();
    SaveManager::Instance()->LoadAll();

    EXPECT_EQ(SaveManager::Instance()->SaveDataString(), combined);
    globals = GlobalVariablesHolderSO::Instance();
    EXPECT_FALSE(globals->IsSoundsOn());
    EXPECT_EQ(globals->QualityLevel(), 2);
    EXPECT_EQ(globals->SelectedVehicleId(), 1u);
    saloon = AllVehiclesHolderSO::Instance()->FindItemById("saloon");
    EXPECT_TRUE(saloon->IsUnlocked());
    EXPECT_EQ(saloon->WatchedAdCount(), 1);
    EXPECT_EQ(AllVehiclesHolderSO::Instance()->FindItemById("van")->WatchedAdCount(), 1);
    beginner = AllRacesHolderSO::Instance()->FindItemById("beginner");
    EXPECT_EQ(beginner->ActiveRaceIndex(), 2);
    EXPECT_EQ(beginner->LastPlayedIndex(), 1);
    EXPECT_TRUE(AnalyticsVariablesSO::Instance()->IsEventSent("car_unlock:hatch:0:car_unlocked"));
    EXPECT_TRUE(log.Lines().empty());
}

// End-of-frame saving runs on the shared routine runner, so it needs the frame loop.
class EndOfFrameSave : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<Engine::Testing::Harness>();
        directory = TestSupport::TestDataDirectory("Save");
        Engine::KeyValueStore::Open(directory);
        Engine::Resources::UnloadAll();
        RegisterDataAssetClasses();
        record = AnalyticsVariablesSO::Instance();
        ASSERT_NE(record, nullptr);
        record->Load();
    }
    void TearDown() override {
        harness.reset();
        Engine::Resources::UnloadAll();
        Engine::KeyValueStore::CloseInstance();
    }
    Helper::CoroutineHelper* StartRunner() {
        auto* runner = Engine::Testing::Harness::CreateObject("Runner")->AddComponent<Helper::CoroutineHelper>();
        runner->Init();
        return runner;
    }
    static std::string Stored() { return Engine::KeyValueStore::Instance().GetString("AnalyticsVariables", "(none)"); }

    Engine::Testing::LogCapture log;
    std::unique_ptr<Engine::Testing::Harness> harness;
    std::filesystem::path directory;
    AnalyticsVariablesSO* record = nullptr;
};

TEST_F(EndOfFrameSave, KeysOfOneFrameGiveOneWriteAtItsEnd) {
    StartRunner();
    harness->Step();

    record->AddEvent("a");
    EXPECT_TRUE(record->IsSavePending());
    record->AddEvent("b");
    record->AddEvent("c");
    EXPECT_TRUE(record->IsEventSent("c"));  // known before it is written
    EXPECT_EQ(Stored(), "(none)");

    harness->Step();
    EXPECT_EQ(Stored(), R"({"e":["a","b","c"]})");
    EXPECT_FALSE(record->IsSavePending());

    record->AddEvent("d");  // a later frame gets its own write
    harness->Step();
    EXPECT_EQ(Stored(), R"({"e":["a","b","c","d"]})");
}

// A pending save whose routine was stopped (its runner deactivated) must not hold back every later
// save; the keys it would have written are written by the next one.
TEST_F(EndOfFrameSave, StoppedSaveDoesNotBlockLaterSaves) {
    Helper::CoroutineHelper* runner = StartRunner();
    harness->Step();
    record->AddEvent("a");
    runner->GetSceneObject()->SetActive(false);
    harness->Step();
    EXPECT_FALSE(record->IsSavePending());

    runner->GetSceneObject()->SetActive(true);
    record->AddEvent("b");
    harness->Step();
    EXPECT_EQ(Stored(), R"({"e":["a","b"]})");
}

// Several databases asking in one frame share one durable write at its end.
TEST_F(EndOfFrameSave, DatabasesOfOneFrameShareOneWrite) {
    StartRunner();
    harness->Step();
    GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    AllRacesHolderSO* races = AllRacesHolderSO::Instance();
    globals->Load();
    races->Load();
    Engine::KeyValueStore& store = Engine::KeyValueStore::Instance();
    const auto writes = store.FileWriteCount();

    record->AddEvent("a");
    globals->SetQualityLevel(2);
    globals->SaveAtEndOfTheFrame();
    races->FindItemById("master")->UnlockAllRaces();
    races->SaveAtEndOfTheFrame();
    globals->SaveAtEndOfTheFrame();
    EXPECT_TRUE(globals->IsSavePending());
    EXPECT_TRUE(races->IsSavePending());
    EXPECT_EQ(store.FileWriteCount(), writes);

    harness->Step();
    EXPECT_EQ(store.FileWriteCount(), writes + 1);
    EXPECT_FALSE(globals->IsSavePending());
    Engine::KeyValueStore next(directory);
    EXPECT_EQ(next.GetString("AnalyticsVariables"), R"({"e":["a"]})");
    EXPECT_EQ(next.GetString("GlobalVariables"), R"({"it":[],"snd":true,"ql":2})");
    EXPECT_EQ(next.GetString("AllRaces"), R"({"it":[{"id":"master","ari":5,"lpi":-1}]})");
}

TEST_F(EndOfFrameSave, WithoutARunnerTheSaveIsWrittenAtOnce) {
    record->AddEvent("a");
    EXPECT_EQ(Stored(), R"({"e":["a"]})");
}

}  // namespace
