#pragma once

// The whole game booted headless on the virtual clock, from the boot scene to the main menu, and a
// race started from there the way a race card starts it. Construct it inside a live harness; it
// keeps the saved progress in `dataDir`.
//
//   Engine::Testing::Harness harness;
//   RaceTesting::GameRace game(harness, TestSupport::TestDataDirectory("Race"));
//   ASSERT_TRUE(game.Start("Beginner_1"));
//   game.Hub(Korvanta::EventManager::RaceObjectiveCompleted);

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Audio/GeneratedClips.h"
#include "content/Content.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/Application.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Services/ServiceRecord.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/ScreenGraph.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/GlobalSceneManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/InRace/AdditiveTrackManager.h"
#include "korvanta/InRace/CheckpointController.h"
#include "korvanta/InRace/CheckpointManager.h"
#include "korvanta/InRace/RacingManager.h"
#include "korvanta/InRace/RacingReferenceManager.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/ScriptableObjects/RaceCategoryListHolderSO.h"
#include "korvanta/ScriptableObjects/RaceSO.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"
#include "korvanta/UI/CinematicViewController.h"
#include "korvanta/UI/InRaceViewController.h"
#include "korvanta/UI/RacingUIController.h"
#include "korvanta/Vehicle/VehicleManager.h"
#include "korvanta/Vehicle/VehicleSoundManager.h"
#include "orvik/GamePlay/CarController.h"
#include "tests/Support/ServiceRecordLines.h"

namespace RaceTesting {

class GameRace {
public:
    GameRace(Engine::Testing::Harness& harness, const std::filesystem::path& dataDir) : _harness(harness), _dataDir(dataDir) {
        Engine::Application::SetPersistentDataPath(dataDir);
        Engine::KeyValueStore::Open(dataDir);
        Content::RegisterAll();
        Korvanta::EventManager::OnRacingManagerEnabled += _countLoads;
    }
    ~GameRace() {
        Korvanta::EventManager::OnRacingManagerEnabled -= _countLoads;
        Engine::KeyValueStore::CloseInstance();
    }
    GameRace(const GameRace&) = delete;
    GameRace& operator=(const GameRace&) = delete;

    // Steps frames until `done` holds (checked after each frame); false after `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) { return _harness.StepUntil(done, maxFrames); }

    // From the boot scene to the main menu with its garage, as a player first sees the game.
    bool Boot() {
        Engine::SceneManager::LoadSceneAsync(0, Engine::LoadSceneMode::Single);
        return StepUntil([] {
            Korvanta::GlobalSceneManager* scenes = Scenes();
            return scenes && scenes->GetActiveScene() == Korvanta::GlobalSceneManager::ActiveScene::MainMenu &&
                   Engine::SceneManager::GetSceneByName(Content::GarageSceneKey).IsLoaded();
        });
    }

    // What a race card does (the category, the race from its start, the vehicle, the racing scene),
    // booting first when needed; then frames until the vehicle has spawned and been let go at the
    // start, with the respawn count filled as the HUD's respawn button fills it at the race start.
    bool Start(const std::string& raceId, const std::string& vehicleId = "hatch") {
        if (!Scenes() && !Boot()) return false;
        Korvanta::RaceSO* race = Race(raceId);
        auto* vehicle = Engine::Resources::Load<Korvanta::VehicleDatabaseSO>("Vehicles/" + vehicleId);
        if (!race || !vehicle) return false;
        Korvanta::GlobalVariablesHolderSO::Instance()->SetSelectedRaceCategory(race->RaceCategoryListHolder()->RaceCategory());
        Active()->SetData(race);
        Active()->SetVehicle(vehicle);
        return Load([] { Scenes()->LoadRacingScene(); });
    }

    // Runs `request` (a raise of the hub, a call of the scene flow) and frames until the racing
    // scene it loads has its vehicle on the track, with the respawn count filled.
    bool Load(const std::function<void()>& request) {
        const int before = racingLoads;
        request();
        if (!StepUntil([&] { return racingLoads > before && Car() && !Car()->RB()->IsKinematic(); })) return false;
        Korvanta::GlobalVariablesHolderSO::Instance()->RefreshRespawnCount();
        return true;
    }

    static Korvanta::GlobalSceneManager* Scenes() {
        Korvanta::ReferenceManager* refs = Korvanta::ReferenceManager::Instance();
        return refs ? refs->GlobalSceneManager() : nullptr;
    }
    static Korvanta::ActiveRaceHolderSO* Active() { return Korvanta::ReferenceManager::Instance()->ActiveRaceHolder(); }
    static Korvanta::GlobalVariablesHolderSO* Globals() { return Korvanta::GlobalVariablesHolderSO::Instance(); }
    static Korvanta::RaceSO* Race(const std::string& raceId) {
        for (const auto& r : Korvanta::AllRacesHolderSO::Instance()->AllRaces())
            if (r && r->RaceId() == raceId) return r.Get();
        return nullptr;
    }
    static Korvanta::RaceCategoryListHolderSO* Category(const std::string& raceId) { return Race(raceId)->RaceCategoryListHolder(); }
    static std::string ActiveRaceId() { return Active()->Race() ? Active()->Race()->RaceId() : std::string(); }

    static Korvanta::RacingManager* Flow() { return Engine::FindObjectOfType<Korvanta::RacingManager>(); }
    static Korvanta::VehicleManager* Vehicle() { return Flow() ? Flow()->VehicleManager() : nullptr; }
    static Orvik::CarController* Car() { return Vehicle() ? Vehicle()->CarController() : nullptr; }
    static Korvanta::CheckpointManager* Checkpoints() {
        Korvanta::AdditiveTrackManager* additive = Flow() ? Flow()->AdditiveTrackManager() : nullptr;
        return additive ? additive->CheckpointManager() : nullptr;
    }
    // The world position of checkpoint `index` of the race's track.
    static Engine::Vector3 CheckpointAt(int index) { return Checkpoints()->checkpoints[index]->GetTransform()->Position(); }

    // What the intro's skip button does.
    static void SkipIntro() {
        Korvanta::RacingReferenceManager* refs = Korvanta::RacingReferenceManager::Instance();
        Korvanta::RacingUIController* ui = refs ? refs->RacingUIController() : nullptr;
        if (Korvanta::CinematicViewController* view = ui ? ui->CinematicViewController() : nullptr) view->OnSkipButtonClick();
    }

    // An engine sound for the race's vehicle, playing and faded with the vehicle's other sources
    // (the content cars make no sound of their own yet).
    static Engine::AudioSource* GiveCarASound() {
        Korvanta::VehicleSoundManager* sound = Vehicle()->VehicleSoundManager();
        auto* source = Engine::SceneObject::Create("Engine Sound", sound->GetTransform())->AddComponent<Engine::AudioSource>();
        source->clip = Content::GeneratedClips::EngineTone();
        source->loop = true;
        source->Play();
        sound->audioSources.emplace_back(source);
        return source;
    }

    // The node of the racing screens the race flow's game events have led to (RacingScreens' names).
    static std::string ScreenNode() {
        const Engine::ScreenGraph* graph = Engine::ScreenGraph::Active();
        return graph ? graph->CurrentActiveNodeName() : std::string();
    }
    // The HUD's canvas is on.
    static bool HudShown() {
        Korvanta::RacingReferenceManager* refs = Korvanta::RacingReferenceManager::Instance();
        Korvanta::RacingUIController* ui = refs ? refs->RacingUIController() : nullptr;
        Korvanta::InRaceViewController* hud = ui ? ui->InRaceViewController() : nullptr;
        return hud && hud->canvas && hud->canvas->Enabled();
    }

    // The design events the game-analytics service received, in order.
    static std::vector<std::string> DesignEvents() { return TestSupport::DesignEventIds(Engine::ServiceRecord::FilePath()); }

    int racingLoads = 0;  // announcements of the racing root

private:
    Engine::Testing::Harness& _harness;
    std::filesystem::path _dataDir;
    Engine::Delegate<void(Korvanta::RacingManager*)> _countLoads{[this](Korvanta::RacingManager*) { ++racingLoads; }};
};

}  // namespace RaceTesting
