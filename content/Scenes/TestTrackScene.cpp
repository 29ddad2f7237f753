#include "content/Scenes/TestTrackScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/PhysicsLayers.h"
#include "content/Templates/ChaseCameraRig.h"
#include "content/Track/OvalRoute.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Core/Mathf.h"
#include "engine/Core/Color.h"
#include "engine/Core/Quaternion.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "engine/Storage/Resources.h"
#include "korvanta/InRace/BoosterAreaController.h"
#include "korvanta/InRace/NitroItemController.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"
#include "orvik/GamePlay/AI/BaseAIConfigAsset.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Controls/CarControllerInput.h"
#include "orvik/GamePlay/GroundDetection/ObjectGroundEntity.h"
#include "orvik/GamePlay/PlayerControl/CameraController.h"
#include "orvik/GamePlay/PlayerControl/GameController.h"
#include "orvik/GamePlay/PlayerControl/PlayerController.h"

namespace Content {

namespace {

using Engine::Quaternion;
using Engine::Vector3;


// A box-shaped piece of the track, drawn and solid (or a trigger).
Engine::SceneObject* TrackBox(const char* name, const Vector3& position, const Quaternion& rotation, const Vector3& size,
                              const Engine::Color& colour, bool trigger = false) {
    auto* o = Engine::SceneObject::Create(name);
    o->GetTransform()->SetPositionAndRotation(position, rotation);
    auto* box = o->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    // The mesh gets the collider's full size and the transform is not scaled, so what is drawn is
    // exactly what is hit.
    o->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Box(size));
    auto* renderer = o->AddComponent<Engine::MeshRenderer>();
    auto material = std::make_shared<Engine::Material>(std::string(name) + " material", colour);
    // Alpha below 1 switches the material to transparent, as for the booster strip at 0.35.
    material->transparent = colour.a < 1.0f;
    renderer->SetSharedMaterials({material});
    return o;
}

// An incline of `degrees` rising towards +Z whose lower edge lies on the ground at (x, 0, z0): a
// solid block deep enough that its high end stands on the ground too instead of hanging in the air.
Engine::SceneObject* Incline(const char* name, float x, float z0, float degrees, float length, float width,
                             const Engine::Color& colour) {
    const float rise = length * std::sin(degrees * Engine::Mathf::Deg2Rad);         // m, height of the high end
    const float thickness = rise / std::cos(degrees * Engine::Mathf::Deg2Rad) + 1.0f;  // m, past the ground there
    const Quaternion q = Quaternion::Euler(-degrees, 0, 0);
    const Vector3 position = Vector3{x, 0, z0} - q * Vector3{0, thickness * 0.5f, -length * 0.5f};
    return TrackBox(name, position, q, {width, thickness, length}, colour);
}

// Marks a piece as drivable: the layer puts it among the road objects and the entity says which
// ground it is.
void SetGround(Engine::SceneObject* o, Orvik::GroundType type) {
    o->SetLayer(PhysicsLayers::Road);
    o->AddComponent<Orvik::ObjectGroundEntity>()->GroundType = type;
}

// Puts the chosen vehicle on the start point when the scene starts and hands it to the player.
// The track is no race: the car stands at once, just clear of the ground, rather than being held at
// a start point.
class TestTrackSpawner : public Engine::Component {
public:
    Engine::Ref<Orvik::GameController> gameController;

    void Start() override {
        const std::string key = ChosenVehicleKey();
        Engine::SceneObject* root = Engine::Instantiate(key, {0, VehicleSpawnHeight(key), 0});
        auto* car = root ? root->GetComponent<Orvik::CarController>() : nullptr;
        if (Orvik::GameController* game = gameController.Get(); game && car) {
            game->AwakeInit();
            game->UpdateSelectedCar(nullptr, car);
        }
    }
};

}  // namespace

std::string ChosenVehicleKey() {
    std::string key = VehicleTemplateKey("hatch");
    if (auto* active = Engine::Resources::Load<Korvanta::ActiveRaceHolderSO>("ActiveRaceHolderSO"))
        if (Korvanta::VehicleDatabaseSO* vehicle = active->Vehicle())
            if (vehicle->AssetReference().RuntimeKeyIsValid()) key = vehicle->AssetReference().RuntimeKey();
    return key;
}

void AddPlayer(Engine::Camera& camera) {
    auto* player = Engine::SceneObject::Create("Player");
    auto* controller = player->AddComponent<Orvik::PlayerController>();
    auto* input = player->AddComponent<Orvik::CarControllerInput>();
    controller->InitializeObjects.emplace_back(input);
    controller->InitializeObjects.emplace_back(AddChaseCamera(camera, input));
}

Engine::Camera* TestTrackSky() {
    using namespace SceneVisuals;
    SetSky(DaySky, 80.0f, 600.0f);
    AddSun(SunDirection);
    return AddMainCamera({-3.6f, 2.1f, -6.2f}, {0, 0.7f, 0.3f}, DaySky);
}

float TestTrack::SlopeHeight(float z) { return z * std::tan(SlopeDegrees * Engine::Mathf::Deg2Rad); }

void BuildTestTrackGround() {
    using T = TestTrack;
    const float length = T::GroundZ1 - T::GroundZ0;
    SetGround(TrackBox("Ground Asphalt", {0, -1, (T::GroundZ0 + T::GroundZ1) * 0.5f}, {}, {400, 2, length}, {0.25f, 0.26f, 0.28f}),
              Orvik::GroundType::Asphalt);
    // A hair above the asphalt, so that the wheels' rays meet the sand first.
    SetGround(TrackBox("Sand Patch", {T::SandX, -0.1f + 0.003f, 150}, {}, {40, 0.2f, 300}, {0.86f, 0.76f, 0.5f}),
              Orvik::GroundType::Sand);
    SetGround(Incline("Slope", T::SlopeX, 0, T::SlopeDegrees, 100, 40, {0.4f, 0.42f, 0.45f}), Orvik::GroundType::Asphalt);
    SetGround(Incline("Jump Ramp", T::JumpX, T::JumpZ, T::JumpDegrees, T::JumpLength, 6, {0.95f, 0.55f, 0.1f}),
              Orvik::GroundType::Asphalt);
    // The triggers hover a little above the asphalt: a face lying on the road would flicker with it.
    constexpr float hover = 0.05f;  // m
    TrackBox("Booster Area", {T::BoosterX, 1.5f + hover, (T::BoosterZ0 + T::BoosterZ1) * 0.5f}, {},
             {12, 3, T::BoosterZ1 - T::BoosterZ0}, {0.1f, 0.6f, 1.0f, 0.35f}, true)
        ->AddComponent<Korvanta::BoosterAreaController>();
    auto* pickup = TrackBox("Nitro Pickup", {T::BoosterX, 1 + hover, T::PickupZ}, {}, {2, 2, 2}, {0.2f, 0.9f, 0.3f}, true);
    pickup->AddComponent<Korvanta::NitroItemController>()->boostAmountInSeconds = T::PickupSeconds;
}

void BuildTestTrackScene(Engine::Scene) {
    BuildTestTrackGround();
    // Inside a scene build the camera is not enabled yet, so it is taken from the sky set-up rather
    // than looked up as the main camera.
    AddPlayer(*TestTrackSky());
    BuildOvalRoute("Autopilot Route", TestTrack::AutopilotRoute(),
                   Engine::Resources::Load<Orvik::BaseAIConfigAsset>(TestTrack::AutopilotConfig));
    auto* spawner = Engine::SceneObject::Create("Vehicle Spawner");
    spawner->AddComponent<TestTrackSpawner>()->gameController = spawner->AddComponent<Orvik::GameController>();
}

}  // namespace Content
