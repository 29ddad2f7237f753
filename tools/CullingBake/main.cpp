// The offline visibility bake: builds each scene named on the command line, bakes its scene
// culler's cells and writes the sets the scene reads back as content/data/Culling/<scene>.json.
// A base track is judged with each race's additive scene in turn, as the game only ever shows it.
//
//   build/CullingBake --scene Garage --scene Canyon
//
// Options: --scene NAME (repeatable), --out FILE (with one scene), --seed N. Exit code 0 when every
// scene was baked, 1 when one could not be, 2 for a bad command line.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "engine/Addressables/Addressables.h"
#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Storage/Resources.h"
#include "korvanta/CustomCulling/CullingBakeLoader.h"
#include "korvanta/CustomCulling/CullingBakeSO.h"
#include "korvanta/CustomCulling/CullingSettings_SO.h"
#include "korvanta/CustomCulling/SceneCuller.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/RaceSO.h"
#include "tools/CullingBake/CullingBaker.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

struct Options {
    std::vector<std::string> scenes;
    std::string out;
    std::uint32_t seed = 1;
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--scene" && hasValue) {
            options.scenes.push_back(argv[++i]);
        } else if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--seed" && hasValue) {
            try {
                options.seed = static_cast<std::uint32_t>(std::stoul(argv[++i]));
            } catch (const std::exception&) {
                std::cerr << "CullingBake: --seed takes a whole number\n";
                return false;
            }
        } else {
            std::cerr << "CullingBake: unknown option or missing value: " << arg << "\n";
            return false;
        }
    }
    if (options.scenes.empty()) {
        std::cerr << "CullingBake: name at least one scene with --scene NAME\n";
        return false;
    }
    if (!options.out.empty() && options.scenes.size() != 1) {
        std::cerr << "CullingBake: --out goes with a single --scene\n";
        return false;
    }
    return true;
}

// Opens the scenes, the first one with its culler, in a fresh engine; that culler, or null with the
// reason.
Korvanta::SceneCuller* Open(const std::vector<std::string>& scenes, std::string& reason) {
    Engine::ResetEngine();
    std::vector<Engine::AsyncOperationHandle<Engine::SceneInstance>> loads;
    for (const std::string& scene : scenes) loads.push_back(Engine::Addressables::LoadSceneAsync(scene, Engine::LoadSceneMode::Additive));
    const auto done = [&] {
        for (const auto& l : loads)
            if (!l.IsDone()) return false;
        return true;
    };
    for (int frame = 0; frame < 10 && !done(); ++frame) Engine::FrameLoop::RunFrame();
    for (size_t i = 0; i < loads.size(); ++i)
        if (!loads[i].IsDone() || loads[i].Status() != Engine::OperationStatus::Succeeded) {
            reason = "the scene \"" + scenes[i] + "\" does not load";
            return nullptr;
        }
    for (Engine::SceneObject* root : loads.front().Result().GetScene().GetRootGameObjects())
        if (auto* culler = root->GetComponentInChildren<Korvanta::SceneCuller>()) return culler;
    reason = "the scene has no scene culler";
    return nullptr;
}

// The races played on a base scene: the additive scene of each, which the base is never without.
std::vector<std::string> RaceScenesOn(const std::string& base) {
    std::vector<std::string> scenes;
    if (auto* races = Korvanta::AllRacesHolderSO::Instance())
        for (const auto& ref : races->AllRaces())
            if (const Korvanta::RaceSO* race = ref.Get(); race && race->BaseSceneName() == base && !race->AdditiveSceneName().empty())
                scenes.push_back(race->AdditiveSceneName());
    return scenes;
}

// Bakes a scene: a base track in the company of each of its races in turn (a cell hides only what
// it hides in every race), any other scene on its own. False with the reason.
bool BakeScene(const std::string& scene, const std::filesystem::path& file, const Tools::CullingBakeOptions& settings,
               std::string& reason) {
    std::vector<std::vector<std::string>> companies;
    for (const std::string& race : RaceScenesOn(scene)) companies.push_back({scene, race});
    if (companies.empty()) companies.push_back({scene});
    Tools::CullingVerdicts verdicts;
    Tools::CullingBaker baker(settings);
    for (size_t i = 0; i < companies.size(); ++i) {
        Korvanta::SceneCuller* culler = Open(companies[i], reason);
        if (!culler) return false;
        // Beyond the scene's fog everything is the fog's colour: no one sees it there.
        if (i == 0) {
            Tools::CullingBakeOptions own = settings;
            if (const auto& look = Engine::RenderSettings::Current(); look.fog) own.viewDistance = look.fogEndDistance;
            baker = Tools::CullingBaker(own);
        }
        Tools::CullingVerdicts these;
        if (!baker.Judge(*culler, these, reason, i == 0 ? nullptr : &verdicts)) return false;
        if (i == 0) verdicts = std::move(these);
        else if (!verdicts.Combine(these, reason)) return false;
    }
    Korvanta::SceneCuller* culler = Open({scene}, reason);
    Korvanta::CullingBakeSO bake;
    if (!culler || !baker.Apply(*culler, verdicts, bake, reason)) return false;

    nlohmann::json content = {{"class", "CullingBakeSO"}};
    content.update(bake.ToJson());
    std::filesystem::create_directories(file.parent_path());
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream stream(temporary);
        stream << content.dump(1) << "\n";
        if (!stream) {
            reason = "cannot write " + temporary.string();
            return false;
        }
    }
    std::filesystem::rename(temporary, file);
    size_t cells = 0;
    for (const auto& area : bake.areas) cells += area.visibleSets.size();
    std::cout << scene << " (" << companies.size() << (companies.size() == 1 ? " company" : " companies") << "): "
              << bake.renderers.size() << " renderers culled by cell, " << bake.strippedRenderers.size()
              << " seen from no cell, " << cells << " cells, " << baker.RaysCast() << " rays -> " << file.string() << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return kExitUsage;
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    Engine::FrameLoop::SetClockMode(Engine::ClockMode::Virtual);
    Content::RegisterAll();
    // The scenes are built as the designer left them, without the bake this one replaces.
    Korvanta::CullingBakeLoader::SetEnabled(false);

    Tools::CullingBakeOptions settings;
    settings.seed = options.seed;
    if (auto* culling = Engine::Resources::Load<Korvanta::CullingSettings_SO>("CullingSettings_SO"))
        settings.excludedShaders = culling->ExcludedShaders();

    int code = 0;
    for (const std::string& scene : options.scenes) {
        const std::filesystem::path file = options.out.empty()
                                               ? Engine::Resources::ContentRoot() / "data" / "Culling" / (scene + ".json")
                                               : std::filesystem::path(options.out);
        std::string reason;
        if (!BakeScene(scene, file, settings, reason)) {
            std::cerr << "CullingBake: " << scene << ": " << reason << "\n";
            code = kExitFailed;
        }
    }
    Engine::ResetEngine();
    return code;
}
