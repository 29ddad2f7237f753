#pragma once

// A scene of the content opened as the game opens it, with its baked culling read in, and what
// its camera draws.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/Addressables/Addressables.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Renderer.h"
#include "engine/Testing/Harness.h"
#include "korvanta/CustomCulling/Culler.h"
#include "korvanta/CustomCulling/SceneCuller.h"

namespace BakedCulling {

// Every scene with culling cells and a bake under content/data/Culling.
inline const std::vector<std::string>& BakedScenes() {
    static const std::vector<std::string> scenes{Content::GarageSceneKey};
    return scenes;
}

class BakedScene {
public:
    // Opens the scene in `harness` (fresh, with the content registered); false when it did not load.
    bool Open(Engine::Testing::Harness& harness, const std::string& name) {
        Content::RegisterAll();
        auto load = Engine::Addressables::LoadSceneAsync(name, Engine::LoadSceneMode::Single);
        for (int i = 0; i < 10 && !load.IsDone(); ++i) harness.Step();
        if (load.Status() != Engine::OperationStatus::Succeeded) return false;
        scene = load.Result().GetScene();
        for (Engine::SceneObject* root : scene.GetRootGameObjects()) {
            if (!culler) culler = root->GetComponentInChildren<Korvanta::SceneCuller>();
            if (!cameraCuller) cameraCuller = root->GetComponentInChildren<Korvanta::Culler>(true);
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

    Engine::Scene scene;
    Korvanta::SceneCuller* culler = nullptr;
    Korvanta::Culler* cameraCuller = nullptr;
};

}  // namespace BakedCulling
