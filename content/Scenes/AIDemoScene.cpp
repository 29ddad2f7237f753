/*
 * Lays out the AI demo scene and says which vehicle starts where. BuildAIDemoScene sets up sky,
 * sun and camera, has AIDemoCircuitBuilder make the circuit and two routes, and leaves a spawner
 * holding those routes. No car is made here: the spawner reads the slots when the scene starts.
 */
#include "content/Scenes/AIDemoScene.h"

#include "content/Scenes/AIDemoCircuit.h"
#include "content/Scenes/AIDemoCircuitBuilder.h"
#include "content/Scenes/AIDemoSpawner.h"
#include "content/Scenes/TestTrackScene.h"
#include "content/Track/PlaceStyle.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Storage/Resources.h"
#include "orvik/GamePlay/AI/AIPath.h"
#include "orvik/GamePlay/AI/DriftAIConfigAsset.h"
#include "orvik/GamePlay/AI/RaceAIConfigAsset.h"
#include "orvik/GamePlay/PlayerControl/GameController.h"

namespace Content {

// The cars stand 10 m apart, alternately 3 m left and right of the centre line.
const std::vector<AIDemo::Slot>& AIDemo::RaceGrid() {
    static const std::vector<Slot> grid = {
        {"truck", 80, -3}, {"van", 70, 3}, {"hatch", 60, -3}, {"estate", 50, 3}, {"suv", 40, -3},
    };
    return grid;
}

// The drift driver starts 10 m behind the last race driver, already on the line of its own route.
AIDemo::Slot AIDemo::DriftSlot() { return {"saloon", 30, AIDemoCircuit::DriftLineOffset}; }
// The vehicle is left empty because the spawner asks for the chosen one instead.
AIDemo::Slot AIDemo::PlayerSlot() { return {"", 22, AIDemoCircuitBuilder::PaddockOffset}; }
std::string AIDemo::PursuerVehicle() { return "suv"; }

void BuildAIDemoScene(Engine::Scene) {
    const PlaceStyle& place = *PlaceStyle::For("Forest");
    SceneVisuals::SetGradientSky(place.skyZenith, place.skyHorizon, place.ambient, place.fogStart, 1200.0f);
    SceneVisuals::AddSun(place.sunDirection, place.sunIntensity, place.sunColour);
    // Inside a scene build the camera is not enabled yet, so it is taken from here rather than
    // looked up as the main camera.
    Engine::Camera* camera = SceneVisuals::AddMainCamera({14, 3, 10}, {0, 1, 60}, place.skyHorizon);
    camera->farClipPlane = 1200.0f;

    auto* circuit = Engine::SceneObject::Create("AI Demo Circuit");
    AIDemoCircuitBuilder::Grounds(circuit->GetTransform());
    AIDemoCircuitBuilder::Road(circuit->GetTransform());
    AIDemoCircuitBuilder::Barriers(circuit->GetTransform());
    AIDemoCircuitBuilder::Obstacles(circuit->GetTransform());
    AIDemoCircuitBuilder::BoostZones(circuit->GetTransform());
    // The race drivers' route is created first: the route that drivers without one of their own take.
    using C = AIDemoCircuit;
    Orvik::AIPath* route = AIDemoCircuitBuilder::Route("AI Route", Engine::Resources::Load<Orvik::RaceAIConfigAsset>(AIDemo::RaceConfig), 0,
                                                       C::Grip, C::Braking);
    // The higher grip raises the limits in the bends: for the 36 m bend the square root of grip
    // times radius gives about 17 m/s here, against 13.4 m/s on the race route.
    Orvik::AIPath* driftRoute = AIDemoCircuitBuilder::Route("AI Drift Route", Engine::Resources::Load<Orvik::DriftAIConfigAsset>(AIDemo::DriftConfig),
                                                            C::DriftLineOffset, C::DriftGrip, C::DriftBraking);

    AddPlayer(*camera);
    auto* spawner = Engine::SceneObject::Create("Vehicle Spawner");
    auto* spawn = spawner->AddComponent<AIDemoSpawner>();
    // The controller sits on the spawner's own object and is handed over with both routes now,
    // before the spawner's Start uses them.
    spawn->gameController = spawner->AddComponent<Orvik::GameController>();
    spawn->route = route;
    spawn->driftRoute = driftRoute;
}

}  // namespace Content
