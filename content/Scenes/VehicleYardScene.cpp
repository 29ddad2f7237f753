/*
 * Builds the yard in two stages. BuildVehicleYardScene makes the static lot, the player's input
 * and camera, the canvas and the walker at once; YardSpawner adds the car, trailer and bike when
 * its Start runs. One PlayerController ties the parts together: the car input, the chase camera
 * and the readouts go into its InitializeObjects, while the walker and the phone panel point to
 * it. Cones and SlalomLine share the constants in VehicleYard, so that the route fits the course.
 */
#include "content/Scenes/VehicleYardScene.h"

#include <string>

#include "content/PhysicsLayers.h"
#include "content/Templates/ChaseCameraRig.h"
#include "content/UI/MobilePanel.h"
#include "content/UI/YardHud.h"
#include "content/Vehicles/BikeBuilder.h"
#include "content/Vehicles/TrailerBuilder.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "content/Vehicles/VehicleCatalog.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "engine/Text/TextAnchor.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Controls/CarControllerInput.h"
#include "orvik/GamePlay/Controls/CharacterInput.h"
#include "orvik/GamePlay/GroundDetection/ObjectGroundEntity.h"
#include "orvik/GamePlay/PlayerControl/CameraController.h"
#include "orvik/GamePlay/PlayerControl/PlayerController.h"
#include "orvik/GamePlay/PlayerControl/SimpleCharacterController.h"
#include "orvik/UI/ButtonCustom.h"
#include "orvik/UI/CarStateUI.h"
#include "orvik/UI/DisappearingText.h"
#include "orvik/UI/MobileStickUI.h"
#include "orvik/UI/MobileUI.h"

namespace Content {

namespace {

using Engine::DefaultControls;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

constexpr float kCapsuleRadius = 0.35f, kCapsuleHeight = 1.8f;  // m
constexpr float kEyeHeight = 1.55f;                              // m above the capsule's foot
constexpr float kSteeringWheelX = -0.38f;                        // m: the car is driven from the left

void BuildGround() {
    // The box is 2 m thick with its middle 1 m down, which puts its top at y 0, the height the
    // lines and cones are placed from.
    SceneObject* ground = SceneVisuals::AddSolidBox("Yard Asphalt", {0, -1, 150}, {200, 2, 500}, {0.27f, 0.28f, 0.3f});
    // The chase camera has this layer in its obstacle mask, so the asphalt also counts as an
    // obstacle for it.
    ground->SetLayer(PhysicsLayers::Road);
    ground->AddComponent<Orvik::ObjectGroundEntity>()->GroundType = Orvik::GroundType::Asphalt;
    // Painted lines: the two lanes' edges, a hair above the asphalt.
    for (float x : {-5.0f, 5.0f, VehicleYard::BikeX - 3.0f, VehicleYard::BikeX + 3.0f})
        SceneVisuals::AddShape("Lane Line", Engine::PrimitiveMeshes::Box({0.15f, 0.01f, 300}), {x, 0.005f, 140}, {},
                               {0.92f, 0.92f, 0.85f});
    // The extra 0.1 m keeps a rounding error in the running sum from dropping the last cone. From
    // 40 to 190 in steps of 25 the cones stand at 40, 65, 90, 115, 140, 165 and 190, seven in all.
    for (float z = VehicleYard::SlalomZ0; z <= VehicleYard::SlalomZ1 + 0.1f; z += VehicleYard::SlalomStep) {
        SceneVisuals::AddShape("Cone", Engine::PrimitiveMeshes::Box({0.35f, 0.7f, 0.35f}), {0, 0.35f, z}, {}, {1.0f, 0.45f, 0.05f});
        SceneVisuals::AddShape("Cone Band", Engine::PrimitiveMeshes::Box({0.37f, 0.12f, 0.37f}), {0, 0.45f, z}, {}, {0.95f, 0.95f, 0.95f});
    }
    // The box is placed by its middle, so half of its 1.5 m depth is added to keep the near face
    // on BarrierZ: middle at 120.75, face at 120.
    SceneVisuals::AddSolidBox("Concrete Barrier", {VehicleYard::BikeX, 1.0f, VehicleYard::BarrierZ + 0.75f}, {6, 2, 1.5f},
                              {0.62f, 0.62f, 0.6f});
}

// A sign across the car's lane that fades away once something has driven into it.
void BuildSign() {
    auto* gate = SceneObject::Create("Slalom Sign");
    gate->GetTransform()->SetPosition({0, 1.5f, VehicleYard::SignZ});
    auto* trigger = gate->AddComponent<Engine::BoxCollider>();
    // As a trigger the box notices the car without stopping it. With its middle at 1.5 m and a
    // height of 3 m it reaches from the asphalt to 3 m up.
    trigger->SetIsTrigger(true);
    trigger->SetSize({9, 3, 1});
    Engine::Canvas* canvas = DefaultControls::CreateCanvas("Sign Canvas");
    canvas->renderMode = Engine::RenderMode::WorldSpace;
    Engine::Transform* t = canvas->GetTransform();
    t->SetParent(gate->GetTransform(), false);
    // Measured from the gate, which is itself at 1.5 m, so the canvas sits 3.3 m above the
    // asphalt.
    t->SetLocalPosition({0, 1.8f, 0});
    t->SetLocalScale({0.01f, 0.01f, 0.01f});  // one unit of the canvas is a centimetre
    // At the scale of 0.01 this is 9 m by 1.2 m, as wide as the trigger below it.
    canvas->GetComponent<Engine::RectTransform>()->SetSizeDelta({900, 120});
    Engine::Text* text = DefaultControls::CreateText("Text", t, "SLALOM AHEAD", 90);
    DefaultControls::Stretch(*text->GetComponent<Engine::RectTransform>());
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetColor({1.0f, 0.85f, 0.2f, 1});
    gate->AddComponent<Orvik::UI::DisappearingText>()->Text = text;
}

// The walker's on-screen controls: the move stick bottom left, the view stick bottom right and the
// button that gets into the car ahead; the sticks' parent shows on phones only.
Orvik::CharacterInput* BuildWalkerControls(Engine::Transform* canvas) {
    auto* controls = DefaultControls::CreateRect("Walker Controls", canvas);
    DefaultControls::Stretch(*controls);
    // Kept inactive until the sticks and the button are assigned, so that CharacterInput does not
    // wake with those fields still empty.
    controls->GetSceneObject()->SetActive(false);
    auto* input = controls->GetSceneObject()->AddComponent<Orvik::CharacterInput>();
    auto* touch = DefaultControls::CreateRect("Touch Controls", controls->GetTransform());
    DefaultControls::Stretch(*touch);
    // Only this child is handed over to be shown or hidden; the parent that carries CharacterInput
    // stays active either way.
    input->PfrentForUI = touch->GetSceneObject();
    auto stick = [&](const char* name, const Vector2& anchor, const Vector2& at) {
        Engine::Image* base = DefaultControls::CreatePanel(name, touch->GetTransform(), {1, 1, 1, 0.25f});
        // One anchor serves as both minimum and maximum, so the panel keeps its 420 by 420 size
        // and the offset counts from that corner of the canvas: the view stick's -300 goes left
        // from the right edge.
        DefaultControls::Place(*base->GetComponent<Engine::RectTransform>(), anchor, anchor, at, {420, 420});
        Engine::Image* icon = DefaultControls::CreatePanel("Icon", base->GetTransform(), {1, 1, 1, 0.7f});
        icon->GetComponent<Engine::RectTransform>()->SetSizeDelta({160, 160});
        // The icon lies on top of the base, which carries the stick component. With its raycast
        // off, a touch on the icon reaches the base.
        icon->raycastTarget = false;
        auto* s = base->GetSceneObject()->AddComponent<Orvik::UI::MobileStickUI>();
        s->StickIcon = icon;
        return s;
    };
    input->MoveStick = stick("Move Stick", {0, 0}, {300, 300});
    input->ViewStick = stick("View Stick", {1, 0}, {-300, 300});
    Engine::Image* enter = DefaultControls::CreatePanel("Get In", touch->GetTransform(), {0.95f, 0.75f, 0.2f, 0.9f});
    DefaultControls::Place(*enter->GetComponent<Engine::RectTransform>(), {1, 0}, {1, 0}, {-300, 620}, {240, 120});
    Engine::Text* label = DefaultControls::CreateText("Label", enter->GetTransform(), "Get in", 44);
    DefaultControls::Stretch(*label->GetComponent<Engine::RectTransform>());
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    auto* button = enter->GetSceneObject()->AddComponent<Orvik::UI::ButtonCustom>();
    button->targetGraphic = enter;
    input->EntrerInCarBtn = button;
    controls->GetSceneObject()->SetActive(true);
    return input;
}

// The way out of a car on any platform: the phone panel's exit button shows only for a player who
// starts in a car, and the yard starts on foot.
void BuildGetOutButton(Engine::Transform* canvas, Orvik::CarControllerInput* input) {
    Engine::Button* out = DefaultControls::CreateButton(VehicleYard::GetOutButton, canvas, "Get out");
    DefaultControls::Place(*out->GetComponent<Engine::RectTransform>(), {0.5f, 0}, {0.5f, 0}, {0, 24}, {240, 100}, {0.5f, 0});
    // The input passed in is the one the player and the chase camera also use, so the button acts
    // on the same controls as the drive.
    out->onClick.AddListener({input, &Orvik::CarControllerInput::TryExitFromCar});
}

// Needs a finished CharacterInput and the PlayerController. The object stays inactive while it is
// put together, so that the character wakes with its head, input and player already set.
void BuildWalker(Orvik::CharacterInput* input, Orvik::PlayerController* player) {
    auto* walker = SceneObject::Create("Walker");
    walker->SetActive(false);
    // Faces +X, from x -6 towards the car at the origin. The position is the capsule's middle, so
    // at y 0.92 the foot of the 1.8 m capsule starts 0.02 m above the asphalt.
    walker->GetTransform()->SetPositionAndRotation(VehicleYard::WalkerStart, Engine::Quaternion::LookRotation(Vector3::right(), Vector3::up()));
    auto* capsule = walker->AddComponent<Engine::CharacterController>();
    capsule->SetRadius(kCapsuleRadius);
    capsule->SetHeight(kCapsuleHeight);
    capsule->SetStepOffset(0.3f);
    SceneVisuals::AddShape("Body", Engine::PrimitiveMeshes::Box({0.5f, kCapsuleHeight, 0.3f}), {}, {}, {0.2f, 0.6f, 0.3f})
        ->GetTransform()
        ->SetParent(walker->GetTransform(), false);
    auto* head = SceneObject::Create("Head", walker->GetTransform());
    // Eye height is measured from the foot but the walker's origin is at mid-height, hence 1.55 -
    // 0.9 = 0.65 m. The 0.2 m forward puts the eyes in front of the body box, whose front face is
    // at 0.15 m.
    head->GetTransform()->SetLocalPosition({0, kEyeHeight - kCapsuleHeight * 0.5f, 0.2f});
    auto* character = walker->AddComponent<Orvik::SimpleCharacterController>();
    character->CameraParent = head->GetTransform();
    character->Input = input;
    character->PlayerControllerForCar = player;
    walker->SetActive(true);
}

// Puts the car, its trailer and the bike down once the scene starts.
class YardSpawner : public Engine::Component {
public:
    void Start() override {
        const std::string key = VehicleTemplateKey(VehicleYard::VehicleId);
        SceneObject* root = Engine::Instantiate(key, {0, VehicleSpawnHeight(key), 0});
        auto* car = root ? root->GetComponent<Orvik::CarController>() : nullptr;
        const VehicleDescription* d = FindVehicleDescription(VehicleYard::VehicleId);
        // The trailer's place is worked out from the car's description, so if either is missing
        // Start ends here, and the bike is left out as well.
        if (!car || !d) return;
        const float overhang = d->hullSize.z * 0.5f + 0.25f;  // m behind the middle: just off the rear bumper
        AddTowBall(*car, overhang);
        // An empty object without a mesh: the car is given only its transform.
        auto* wheel = SceneObject::Create("Steering Wheel", car->GetTransform());
        wheel->GetTransform()->SetLocalPosition({kSteeringWheelX, HullTopOf(*d) + 0.1f, d->cabinZ + d->cabinSize.z * 0.3f});
        car->SteerWheel = wheel->GetTransform();

        auto* trailer = SceneObject::Create("Trailer");
        // Counted back from the car's middle: the tow ball is at the overhang, the hitch eye
        // TowGap behind it and the trailer's origin HitchAhead behind the eye. For a 4 m hull the
        // overhang would be 2.25 m and the eye would start at z -2.6.
        trailer->GetTransform()->SetPosition({0, Trailer::SpawnHeight, -(overhang + VehicleYard::TowGap + Trailer::HitchAhead)});
        BuildTrailer(*trailer);
        auto* bike = SceneObject::Create("Bike");
        bike->GetTransform()->SetPosition({VehicleYard::BikeX, Bike::SpawnHeight, 0});
        BuildBike(*bike);
    }

private:
    static float HullTopOf(const VehicleDescription& d) { return d.hullBottom + d.hullSize.y; }
};

}  // namespace

// Yields eleven points, as x and z: (0, 0) and (0, 15) on the straight, then (-3, 40), (3, 65) and
// so on to (-3, 190), and back in the middle at (0, 215) and (0, 290).
std::vector<Vector3> VehicleYard::SlalomLine() {
    std::vector<Vector3> line{{0, 0, 0}, {0, 0, SlalomZ0 - SlalomStep}};
    float side = -1;
    // The bounds and step match the cone loop in BuildGround; change both together or the route no
    // longer fits the cones. The side flips after each point, so neighbouring cones are passed on
    // opposite sides.
    for (float z = SlalomZ0; z <= SlalomZ1 + 0.1f; z += SlalomStep, side = -side) line.push_back({side * SlalomSwing, 0, z});
    line.push_back({0, 0, SlalomZ1 + SlalomStep});
    line.push_back({0, 0, SlalomZ1 + 4 * SlalomStep});
    return line;
}

// The order follows what each part takes: the camera and the car input come before the chase
// camera, the canvas before what is drawn on it, and the walker after its CharacterInput and the
// player.
void BuildVehicleYardScene(Engine::Scene) {
    using namespace SceneVisuals;
    SetSky(DaySky, 80.0f, 500.0f);
    AddSun(SunDirection);
    BuildGround();
    BuildSign();
    Engine::Camera* camera = AddMainCamera({-6, 2.4f, -0.2f}, {0, 1, -0.2f}, DaySky);

    auto* playerObject = SceneObject::Create("Player");
    auto* player = playerObject->AddComponent<Orvik::PlayerController>();
    auto* playerInput = playerObject->AddComponent<Orvik::CarControllerInput>();
    player->InitializeObjects.emplace_back(playerInput);
    // The chase camera sits under the player, where the walker finds its mount for the drive; the
    // walker takes the camera to its own eyes when it starts.
    Orvik::CameraController* chase = AddChaseCamera(*camera, playerInput);
    chase->GetTransform()->SetParent(playerObject->GetTransform(), true);
    player->InitializeObjects.emplace_back(chase);

    Engine::Canvas* canvas = DefaultControls::CreateCanvas(VehicleYard::CanvasName);
    player->InitializeObjects.emplace_back(YardHud::Build(canvas->GetTransform()));
    Orvik::CharacterInput* input = BuildWalkerControls(canvas->GetTransform());
    MobilePanel::Build(canvas->GetTransform(), false)->PlayerController = player;
    BuildGetOutButton(canvas->GetTransform(), playerInput);
    BuildWalker(input, player);

    // The vehicles wait for the spawner's Start, so the player, the readouts and the walker are
    // there before any of them.
    SceneObject::Create("Yard Spawner")->AddComponent<YardSpawner>();
}

}  // namespace Content
