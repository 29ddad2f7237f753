// Loading every database at start-up, and one immediate save of each, with the real content and a
// store holding a mid-game state. Saves are durable writes of the whole store file, so they measure
// the store's write path on the file system of the temporary directory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/Core/Log.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "korvanta/Helper/CoroutineHelper.h"
#include "korvanta/SaveSystem/SaveManager.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "korvanta/ScriptableObjects/AnalyticsVariablesSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/ScriptableObjects/RegisterDataAssetClasses.h"

namespace {

using namespace Korvanta;

struct MidGame {
    MidGame() {
        Engine::Log::SetConsoleEnabled(false);
        directory = std::filesystem::temp_directory_path() / ("korvanta-save-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(directory);
        Engine::KeyValueStore::Open(directory);
        RegisterDataAssetClasses();
        SaveManager::Instance()->LoadAll();
        GlobalVariablesHolderSO::Instance()->SetSelectedVehicleId(2);
        for (const char* id : {"saloon", "estate", "suv"}) {
            VehicleDatabaseSO* v = AllVehiclesHolderSO::Instance()->FindItemById(id);
            v->WatchedAnAd();
            v->SetUnlockStatus(true);
        }
        AllRacesHolderSO::Instance()->Load(
            R"({"it":[{"id":"beginner","ari":5,"lpi":4},{"id":"professional","ari":3,"lpi":3}]})");
        for (int i = 0; i < 40; ++i) AnalyticsVariablesSO::Instance()->AddEvent("level:" + std::to_string(i) + ":first_start");
        SaveManager::Instance()->SaveAll();
    }
    ~MidGame() { std::filesystem::remove_all(directory); }
    std::filesystem::path directory;
};

MidGame& State() {
    static MidGame state;
    return state;
}

void BM_LoadAll(benchmark::State& state) {
    State();
    SaveManager* save = SaveManager::Instance();
    for (auto _ : state) save->LoadAll();
}
BENCHMARK(BM_LoadAll)->Unit(benchmark::kMicrosecond);

SaveableDatabaseRootOnly_Base* Database(int which) {
    SaveManager* save = SaveManager::Instance();
    switch (which) {
        case 0: return save->GlobalVariables();
        case 1: return save->AllVehiclesHolder();
        case 2: return save->AllRacesHolder();
        case 3: return save->GarageSO();
        default: return save->AnalyticsVariables();
    }
}

const char* Names[] = {"GlobalVariables", "AllVehicles", "AllRaces", "Garage", "AnalyticsVariables"};

// The store skips a write that would not change its file, so the key is dropped (untimed) before
// each save to measure a real durable write.
void BM_SaveInstant(benchmark::State& state) {
    State();
    SaveableDatabaseRootOnly_Base* db = Database(static_cast<int>(state.range(0)));
    state.SetLabel(Names[state.range(0)]);
    Engine::KeyValueStore& store = Engine::KeyValueStore::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        store.DeleteKey(db->Save_Key());
        state.ResumeTiming();
        db->SaveInstant();
    }
}
BENCHMARK(BM_SaveInstant)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The text alone, without the store's durable write.
void BM_SaveDataString(benchmark::State& state) {
    State();
    SaveableDatabaseRootOnly_Base* db = Database(static_cast<int>(state.range(0)));
    state.SetLabel(Names[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(db->SaveDataString());
}
BENCHMARK(BM_SaveDataString)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// One frame in which the global variables, the vehicles and the races changed and all five
// databases asked for an end-of-frame save (the analytics record and the garage ask without a
// change, which the store skips). The frame loop runs on a harness of its own, so this comes last.
void BM_EndOfFrameSave(benchmark::State& state) {
    State();
    static Engine::Testing::Harness harness;  // resets the engine: open the store and load again
    Engine::KeyValueStore::Open(State().directory);
    RegisterDataAssetClasses();
    SaveManager* save = SaveManager::Instance();
    save->LoadAll();
    auto* runner = Engine::Testing::Harness::CreateObject("Runner")->AddComponent<Helper::CoroutineHelper>();
    runner->Init();
    harness.Step();
    GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    VehicleDatabaseSO* van = AllVehiclesHolderSO::Instance()->FindItemById("van");
    RaceCategoryListHolderSO* master = AllRacesHolderSO::Instance()->FindItemById("master");
    master->UnlockAllRaces();
    bool toggle = false;
    for (auto _ : state) {
        toggle = !toggle;
        globals->SetIsSoundsOn(toggle);
        van->SetUnlockStatus(toggle);
        master->SetLastPlayedIndex();
        for (int which = 0; which < 5; ++which) Database(which)->SaveAtEndOfTheFrame();
        harness.Step();
    }
}
BENCHMARK(BM_EndOfFrameSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
