#pragma once

// The scene flow's answer to "are we in a race?", set the way the game sets it: a persistent
// reference manager with the scene flow, which a racing root's announcement turns to Racing and a
// main-menu root's to MainMenu.

#include "engine/Objects/SceneObject.h"
#include "engine/Storage/Resources.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "korvanta/Core/GlobalSceneManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/Helper/CoroutineHelper.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"

namespace RaceTesting {

struct RaceContext {
    RaceContext() {
        auto* root = Engine::SceneObject::Create("Persistent Root");
        scenes = root->AddComponent<Korvanta::GlobalSceneManager>();
        refs = root->AddComponent<Korvanta::ReferenceManager>();
        refs->SetGlobalSceneManager(scenes);
        refs->SetActiveRaceHolder(Engine::Resources::Load<Korvanta::ActiveRaceHolderSO>("ActiveRaceHolderSO"));
        refs->Init();
    }

    // What a track scene loaded without the race takes from the persistent root: the player's input
    // the game's input actions, the spawner's load the shared routine runner.
    void AddInputAndRoutines() {
        Engine::SceneObject* persistent = refs->GetSceneObject();
        persistent->AddComponent<Korvanta::GlobalInputManager>()->Init();
        auto* routines = persistent->AddComponent<Korvanta::Helper::CoroutineHelper>();
        refs->SetCoroutineHelper(routines);
        routines->Init();
    }

    void EnterRace(Korvanta::RaceCategory category = Korvanta::RaceCategory::Beginner) {
        scenes->OnRacingManagerEnabled(nullptr);
        Korvanta::GlobalVariablesHolderSO::Instance()->SetSelectedRaceCategory(category);
    }
    void EnterMainMenu() { scenes->OnMainMenuManagerEnabled(nullptr); }
    Korvanta::ActiveRaceHolderSO* ActiveRace() const { return refs->ActiveRaceHolder(); }

    Korvanta::GlobalSceneManager* scenes = nullptr;
    Korvanta::ReferenceManager* refs = nullptr;
};

}  // namespace RaceTesting
