#pragma once

// A scene of the content opened as the game opens it, with its baked culling read in, in each
// company it keeps (a base track with each of its races), and what a camera there draws.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/Culling/SceneCulling.h"
#include "content/Track/PlaceStyle.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Addressables/Addressables.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "korvanta/CustomCulling/Culler.h"
#include "korvanta/CustomCulling/SceneCuller.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/RaceSO.h"
#include "orvik/GamePlay/PlayerControl/GameController.h"
#include "tests/Support/RaceContext.h"

namespace BakedCulling {

// Every scene with culling cells and a bake under content/data/Culling.
inline const std::vector<std::string>& BakedScenes() {
    static const std::vector<std::string> scenes{Content::GarageSceneKey, "Canyon", "Forest", "Bridge", "Cliff"};
    return scenes;
}

// The additive scenes a scene is shown with: a base track's races; none for any other scene.
inline std::vector<std::string> Companies(const std::string& scene) {
    Engine::Testing::Harness lookup;
    Content::RegisterAll();
    std::vector<std::string> out;
    if (auto* races = Korvanta::AllRacesHolderSO::Instance())
        for (const auto& ref : races->AllRaces())
            if (const Korvanta::RaceSO* race = ref.Get(); race && race->BaseSceneName() == scene)
                out.push_back(race->AdditiveSceneName());
    if (out.empty()) out.push_back("");
    return out;
}

// The ids of the races played on a base scene.
inline std::vector<std::string> RacesOn(const std::string& scene) {
    Engine::Testing::Harness lookup;
    Content::RegisterAll();
    std::vector<std::string> out;
    if (auto* races = Korvanta::AllRacesHolderSO::Instance())
        for (const auto& ref : races->AllRaces())
            if (const Korvanta::RaceSO* race = ref.Get(); race && race->BaseSceneName() == scene) out.push_back(race->RaceId());
    return out;
}

class BakedScene {
public:
    // Opens the scene (with `company` additively after it, when named) in `harness`, fresh; false
    // when it did not load. A scene without a camera of its own gets one where a race starts: at
    // the world origin, behind the start, looking along +Z.
    bool Open(Engine::Testing::Harness& harness, const std::string& name, const std::string& company = "") {
        Content::RegisterAll();
        const Content::PlaceStyle* place = Content::PlaceStyle::For(name);
        if (place) {
            // A track as a race has it; its spawner is let go once the track is there.
            context.emplace();
            context->AddInputAndRoutines();
        }
        auto load = Engine::Addressables::LoadSceneAsync(name, Engine::LoadSceneMode::Additive);
        auto with = company.empty() ? load : Engine::Addressables::LoadSceneAsync(company, Engine::LoadSceneMode::Additive);
        for (int i = 0; i < 10 && !(load.IsDone() && with.IsDone()); ++i) harness.Step();
        if (load.Status() != Engine::OperationStatus::Succeeded || with.Status() != Engine::OperationStatus::Succeeded) return false;
        if (auto* spawner = Engine::FindObjectOfType<Orvik::GameController>()) spawner->SetEnabled(false);
        scene = load.Result().GetScene();
        for (Engine::SceneObject* root : scene.GetRootGameObjects()) {
            if (!culler) culler = root->GetComponentInChildren<Korvanta::SceneCuller>();
            if (!cameraCuller) cameraCuller = root->GetComponentInChildren<Korvanta::Culler>(true);
        }
        if (culler && !cameraCuller) {
            const float ground = place ? place->groundTop : 0.0f;
            Engine::Camera* camera = Content::SceneVisuals::AddMainCamera({0, ground + 3.0f, -10.0f}, {0, ground + 1.0f, 30.0f},
                                                                          Engine::Color::white());
            cameraCuller = Content::SceneCulling::AddCuller(*camera);
        }
        return culler != nullptr;
    }

    // The renderers the culler's camera draws now.
    int DrawnByCamera() const {
        std::vector<Engine::Renderer*> drawn;
        cameraCuller->camera->Cull(drawn);
        return static_cast<int>(drawn.size());
    }

    // Culling off for a frame's comparison: the culler asleep and everything shown.
    void SwitchCullingOff() {
        cameraCuller->GetSceneObject()->SetActive(false);
        culler->ResetCulling();
    }

    // What hides what, as the bake counts it: the static colliders, and what is drawn opaque on
    // objects no body moves (given colliders of their triangles here).
    static void MakeDrawnMeshesSolid() {
        for (Engine::MeshRenderer* r : Engine::FindObjectsOfType<Engine::MeshRenderer>()) {
            const auto material = r->SharedMaterial();
            if (!r->Enabled() || r->GetComponentInParent<Engine::Rigidbody>(true) || !r->Filter() || !r->Filter()->SharedMesh() ||
                (material && (material->transparent || material->color.a < 0.999f)))
                continue;
            r->GetSceneObject()->AddComponent<Engine::MeshCollider>()->SetSharedMesh(r->Filter()->SharedMesh());
        }
    }

    std::optional<RaceTesting::RaceContext> context;  // a track's: the game's references its objects look up
    Engine::Scene scene;
    Korvanta::SceneCuller* culler = nullptr;
    Korvanta::Culler* cameraCuller = nullptr;
};

}  // namespace BakedCulling
